/*
 * Reduces one draw command and its shade to a 64-bit hash, so two commands can be compared through
 * one number. DrawFingerprint feeds the fields shared by every kind first, then those of the
 * command's own kind, into a Digest whose typed helpers all end in Bytes. The running value
 * depends on the order of the feeds, so reordering them changes every digest.
 */
#include "engine/DrawFingerprint.h"

#include <cstring>
#include <string_view>

namespace capy {

namespace {
// FNV-1a over the fields' bytes.
class Digest {
public:
    void Bytes(const void* data, std::size_t size) {
        const auto* p = static_cast<const unsigned char*>(data);
        for (std::size_t i = 0; i < size; ++i) value_ = (value_ ^ p[i]) * 0x100000001b3ull;
    }
    void Int(std::int64_t v) { Bytes(&v, sizeof v); }
    // Hashes the bit pattern, not the numeric value: 0 and -0 compare equal as floats but give
    // different digests.
    void Float(float v) {
        std::uint32_t bits = 0; // the web's C++ library has no std::bit_cast
        std::memcpy(&bits, &v, sizeof bits);
        Int(bits);
    }
    // The length goes first so neighbouring strings cannot run together: "ab" then "c" feeds
    // different bytes from "a" then "bc".
    void Text(std::string_view s) {
        Int(static_cast<std::int64_t>(s.size()));
        Bytes(s.data(), s.size());
    }
    void Point(Vec2 v) {
        Float(v.x);
        Float(v.y);
    }
    void Box(const Rect& r) {
        Float(r.x);
        Float(r.y);
        Float(r.width);
        Float(r.height);
    }
    void Colour(Color c) {
        Float(c.r);
        Float(c.g);
        Float(c.b);
        Float(c.a);
    }
    std::uint64_t value() const { return value_; }

private:
    std::uint64_t value_ = 0xcbf29ce484222325ull;
};
} // namespace

std::uint64_t DrawFingerprint(const DrawCommand& c, float shade) {
    Digest d;
    d.Int(static_cast<int>(c.kind));
    d.Float(shade);
    d.Box(c.clip);
    d.Text(c.sprite);
    d.Colour(c.color);
    d.Float(c.settle);
    // A new field that changes the picture must be fed here or above, or a change to it leaves the
    // digest the same.
    switch (c.kind) {
    case DrawCommand::Kind::Sprite:
        for (const Vec2& p : c.corners) d.Point(p);
        d.Box({c.border.left, c.border.bottom, c.border.right, c.border.top});
        d.Float(c.borderScale);
        d.Box(c.uv);
        break;
    case DrawCommand::Kind::Text:
        d.Text(c.text);
        d.Float(c.fontSize);
        d.Int(c.bold);
        d.Int(static_cast<int>(c.align));
        d.Box(c.box);
        d.Int(c.bestFit);
        d.Int(c.wrap);
        d.Colour(c.outlineColor);
        d.Float(c.outlineWidth);
        break;
    case DrawCommand::Kind::Mesh:
        d.Int(static_cast<std::int64_t>(c.vertices.size()));
        for (const DrawVertex& v : c.vertices) {
            d.Point(v.position);
            d.Point(v.uv);
            d.Colour(v.color);
        }
        d.Int(static_cast<std::int64_t>(c.indices.size()));
        for (int i : c.indices) d.Int(i);
        break;
    }
    return d.value();
}

} // namespace capy
