#include "util/Rotate.h"

#include <cmath>

#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Reflect.h"

namespace capy {

void Rotate::Reflect(Reflector& r) { r.Field("angle", angle); }

void Rotate::Start() {
    angle = {0, 0, transform().eulerZ()};
    baseScale_ = transform().localScale();
}

void Rotate::Update() {
    angle.y += SPEED * Engine::Current().time().deltaTime();
    ApplyAngle();
}

void Rotate::ApplyAngle() {
    // In double: the y angle is never wrapped, and a float cosine of a large angle drifts.
    const double x = static_cast<double>(angle.x) * DEG2RAD;
    const double y = static_cast<double>(angle.y) * DEG2RAD;
    transform().SetEulerZ(angle.z);
    transform().SetLocalScale(
        {static_cast<float>(baseScale_.x * std::cos(y)), static_cast<float>(baseScale_.y * std::cos(x)), baseScale_.z});
}

} // namespace capy
