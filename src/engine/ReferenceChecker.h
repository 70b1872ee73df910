#pragma once
#include <string>
#include <vector>

#include "engine/Reflect.h"

namespace capy {

/// Finds required reference fields left null: run over a freshly loaded template it shows
/// every reference the template forgot to bind.
class ReferenceChecker : public Reflector {
public:
    /// One line per null required reference (or null entry of a required list) in the tree under
    /// `root`, inactive parts included: `Graphic/Head: Capybara.lockObj is null`, the object's
    /// path relative to `root` ("." for the root). Empty when every reference is bound.
    static std::vector<std::string> FindUnbound(GameObject& root);

protected:
    void Reference(std::string_view name, const ReferenceField& ref) override;
    void ReferenceList(std::string_view name, const ReferenceListField& refs) override;

private:
    void Visit(GameObject& object, const std::string& path);

    std::string where_;
    std::vector<std::string> found_;
};

} // namespace capy
