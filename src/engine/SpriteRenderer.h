#pragma once
#include <array>
#include <optional>
#include <string>

#include "engine/Animatable.h"
#include "engine/Math.h"
#include "engine/WorldDrawable.h"

namespace capy {

enum class eSpriteDrawMode { Simple, Sliced };

/// Draws one sprite with its object's world transform (position, z rotation, scale) through
/// the main camera, in the world layer. World sprites measure 100 sprite pixels a world unit;
/// the pivot and the nine-slice border come from the sprite file.
class SpriteRenderer : public WorldDrawable, public Animatable {
public:
    std::string TypeName() const override { return "SpriteRenderer"; }
    void Reflect(Reflector& r) override;
    /// Resource path of the sprite ("Sprites/Cell"); empty or missing draws nothing.
    std::string sprite;
    /// Tint multiplied into the sprite's colours.
    Color color = Color::White();
    int sortingOrder = 0;
    bool flipX = false;
    bool flipY = false;
    eSpriteDrawMode drawMode = eSpriteDrawMode::Simple;
    /// Size in world units (before the transform's scale) when sliced.
    Vec2 size{1, 1};

    /// Sets the tint's alpha (fades).
    void SetAlpha(float alpha) { color.a = alpha; }
    float alpha() const { return color.a; }

    /// The sprite's rectangle in the object's local space: bottom-left, bottom-right,
    /// top-right, top-left (flips applied); nothing when the sprite is empty or missing.
    std::optional<std::array<Vec3, 4>> LocalCorners() const;
    /// The same corners in world space.
    std::optional<std::array<Vec3, 4>> WorldCorners() const;

    /// Animated properties: "alpha" (also "color.a"), "color.r", "color.g", "color.b".
    bool SetAnimatedFloat(const std::string& property, float value) override;
    std::optional<float> GetAnimatedFloat(const std::string& property) const override;

    void DrawWorld(const WorldDrawContext& context) override;
};

} // namespace capy
