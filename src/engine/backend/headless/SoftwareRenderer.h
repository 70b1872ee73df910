#pragma once
#include <cstdint>
#include <memory>
#include <string>

#include "engine/Renderer.h"
#include "engine/TextMeasurer.h"
#include "engine/backend/BackendStatus.h"

namespace capy::backend {

/// SDL's software renderer drawing frames into a surface in memory: the same drawing code as
/// the window, for screenshots and pixel checks. Needs no display.
class SoftwareRenderer : public Renderer {
public:
    /// A `width` × `height` pixel target (at least 1 × 1). With `batch` it draws as the window
    /// does (small pictures through an atlas, runs of them as one draw), for checking that
    /// path without a display; screenshots draw without.
    SoftwareRenderer(int width, int height, bool batch = false);
    ~SoftwareRenderer() override;
    SoftwareRenderer(const SoftwareRenderer&) = delete;
    SoftwareRenderer& operator=(const SoftwareRenderer&) = delete;

    int width() const;
    int height() const;
    /// Changes the target size; the picture is lost.
    void Resize(int width, int height);
    void Render(const DrawList& frame, Color clearColor) override;
    /// The drawn colour at (x, y), origin bottom-left; clear outside the target.
    Color PixelAt(int x, int y) const;
    /// Writes the last frame as a PNG file.
    BackendStatus WritePng(const std::string& path) const;
    /// Pixels of the pictures the renderer keeps between frames.
    std::int64_t CachedPixels() const;
    /// Measures text with the renderer's fonts.
    TextMeasurer& textMeasurer();

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

} // namespace capy::backend
