#include "util/CanvasAdapter.h"

#include "engine/Camera.h"
#include "engine/Canvas.h"
#include "engine/CanvasScaler.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "util/CameraResize.h"

namespace capy {

void CanvasAdapter::Start() {
    canvasScaler = gameObject().GetComponent<CanvasScaler>();
    canvas = gameObject().GetComponent<Canvas>();
    Adapt();
}

void CanvasAdapter::Update() {
    const Screen& screen = Engine::Current().screen();
    if (screenRevision == screen.revision) return;
    Adapt();
    // Lay the canvas out for the new screen now, as it was when it was made, not at the next
    // drawing: what reads its rectangles this frame sees the screen it is on.
    if (canvas) canvas->UpdateLayout(screen);
}

void CanvasAdapter::Adapt() {
    const Screen& screen = Engine::Current().screen();
    screenRevision = screen.revision;
    width = static_cast<float>(screen.width);
    height = static_cast<float>(screen.height);
    if (canvasScaler && height > 0)
        canvasScaler->matchWidthOrHeight = width / height > CameraResize::REFERENCE_ASPECT ? 1.0f : 0.0f;
    if (canvas) canvas->worldCamera = Camera::main();
}

} // namespace capy
