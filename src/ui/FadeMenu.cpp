#include "ui/FadeMenu.h"

#include "engine/GameObject.h"
#include "engine/Reflect.h"
#include "ui/TransitionUI.h"

namespace capy {

namespace {
// The renderers keep textures in system memory; no device query reports less than this.
constexpr int GRAPHICS_MEMORY_MB = 1024;
} // namespace

void FadeMenu::Reflect(Reflector& r) {
    r.Field("fadeMenu", fadeMenu);
    r.Field("blockObj", blockObj);
    r.Field("transitionUI", transitionUI);
}

void FadeMenu::Start() {
    if (fadeMenu) fadeMenu->SetActive(false);
}

void FadeMenu::Fade(std::function<void()> evt) {
    // A fade started while another one's action is still waiting keeps both actions: the second
    // cover would otherwise replace the first action and it would never run.
    if (transitionUI && transitionUI->evt) {
        auto first = std::move(transitionUI->evt);
        transitionUI->evt = nullptr;
        evt = [first = std::move(first), second = std::move(evt)] {
            first();
            if (second) second();
        };
    }
    if (fadeMenu) fadeMenu->SetActive(true);
    StopRoutine(fade_);
    fade_ = StartRoutine(FadeRoutine(evt));
    if (fade_) return;
    // The fade's own object is switched off, so no routine can run: do the work uncovered
    // rather than drop it.
    if (fadeMenu) fadeMenu->SetActive(false);
    if (evt) evt();
}

Routine FadeMenu::FadeRoutine(std::function<void()> evt) {
    if (blockObj) blockObj->SetActive(true);
    // Without a cover there is no end of "FadeIn" to wait for: the action runs at once.
    if (transitionUI) transitionUI->FadeIn(std::move(evt));
    else if (evt) evt();
    co_await WaitForSeconds{1};
    if (blockObj) blockObj->SetActive(false);
    if (transitionUI) transitionUI->FadeOut();
    co_await WaitForSeconds{0.5f};
    if (fadeMenu) fadeMenu->SetActive(false);
}

bool FadeMenu::IsLowMemoryDevice() { return IsLowMemoryDevice(SupportASTCFormat(), GraphicsMemorySizeMB()); }

bool FadeMenu::SupportASTCFormat() { return false; }

bool FadeMenu::IsLowMemoryDevice(bool supportsAstc, int graphicsMemoryMB) {
    return !supportsAstc && graphicsMemoryMB < LOW_GRAPHICS_MEMORY_MB;
}

int FadeMenu::GraphicsMemorySizeMB() { return GRAPHICS_MEMORY_MB; }

} // namespace capy
