#pragma once
#include <vector>

#include "engine/DrawList.h"

namespace capy {

/// Triangles ready for a renderer: positions in screen pixels (origin bottom-left), uv 0..1
/// with v up, colours per vertex. Sprite meshes are grids of `side` × `side` vertices in rows
/// from the bottom, left to right (2 for a quad, 4 for a nine-slice).
struct SpriteMesh {
    std::vector<DrawVertex> vertices;
    std::vector<int> indices;
    int side = 0;
};

/// Turns sprite commands into triangles, shared by every renderer so the window and the
/// screenshot draw the same geometry.
class SpriteGeometry {
public:
    /// The mesh of a Sprite command whose sprite measures `spriteSize` sprite pixels: one quad,
    /// or nine when the command has a border. Borders keep `borderScale` screen pixels per
    /// sprite pixel and shrink together when the quad is too small for both.
    static SpriteMesh Build(const DrawCommand& command, Vec2 spriteSize);
    /// The quad alone (a 2 × 2 grid), its uv spanning the command's uv rectangle.
    static SpriteMesh Quad(const DrawCommand& command);
    /// Screen pixels per sprite pixel at which the command's sprite is seen (the larger axis).
    static float DrawScale(const DrawCommand& command, Vec2 spriteSize);
};

} // namespace capy
