#pragma once
#include <cstddef>
#include <cstdint>
#include <vector>

namespace capy {

/// Decides which leading commands of a frame a renderer may take from a picture it keeps
/// instead of drawing them again: the backdrop, cells and stones under a board whose pieces
/// move. A run of commands becomes the kept picture once it has been the same for two frames
/// in a row (so a tint that changes every frame while dragging is drawn directly rather than
/// redrawn into the picture each frame), and stays it while the frame starts with that run.
class StillLayer {
public:
    /// Fewer leading commands than this are not worth a picture of their own.
    static constexpr std::size_t MIN_COMMANDS = 4;

    struct Plan {
        /// Leading commands the kept picture stands for (0: draw everything).
        std::size_t count = 0;
        /// The picture must be drawn anew from those commands first.
        bool redraw = false;
    };

    /// The plan for a frame given its commands' fingerprints in drawing order and `key`, the
    /// frame's own fingerprint (its size and clear colour).
    Plan Next(const std::vector<std::uint64_t>& prints, std::uint64_t key);
    /// The kept picture is lost (a device reset, a failed target): start again.
    void Forget();

private:
    std::vector<std::uint64_t> last_, kept_;
    std::uint64_t lastKey_ = 0, keptKey_ = 0;
    bool hasLast_ = false, hasKept_ = false;
};

} // namespace capy
