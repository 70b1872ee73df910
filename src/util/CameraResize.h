#pragma once
#include <string>

#include "util/Singleton.h"

namespace capy {

/// Sizes the board camera for a level: an orthographic size and height from the board's larger
/// side, widened on screens narrower than 9:16. Lives on the board camera's object.
class CameraResize : public Singleton<CameraResize> {
public:
    // authored: canDestroyOnLoad
    /// Width over height of the screen the game is laid out for.
    static constexpr float REFERENCE_ASPECT = 0.5625f;

    bool hasCalculateDiff = false;
    bool needResizeCamera = false;
    /// The screen's aspect over REFERENCE_ASPECT; meaningful only while needResizeCamera.
    float diff = 1;

    std::string TypeName() const override { return "CameraResize"; }
    void Reflect(Reflector& r) override;

    /// Called at every level set-up with the larger of the board's width and height: moves this
    /// object for sizes 5 to 14 and sets the main camera's orthographic size (no camera: only
    /// the move). The screen test runs on the first call only.
    void SetOrthoSizeCam(int size);
    /// The once-only screen test; later calls change nothing.
    void CalculateDiff();

    /// The orthographic size for `size` before any narrow-screen widening.
    static float BaseOrthoSize(int size);
};

} // namespace capy
