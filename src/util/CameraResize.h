#pragma once
#include <string>

#include "util/Singleton.h"

namespace capy {

/// Sizes the board camera for a level: an orthographic size and height from the board's larger
/// side, widened on screens narrower than 9:16, and fitted again when the screen is resized.
/// Lives on the board camera's object.
class CameraResize : public Singleton<CameraResize> {
public:
    /// Width over height of the screen the game is laid out for.
    static constexpr float REFERENCE_ASPECT = 0.5625f;

    bool hasCalculateDiff = false;
    bool needResizeCamera = false;
    /// The screen's aspect over REFERENCE_ASPECT; meaningful only while needResizeCamera.
    float diff = 1;
    /// The Screen::revision the test was made on.
    int diffScreenRevision = 0;
    /// The size of the last SetOrthoSizeCam; 0 before the first.
    int fittedSize = 0;

    std::string TypeName() const override { return "CameraResize"; }
    void Reflect(Reflector& r) override;

    /// Called at every level set-up with the larger of the board's width and height: moves this
    /// object for sizes 5 to 14 and sets the main camera's orthographic size (no camera: only
    /// the move). The screen test runs on the first call and again after the screen was resized.
    void SetOrthoSizeCam(int size);
    /// The screen test; later calls change nothing until the screen is resized.
    void CalculateDiff();
    /// Fits the camera again for the last board size when the screen was resized since the
    /// test; nothing before the first SetOrthoSizeCam. Runs every frame; what needs the fitted
    /// view earlier in a frame may call it first.
    void Refit();
    void Update() override;

    /// The orthographic size for `size` before any narrow-screen widening.
    static float BaseOrthoSize(int size);
};

} // namespace capy
