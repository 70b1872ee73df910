#include "engine/ShelfPacker.h"

namespace capy {

namespace {
// A shelf takes rectangles down to this fraction of its height: shorter ones waste less space
// on a shelf of their own.
constexpr int MIN_FILL_NUMERATOR = 3, MIN_FILL_DENOMINATOR = 4;
} // namespace

ShelfPacker::ShelfPacker(int width, int height) : width_(width), height_(height) {}

std::optional<ShelfPacker::Spot> ShelfPacker::Place(int width, int height) {
    if (width <= 0 || height <= 0 || width > width_ || height > height_) return std::nullopt;
    for (Shelf& s : shelves_) {
        if (height > s.height || height * MIN_FILL_DENOMINATOR < s.height * MIN_FILL_NUMERATOR) continue;
        if (s.filled + width > width_) continue;
        const Spot spot{s.filled, s.y};
        s.filled += width;
        return spot;
    }
    if (bottom_ + height > height_) return std::nullopt;
    shelves_.push_back({bottom_, height, width});
    bottom_ += height;
    return Spot{0, shelves_.back().y};
}

void ShelfPacker::Reset() {
    shelves_.clear();
    bottom_ = 0;
}

} // namespace capy
