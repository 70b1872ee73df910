#pragma once
#include <optional>
#include <vector>

namespace capy {

/// Places rectangles in a fixed page row by row ("shelves"): each goes on the first shelf tall
/// enough for it and not much taller, or opens a new shelf under the last. Freed space is not
/// reused; a page whose every rectangle is gone starts again with Reset.
class ShelfPacker {
public:
    struct Spot {
        int x = 0, y = 0;
    };

    ShelfPacker(int width, int height);
    /// Where a `width` × `height` rectangle goes, or nothing when the page has no room for it.
    std::optional<Spot> Place(int width, int height);
    void Reset();

private:
    struct Shelf {
        int y = 0, height = 0, filled = 0;
    };
    int width_, height_;
    int bottom_ = 0; // the first row no shelf covers
    std::vector<Shelf> shelves_;
};

} // namespace capy
