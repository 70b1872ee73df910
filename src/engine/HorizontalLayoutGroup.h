#pragma once
#include <string>

#include "engine/LayoutGroup.h"

namespace capy {

/// A layout group along x: the first child on the left.
class HorizontalLayoutGroup : public LayoutGroup {
public:
    std::string TypeName() const override { return "HorizontalLayoutGroup"; }
    void ArrangeChildren() override { Arrange(true); }
    Vec2 PreferredSize() const override { return Preferred(true); }
};

} // namespace capy
