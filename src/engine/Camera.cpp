/*
 * Finds the main camera and converts points between world, screen and viewport space. The screen
 * conversions read the camera's position and the current screen size at each call, and viewport
 * conversions to and from world go through screen space. Enabled cameras join a set owned by the
 * engine, from which main takes the first in hierarchy order.
 */
#include "engine/Camera.h"

#include "engine/Reflect.h"

#include "engine/Engine.h"

namespace capy {

namespace {
const Screen& CurrentScreen() {
    // Lets the size queries work with no current engine, on a default Screen.
    static const Screen fallback{};
    return Engine::HasCurrent() ? Engine::Current().screen() : fallback;
}
} // namespace

Camera* Camera::main() {
    if (!Engine::HasCurrent()) return nullptr;
    Engine& engine = Engine::Current();
    auto* cameras = engine.FindService<EnabledSet<Camera>>();
    if (!cameras) return nullptr;
    const std::vector<Camera*>& live = cameras->InHierarchyOrder(engine);
    return live.empty() ? nullptr : live.front();
}

void Camera::OnEnable() {
    if (Engine::HasCurrent()) Engine::Current().Service<EnabledSet<Camera>>().Add(*this);
}

int Camera::pixelWidth() const { return CurrentScreen().width; }
int Camera::pixelHeight() const { return CurrentScreen().height; }

float Camera::aspect() const {
    const int h = pixelHeight();
    // A screen without height gives 1 instead of a division by zero.
    return h > 0 ? static_cast<float>(pixelWidth()) / static_cast<float>(h) : 1.0f;
}

float Camera::pixelsPerUnit() const {
    // The floor keeps the result finite for a zero or negative size. With height 1920 and size 5,
    // one unit covers 1920 / 10 = 192 pixels.
    const float size = orthographicSize > 1e-6f ? orthographicSize : 1e-6f;
    return static_cast<float>(pixelHeight()) / (2 * size);
}

// On a 1080 pixel wide screen at 192 pixels per unit, a point one unit right of the camera lands
// at x = 192 + 540 = 732.
Vec3 Camera::WorldToScreenPoint(Vec3 world) const {
    const Vec3 eye = transform().position();
    const float ppu = pixelsPerUnit();
    return {(world.x - eye.x) * ppu + pixelWidth() * 0.5f, (world.y - eye.y) * ppu + pixelHeight() * 0.5f,
            world.z - eye.z};
}

// Undoes WorldToScreenPoint step by step, so the two must change together.
Vec3 Camera::ScreenToWorldPoint(Vec3 screen) const {
    const Vec3 eye = transform().position();
    const float ppu = pixelsPerUnit();
    return {(screen.x - pixelWidth() * 0.5f) / ppu + eye.x, (screen.y - pixelHeight() * 0.5f) / ppu + eye.y,
            eye.z + screen.z};
}

Vec3 Camera::ScreenToViewportPoint(Vec3 screen) const {
    const float w = static_cast<float>(pixelWidth()), h = static_cast<float>(pixelHeight());
    return {w > 0 ? screen.x / w : 0, h > 0 ? screen.y / h : 0, screen.z};
}

Vec3 Camera::ViewportToScreenPoint(Vec3 viewport) const {
    return {viewport.x * pixelWidth(), viewport.y * pixelHeight(), viewport.z};
}

Vec3 Camera::WorldToViewportPoint(Vec3 world) const { return ScreenToViewportPoint(WorldToScreenPoint(world)); }

Vec3 Camera::ViewportToWorldPoint(Vec3 viewport) const { return ScreenToWorldPoint(ViewportToScreenPoint(viewport)); }

void Camera::Reflect(Reflector& r) {
    r.Field("orthographicSize", orthographicSize);
    r.Field("backgroundColor", backgroundColor);
}

} // namespace capy
