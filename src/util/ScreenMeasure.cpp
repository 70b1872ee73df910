/*
 * Converts pixel sizes and world points into reference-canvas units. Of does the arithmetic for a
 * given screen, Current supplies the engine's screen with a fallback, and CanvasPoint builds on
 * Current.
 */
#include "util/ScreenMeasure.h"

#include "engine/Camera.h"
#include "engine/Engine.h"
#include "engine/Screen.h"

namespace capy {

std::optional<ScreenMeasure> ScreenMeasure::Of(const Screen& screen) {
    const float w = static_cast<float>(screen.width);
    const float h = static_cast<float>(screen.height);
    if (w <= 0 || h <= 0) return std::nullopt;
    ScreenMeasure m;
    m.safeArea = screen.safeArea;
    m.minAnchor = {m.safeArea.x / w, m.safeArea.y / h};
    m.maxAnchor = {(m.safeArea.x + m.safeArea.width) / w, (m.safeArea.y + m.safeArea.height) / h};
    // One side stays at its reference length and the other follows the aspect: 720 x 1600 gives
    // 1080 x 2400. A safe area starting 80 pixels up then has minAnchor.y 0.05 and a bottom inset
    // of 120.
    if (w / h <= REFERENCE_ASPECT) {
        m.screenWidth = REFERENCE_WIDTH;
        m.screenHeight = REFERENCE_WIDTH / w * h;
    } else {
        m.screenHeight = REFERENCE_HEIGHT;
        m.screenWidth = REFERENCE_HEIGHT / h * w;
    }
    m.safeAreaYBottom = m.minAnchor.y * m.screenHeight;
    m.safeAreaYTop = m.screenHeight * (1 - m.maxAnchor.y);
    return m;
}

ScreenMeasure ScreenMeasure::Current() { return Of(Engine::Current().screen()).value_or(ScreenMeasure{}); }

Vec2 ScreenMeasure::CanvasPoint(Vec2 world) {
    const Camera* camera = Camera::main();
    if (!camera) return {0, 0};
    const ScreenMeasure m = Current();
    const Vec3 v = camera->WorldToViewportPoint(world);
    // Viewport coordinates run from 0 to 1, so subtracting 0.5 puts the origin at the centre.
    return {(v.x - 0.5f) * m.screenWidth, (v.y - 0.5f) * m.screenHeight};
}

} // namespace capy
