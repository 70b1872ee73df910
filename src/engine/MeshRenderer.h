#pragma once
#include "engine/Component.h"
#include <string>

namespace capy {

/// The drawing order of a multi-sprite part (a capybara's head, body or tail): every world
/// drawable on this object or under it sorts by this order first and by its own second.
class MeshRenderer : public Component {
public:
    std::string TypeName() const override { return "MeshRenderer"; }
    void Reflect(Reflector& r) override;
    int sortingOrder = 0;
};

} // namespace capy
