#pragma once
#include <nlohmann/json.hpp>

#include "engine/Reflect.h"

namespace capy {

/// Writes a component's reflected fields to a JSON object, in the form templates use.
/// References become object paths: relative to `root` when the target lies under it ("." for
/// the root itself), else the path from the scene root; component references add ":TypeName".
/// Null references become null.
class FieldWriter : public Reflector {
public:
    /// `root` (may be nullptr) must outlive the writer.
    explicit FieldWriter(const GameObject* root = nullptr) : root_(root) {}

    /// The fields of `component` as {name: value}.
    nlohmann::json Write(Component& component);

protected:
    void Value(std::string_view name, FieldValue value) override;
    void Reference(std::string_view name, const ReferenceField& ref) override;
    void ReferenceList(std::string_view name, const ReferenceListField& refs) override;

private:
    nlohmann::json PathOf(const ReferenceField& ref) const;

    const GameObject* root_;
    nlohmann::json out_;
};

} // namespace capy
