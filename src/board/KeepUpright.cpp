/*
 * Writes the stored angle on enabling and again on every update, overriding any rotation picked up
 * from a parent.
 */
#include "board/KeepUpright.h"

#include "engine/GameObject.h"
#include "engine/Reflect.h"
#include "engine/Transform.h"

namespace capy {

void KeepUpright::Reflect(Reflector& r) { r.Field("angle", angle); }

void KeepUpright::OnEnable() { transform().SetEulerZ(angle); }

void KeepUpright::Update() { transform().SetEulerZ(angle); }

} // namespace capy
