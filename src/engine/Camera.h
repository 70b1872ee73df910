#pragma once
#include "engine/Component.h"
#include "engine/EnabledSet.h"
#include "engine/Math.h"
#include <string>

namespace capy {

/// An orthographic camera looking down +z from its transform's position. It covers the whole
/// screen: `orthographicSize` world units from the centre to the top edge, the width following
/// the screen's aspect. Rotation of the camera object is not applied.
///
/// Screen points are in real pixels with the origin at the bottom-left; viewport points are
/// 0..1 over the screen; the z of a screen or viewport point is the distance in front of the
/// camera.
class Camera : public Component {
public:
    std::string TypeName() const override { return "Camera"; }
    void Reflect(Reflector& r) override;
    /// Half the view height in world units.
    float orthographicSize = 5;
    /// The colour the frame is cleared to before anything is drawn.
    Color backgroundColor{0.19f, 0.30f, 0.47f, 1};

    /// The first active and enabled camera of the loaded scenes in hierarchy order, or nullptr.
    /// Cheap: enabled cameras keep a list of themselves.
    static Camera* main();

    ~Camera() override { EnabledSet<Camera>::Remove(*this); }
    void OnEnable() override;
    void OnDisable() override { EnabledSet<Camera>::Remove(*this); }
    void OnDestroy() override { EnabledSet<Camera>::Remove(*this); }

    /// Screen width over height.
    float aspect() const;
    int pixelWidth() const;
    int pixelHeight() const;
    /// Screen pixels covered by one world unit.
    float pixelsPerUnit() const;

    /// World point to screen pixels; z is world z minus the camera's z.
    Vec3 WorldToScreenPoint(Vec3 world) const;
    /// Screen pixels to world; the result lies `screen.z` in front of the camera.
    Vec3 ScreenToWorldPoint(Vec3 screen) const;
    Vec3 WorldToViewportPoint(Vec3 world) const;
    Vec3 ViewportToWorldPoint(Vec3 viewport) const;
    Vec3 ViewportToScreenPoint(Vec3 viewport) const;
    Vec3 ScreenToViewportPoint(Vec3 screen) const;

private:
    friend class EnabledSet<Camera>;
    EnabledSet<Camera>* enabledSet_ = nullptr;
};

} // namespace capy
