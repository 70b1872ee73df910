#include "util/CanvasAdapter.h"

#include "engine/Camera.h"
#include "engine/Canvas.h"
#include "engine/CanvasScaler.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "util/CameraResize.h"

namespace capy {

void CanvasAdapter::Start() {
    const Screen& screen = Engine::Current().screen();
    width = static_cast<float>(screen.width);
    height = static_cast<float>(screen.height);
    canvasScaler = gameObject().GetComponent<CanvasScaler>();
    canvas = gameObject().GetComponent<Canvas>();
    if (canvasScaler && height > 0)
        canvasScaler->matchWidthOrHeight = width / height > CameraResize::REFERENCE_ASPECT ? 1.0f : 0.0f;
    if (canvas) canvas->worldCamera = Camera::main();
}

} // namespace capy
