#pragma once
#include <cmath>
#include <string>

namespace capy::backend {

/// The scales sprites are rasterised at ahead of time for the browser: 2^octave screen pixels
/// per sprite pixel. Shared by the native tool that writes them and the web build that reads
/// them; no SDL or browser here.
struct SpriteOctaves {
    /// No half-size pictures: a phone's frame draws from 1x or sharper, and a smaller frame (a
    /// desktop window) scales the 1x ones down rather than download a third set.
    static constexpr int MIN = 0;
    static constexpr int MAX = 1;
    /// Drawing up to this much larger than the picture still looks sharp (a third of an octave:
    /// the interface of the widest phones at device scale 3 draws from the 1x pictures).
    static constexpr float STRETCH = 1.26f;
    /// Above 1x only pictures up to this many pixels a side are kept.
    static constexpr int MAX_SIDE_ABOVE_1X = 1024;

    /// The sharpest octave worth keeping for the sprite at `path`: interface art (icons and
    /// Sprites/UI) is laid out on the 1080-pixel-wide canvas and never drawn above 1x on a
    /// phone; the board's pieces are, on small boards.
    static int Sharpest(const std::string& path) {
        return path.rfind("Icons/", 0) == 0 || path.rfind("Sprites/UI/", 0) == 0 ? 0 : MAX;
    }

    /// The octave to draw `scale` from: the smallest at least scale / STRETCH.
    static int For(float scale) {
        const int octave = static_cast<int>(std::ceil(std::log2(scale / STRETCH) - 1e-4f));
        return octave < MIN ? MIN : octave > MAX ? MAX : octave;
    }
    /// "<root>/<path>@<octave>.png".
    static std::string File(const std::string& root, const std::string& path, int octave) {
        return root + "/" + path + "@" + std::to_string(octave) + ".png";
    }
};

} // namespace capy::backend
