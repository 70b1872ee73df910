#pragma once
#include <functional>
#include <string>

#include "engine/Routine.h"
#include "util/Singleton.h"

namespace capy {

class GameObject;
class TransitionUI;

/// The screen fade: covers the screen, runs the caller's action while it is covered, then
/// uncovers it. Touches are blocked during the first second; the overlay is gone 1.5 s after
/// Fade was called.
class FadeMenu : public Singleton<FadeMenu> {
public:
    /// Graphics memory below which a device without ASTC 4x4 counts as low on memory.
    static constexpr int LOW_GRAPHICS_MEMORY_MB = 512;

    /// The whole overlay; inactive except during a fade.
    GameObject* fadeMenu = nullptr;
    /// Touch blocker of the first second.
    GameObject* blockObj = nullptr;
    TransitionUI* transitionUI = nullptr;

    std::string TypeName() const override { return "FadeMenu"; }
    void Reflect(Reflector& r) override;

    /// Deactivates the overlay.
    void Start() override;

    /// Runs one fade with `evt` as its mid-fade action (empty: none). The action runs when the
    /// cover's "FadeIn" ends, within the first second; a later call starts a fresh fade.
    void Fade(std::function<void()> evt);

    /// No ASTC 4x4 textures and under 512 MB of graphics memory.
    static bool IsLowMemoryDevice();
    /// Whether the device can use ASTC 4x4 textures. Sprites here are rasterised from SVG into
    /// plain RGBA textures, never compressed ones, so this reads false.
    static bool SupportASTCFormat();
    /// The rule of IsLowMemoryDevice for given device facts.
    static bool IsLowMemoryDevice(bool supportsAstc, int graphicsMemoryMB);
    /// Graphics memory in MB as far as the engine can tell; the renderers draw from system
    /// memory, so this is a fixed figure above the low-memory line.
    static int GraphicsMemorySizeMB();

private:
    Routine FadeRoutine(std::function<void()> evt);

    RoutineHandle fade_;
};

} // namespace capy
