#pragma once
#include <string>

#include "engine/LayoutGroup.h"

namespace capy {

/// A layout group along y: the first child on top.
class VerticalLayoutGroup : public LayoutGroup {
public:
    std::string TypeName() const override { return "VerticalLayoutGroup"; }
    void ArrangeChildren() override { Arrange(false); }
    Vec2 PreferredSize() const override { return Preferred(false); }
};

} // namespace capy
