#pragma once
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/Math.h"

namespace capy {

/// Insets of a nine-slice sprite in sprite pixels.
struct Border {
    float left = 0, bottom = 0, right = 0, top = 0;
    bool IsZero() const { return left == 0 && bottom == 0 && right == 0 && top == 0; }
    constexpr bool operator==(const Border&) const = default;
};

struct DrawVertex {
    Vec2 position; // screen pixels, origin bottom-left
    Vec2 uv;       // 0..1 over the sprite, v up
    Color color;
};

enum class TextAlign {
    UpperLeft,
    UpperCenter,
    UpperRight,
    MiddleLeft,
    MiddleCenter,
    MiddleRight,
    LowerLeft,
    LowerCenter,
    LowerRight
};

/// One thing to draw this frame, already in screen pixels. Components fill a DrawList;
/// a renderer (window or software) draws it in order.
struct DrawCommand {
    enum class Kind { Sprite, Text, Mesh };
    Kind kind = Kind::Sprite;

    /// Sort key: world before interface (layer 0 world, 1 interface, 2 overlays), then order,
    /// then the sequence in which commands were added.
    int layer = 0;
    int order = 0;
    std::uint64_t sequence = 0;

    /// Optional clip rectangle in screen pixels (width 0: none).
    Rect clip{};

    // Sprite: a resource path ("Sprites/Cell/Cell"; empty draws a plain colour) mapped onto a
    // quad given by its four corners (bottom-left, bottom-right, top-right, top-left).
    std::string sprite;
    std::array<Vec2, 4> corners{};
    Color color = Color::White();
    /// Nine-slice: the sprite's border and how many screen pixels one sprite pixel covers.
    Border border{};
    float borderScale = 1;
    /// Part of the sprite to show, 0..1 (for horizontal or vertical fills).
    Rect uv{0, 0, 1, 1};
    /// How much larger this is drawn once the scale animations above it end (Transform::
    /// SettleFactor): pictures and text are made at that size and drawn scaled down.
    float settle = 1;

    // Text: drawn inside `box` (screen pixels, axis aligned) with the alignment.
    std::string text;
    float fontSize = 44; // pixels
    bool bold = true;
    TextAlign align = TextAlign::MiddleCenter;
    Rect box{};
    /// Shrink the font (down to half) until the text fits the box.
    bool bestFit = false;
    bool wrap = true;
    Color outlineColor = Color::Clear();
    float outlineWidth = 0;

    // Mesh: triangles (fills, radial fills, holes) over `sprite` or a plain colour.
    std::vector<DrawVertex> vertices;
    std::vector<int> indices;
};

/// The commands of one frame.
class DrawList {
public:
    /// Adds a command, stamping its sequence number.
    DrawCommand& Add(DrawCommand command);
    /// Sorts by layer, order and sequence (stable for equal keys).
    void Sort();
    void Clear();
    const std::vector<DrawCommand>& commands() const { return commands_; }
    std::vector<DrawCommand>& commands() { return commands_; }

private:
    std::vector<DrawCommand> commands_;
    std::uint64_t next_ = 0;
};

} // namespace capy
