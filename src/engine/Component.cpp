/*
 * Turns changes of the enabled flag into Awake, OnEnable and OnDisable calls, and hands routines
 * and delayed calls to the current Engine with this component as their owner. SetEnabled calls
 * back only while the object is active, and enableCalled_ keeps OnEnable and OnDisable strictly
 * paired there.
 */
#include "engine/Component.h"

#include "engine/Engine.h"
#include "engine/GameObject.h"

namespace capy {

Transform& Component::transform() const { return gameObject_->transform(); }

bool Component::isActiveAndEnabled() const { return enabled_ && gameObject_ && gameObject_->activeInHierarchy(); }

void Component::SetEnabled(bool enabled) {
    if (enabled_ == enabled) return;
    enabled_ = enabled;
    // On an inactive object only the flag changes, with no callback.
    if (!gameObject_ || !gameObject_->activeInHierarchy()) return;
    if (enabled && !enableCalled_) {
        // A component that was disabled until now may never have had Awake, which must come before
        // its first OnEnable.
        if (!awoken_) {
            awoken_ = true;
            Awake();
        }
        enableCalled_ = true;
        OnEnable();
    } else if (!enabled && enableCalled_) {
        enableCalled_ = false;
        OnDisable();
    }
}

RoutineHandle Component::StartRoutine(Routine routine) {
    return Engine::Current().StartRoutine(*this, std::move(routine));
}

void Component::StopRoutine(RoutineHandle handle) { Engine::Current().StopRoutine(handle); }

void Component::StopAllRoutines() { Engine::Current().StopRoutinesOf(*this); }

void Component::ScheduleInvoke(std::string key, std::function<void()> call, float seconds) {
    Engine::Current().ScheduleInvoke(*this, std::move(key), std::move(call), seconds);
}

void Component::CancelInvokeKey(const std::string& key) { Engine::Current().CancelInvoke(*this, key); }

bool Component::IsInvokingKey(const std::string& key) const { return Engine::Current().IsInvoking(*this, key); }

} // namespace capy
