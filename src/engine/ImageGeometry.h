#pragma once
#include <vector>

#include "engine/Math.h"

namespace capy {

/// Shapes of filled and aspect-kept images, in a rectangle's local space or in 0..1 of it.
class ImageGeometry {
public:
    /// The largest rectangle of the sprite's aspect inside `r`, placed by `pivot` along the
    /// spare axis (centred for a centred pivot). `r` unchanged for a degenerate sprite size.
    static Rect FitAspect(const Rect& r, Vec2 spriteSize, Vec2 pivot);

    /// The visible part of a linear fill as a fraction rectangle of 0..1 (also its uv):
    /// horizontal origin 0 left, 1 right; vertical origin 0 bottom, 1 top.
    static Rect LinearFill(bool horizontal, int origin, float amount);

    /// The visible part of a 360-degree radial fill as a polygon in 0..1 coordinates, fanned
    /// from its first point, the centre: origin 0 bottom, 1 right, 2 top, 3 left; angles are
    /// measured in the unit square, so each quarter of the amount covers a quarter of the area.
    /// Empty for an amount of 0 or less.
    static std::vector<Vec2> RadialFill(float amount, int origin, bool clockwise);

    /// Area of a simple polygon (absolute, shoelace).
    static float PolygonArea(const std::vector<Vec2>& points);
};

} // namespace capy
