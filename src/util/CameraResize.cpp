/*
 * Turns a board size into a camera position and orthographic size, enlarged on narrow screens so
 * the board's width still fits. SetOrthoSizeCam does the work and remembers the size; Update goes
 * through Refit, which repeats it when the screen's revision differs from the measured one.
 */
#include "util/CameraResize.h"

#include "engine/Camera.h"
#include "engine/Engine.h"
#include "engine/Reflect.h"

namespace capy {

void CameraResize::Reflect(Reflector& r) { r.Field("canDestroyOnLoad", canDestroyOnLoad); }

float CameraResize::BaseOrthoSize(int size) {
    if (size == 5 || size == 6) return 5.25f;
    if (size == 7 || size == 8) return 6.25f;
    if (size == 9 || size == 10) return 7.25f;
    if (size >= 11 && size <= 13) return 8.4f;
    if (size == 14) return 9.6f;
    return 8.4f;
}

void CameraResize::Update() { Refit(); }

void CameraResize::Refit() {
    // SetOrthoSizeCam stores the new revision through CalculateDiff, so this runs once per resize,
    // not every frame.
    if (fittedSize > 0 && diffScreenRevision != Engine::Current().screen().revision) SetOrthoSizeCam(fittedSize);
}

void CameraResize::SetOrthoSizeCam(int size) {
    fittedSize = size;
    // Boards outside 5..14 keep the camera where it stands.
    if (size >= 5 && size <= 14) {
        const float y = size == 14 ? -0.7f : -0.35f;
        transform().SetLocalPosition({0, y, -10});
    }
    float orthoSize = BaseOrthoSize(size);
    if (hasCalculateDiff && diffScreenRevision != Engine::Current().screen().revision) {
        // The window was resized since the test: test the new screen as if at a start.
        hasCalculateDiff = false;
        // CalculateDiff writes these two only for a narrow screen, so values from the old screen
        // must be cleared first.
        needResizeCamera = false;
        diff = 1;
    }
    if (!hasCalculateDiff) CalculateDiff();
    // At 1080 x 2400 the aspect is 0.45 and diff 0.8, so size 10 goes from 7.25 to 9.0625.
    if (needResizeCamera) orthoSize /= diff;
    if (Camera* camera = Camera::main()) camera->orthographicSize = orthoSize;
}

void CameraResize::CalculateDiff() {
    if (hasCalculateDiff) return;
    const Screen& screen = Engine::Current().screen();
    if (screen.height > 0) {
        const float aspect = static_cast<float>(screen.width) / static_cast<float>(screen.height);
        if (aspect < REFERENCE_ASPECT) {
            diff = aspect / REFERENCE_ASPECT;
            needResizeCamera = diff > 0;
        }
    }
    diffScreenRevision = screen.revision;
    hasCalculateDiff = true;
}

} // namespace capy
