/*
 * Runs a one-shot timer from enabling to pooling; disabling stops it.
 */
#include "util/AutoDestroy.h"

#include "engine/Engine.h"
#include "engine/ObjectPool.h"
#include "engine/Reflect.h"

namespace capy {

void AutoDestroy::Reflect(Reflector& r) { r.Field("delay", delay); }

void AutoDestroy::OnEnable() {
    // Cancelling first leaves one timer pending, so the full delay counts from the latest
    // enabling.
    CancelInvoke(&AutoDestroy::Recycle);
    Invoke(&AutoDestroy::Recycle, delay);
}

void AutoDestroy::OnDisable() { CancelInvoke(&AutoDestroy::Recycle); }

void AutoDestroy::Recycle() { Engine::Current().Service<ObjectPool>().Recycle(&gameObject()); }

} // namespace capy
