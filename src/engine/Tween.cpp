/*
 * Passes the calls made on a tween handle to the core it shares with its copies. Setters go
 * through Live and write straight into the core's fields, which the core reads as it steps, while
 * Kill and Complete run the core's own logic. Pausing works by shifting the core's time origins.
 * Queries accept an empty handle.
 */
#include "engine/Tween.h"

#include "engine/TweenCore.h"
#include "engine/TweenManager.h"

namespace capy {

namespace {
// Setters do nothing on a stopped tween, so a kept handle can never revive one.
detail::TweenCore* Live(const std::shared_ptr<detail::TweenCore>& core) {
    return core && !core->dead ? core.get() : nullptr;
}
} // namespace

Tween& Tween::SetEase(Ease ease) {
    if (auto* c = Live(core_)) c->ease = ease;
    return *this;
}

Tween& Tween::SetDelay(float seconds) {
    // A negative delay counts as none.
    if (auto* c = Live(core_)) c->delay = seconds > 0 ? seconds : 0;
    return *this;
}

Tween& Tween::SetLoops(int loops, LoopType type) {
    if (auto* c = Live(core_)) {
        c->loops = loops < 0 ? -1 : (loops == 0 ? 1 : loops);
        c->loopType = type;
    }
    return *this;
}

Tween& Tween::SetRelative(bool relative) {
    if (auto* c = Live(core_)) c->relative = relative;
    return *this;
}

Tween& Tween::From(bool relative) {
    // The value jumps at once, so the target must still exist, which the other setters do not
    // require.
    if (auto* c = Live(core_); c && !c->TargetLost()) c->MakeFrom(relative);
    return *this;
}

Tween& Tween::SetUpdate(bool unscaledTime) {
    if (auto* c = Live(core_)) c->unscaled = unscaledTime;
    return *this;
}

Tween& Tween::SetId(std::string id) {
    if (auto* c = Live(core_)) c->id = std::move(id);
    return *this;
}

Tween& Tween::OnStart(std::function<void()> callback) {
    if (auto* c = Live(core_)) c->onStart = std::move(callback);
    return *this;
}

Tween& Tween::OnUpdate(std::function<void()> callback) {
    if (auto* c = Live(core_)) c->onUpdate = std::move(callback);
    return *this;
}

Tween& Tween::OnComplete(std::function<void()> callback) {
    if (auto* c = Live(core_)) c->onComplete = std::move(callback);
    return *this;
}

Tween& Tween::OnKill(std::function<void()> callback) {
    if (auto* c = Live(core_)) c->onKill = std::move(callback);
    return *this;
}

Tween& Tween::OnWaypointChange(std::function<void(int)> callback) {
    if (auto* c = Live(core_)) c->onWaypoint = std::move(callback);
    return *this;
}

void Tween::Kill(bool complete) {
    // Keep the core alive through its own callbacks even if the caller drops the last handle.
    if (auto keep = core_; Live(keep)) keep->Kill(complete);
}

void Tween::Complete() {
    // As in Kill, the local copy keeps the core alive while its callbacks run.
    if (auto keep = core_; Live(keep)) keep->Complete();
}

void Tween::Pause() {
    auto* c = Live(core_);
    // A second Pause must not overwrite the moment of the first, or Play would count the time
    // between them as played.
    if (!c || c->paused || !c->manager) return;
    c->paused = true;
    // Both clocks are noted, so Play can shift both origins and SetUpdate may change the clock in
    // between.
    c->pausedAt = c->manager->Now(false);
    c->unscaledPausedAt = c->manager->Now(true);
}

void Tween::Play() {
    auto* c = Live(core_);
    if (!c || !c->paused || !c->manager) return;
    c->paused = false;
    // Moving the origin by the time spent paused hides the pause: with origin 2, paused at 3 and
    // resumed at 5, the origin becomes 4 and 1 s has still elapsed.
    c->origin += c->manager->Now(false) - c->pausedAt;
    c->unscaledOrigin += c->manager->Now(true) - c->unscaledPausedAt;
}

bool Tween::IsActive() const { return Live(core_) && !core_->TargetLost(); }

bool Tween::IsPlaying() const { return IsActive() && !core_->paused; }

// Live is not used here because a top-level tween is already dead once it has completed.
bool Tween::IsComplete() const { return core_ && core_->completed; }

float Tween::Duration(bool includeLoops) const {
    if (!core_) return 0;
    if (!includeLoops) return core_->duration;
    return core_->loops < 0 ? -1.0f : core_->duration * static_cast<float>(core_->loops);
}

} // namespace capy
