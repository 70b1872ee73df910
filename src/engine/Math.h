/*
 * Small value types for vectors, colours and rectangles, with scalar helpers beside them. Default
 * values are zero for vectors and rectangles and opaque white for Color, and == compares
 * components exactly, so computed results are better compared with a tolerance. Angles are passed
 * in degrees and converted around the standard trigonometric calls, which work in radians.
 */
#pragma once
#include <algorithm>
#include <cmath>

namespace capy {

inline constexpr float RAD2DEG = 57.29578f;
// Built from the same literal as RAD2DEG, so converting there and back cancels out up to rounding.
inline constexpr float DEG2RAD = 1.0f / 57.29578f;

struct Vec2 {
    float x = 0, y = 0;
    constexpr Vec2() = default;
    constexpr Vec2(float x_, float y_) : x(x_), y(y_) {}
    constexpr Vec2 operator+(Vec2 o) const { return {x + o.x, y + o.y}; }
    constexpr Vec2 operator-(Vec2 o) const { return {x - o.x, y - o.y}; }
    constexpr Vec2 operator*(float s) const { return {x * s, y * s}; }
    constexpr Vec2 operator/(float s) const { return {x / s, y / s}; }
    constexpr Vec2 operator-() const { return {-x, -y}; }
    constexpr bool operator==(const Vec2&) const = default;
    float Length() const { return std::sqrt(x * x + y * y); }
    Vec2 Normalized() const {
        float l = Length();
        // (3, 4) gives (0.6, 0.8). A vector of almost no length gives (0, 0) instead of a division
        // by zero, so callers cannot count on length 1.
        return l > 1e-12f ? Vec2{x / l, y / l} : Vec2{};
    }
    static float Distance(Vec2 a, Vec2 b) { return (a - b).Length(); }
    static constexpr float Dot(Vec2 a, Vec2 b) { return a.x * b.x + a.y * b.y; }
};

struct Vec3 {
    float x = 0, y = 0, z = 0;
    constexpr Vec3() = default;
    constexpr Vec3(float x_, float y_, float z_ = 0) : x(x_), y(y_), z(z_) {}
    // Not explicit, so a Vec2 can be passed where a Vec3 is expected, at z 0.
    constexpr Vec3(Vec2 v) : x(v.x), y(v.y), z(0) {}
    constexpr Vec3 operator+(Vec3 o) const { return {x + o.x, y + o.y, z + o.z}; }
    constexpr Vec3 operator-(Vec3 o) const { return {x - o.x, y - o.y, z - o.z}; }
    constexpr Vec3 operator*(float s) const { return {x * s, y * s, z * s}; }
    constexpr Vec3 operator-() const { return {-x, -y, -z}; }
    constexpr bool operator==(const Vec3&) const = default;
    constexpr Vec2 xy() const { return {x, y}; }
    float Length() const { return std::sqrt(x * x + y * y + z * z); }
    static float Distance(Vec3 a, Vec3 b) { return (a - b).Length(); }
    // t is not clamped: 1.5 goes half the distance past b.
    static constexpr Vec3 Lerp(Vec3 a, Vec3 b, float t) { return a + (b - a) * t; }
};

/// RGBA colour with float channels in 0..1.
struct Color {
    float r = 1, g = 1, b = 1, a = 1;
    constexpr bool operator==(const Color&) const = default;
    static constexpr Color White() { return {1, 1, 1, 1}; }
    static constexpr Color Black() { return {0, 0, 0, 1}; }
    static constexpr Color Clear() { return {0, 0, 0, 0}; }
    /// From a "#RRGGBB" or "#RRGGBBAA" hex text; white when unreadable.
    static Color FromHex(const char* hex);
    // Alpha is blended like the other channels; a t outside 0..1 can push channels out of their
    // range.
    static constexpr Color Lerp(Color a, Color b, float t) {
        return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a + (b.a - a.a) * t};
    }
};

/// Axis-aligned rectangle: position is the bottom-left corner.
struct Rect {
    float x = 0, y = 0, width = 0, height = 0;
    constexpr bool operator==(const Rect&) const = default;
    // All four edges count as inside, so a point on the shared edge of two touching rectangles is
    // in both.
    constexpr bool Contains(Vec2 p) const { return p.x >= x && p.y >= y && p.x <= x + width && p.y <= y + height; }
    constexpr Vec2 Center() const { return {x + width / 2, y + height / 2}; }
};

namespace Mathf {
// The upper bound is applied last, so it wins if lo is above hi.
inline float Clamp(float v, float lo, float hi) { return std::min(std::max(v, lo), hi); }
inline float Clamp01(float v) { return Clamp(v, 0.0f, 1.0f); }
inline float Lerp(float a, float b, float t) { return a + (b - a) * t; }
inline float LerpUnclamped(float a, float b, float t) { return a + (b - a) * t; }
inline float Approximately(float a, float b) {
    // The tolerance grows with the larger magnitude, about 0.01 around 1000, but stays at 1e-5 for
    // values within -1..1.
    return std::fabs(a - b) < 1e-5f * std::max(1.0f, std::max(std::fabs(a), std::fabs(b)));
}
/// The facing in degrees from a to b, in (-180, 180].
inline float Facing(Vec2 a, Vec2 b) { return std::atan2(b.y - a.y, b.x - a.x) * RAD2DEG; }
// The unit vector for a facing, the reverse of Facing: 90 gives (0, 1) up to rounding.
inline Vec2 Direction(float degrees) { return {std::cos(degrees * DEG2RAD), std::sin(degrees * DEG2RAD)}; }
} // namespace Mathf

} // namespace capy
