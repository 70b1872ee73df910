#pragma once
#include <string>
#include <vector>

#include "engine/Component.h"
#include "engine/DrawList.h"
#include "engine/Math.h"

namespace capy {

class RectTransform;

/// Lines up the active child rectangles of its object along one axis, in sibling order, inside
/// `padding`, `spacing` apart, placed by `childAlignment` (the nine-way anchor shared with text
/// alignment). Children keep their own sizes; their anchors become the group's lower-left
/// corner. Runs in every layout pass before the children are placed.
class LayoutGroup : public Component {
public:
    void Reflect(Reflector& r) override;
    Border padding{};
    float spacing = 0;
    TextAlign childAlignment = TextAlign::UpperLeft;

    /// Places the children (called by the layout pass).
    virtual void ArrangeChildren() = 0;
    /// The size that holds every child with padding and spacing, in canvas units.
    virtual Vec2 PreferredSize() const = 0;

protected:
    /// Arranges along x (`horizontal`) or y; the first child goes left or on top.
    void Arrange(bool horizontal);
    Vec2 Preferred(bool horizontal) const;
    /// The active children that carry a rectangle, in sibling order.
    std::vector<RectTransform*> LayoutChildren() const;
};

} // namespace capy
