/*
 * Drives one tween from elapsed time: Goto guards against re-entry, Step works out the pass and
 * the position in it, and ApplyLoop eases that and applies it. Callbacks may kill or complete the
 * tween midway, so `dead` is checked again after them, and a completion asked for during a step
 * waits until it is over.
 */
#include "engine/TweenCore.h"

#include <algorithm>
#include <cmath>

#include "engine/Time.h"
#include "engine/TweenManager.h"

namespace capy::detail {

// An endless tween counts as one pass: delay 0.5 and duration 2 give 2.5, while 3 loops give 6.5.
double TweenCore::SlotLength() const { return delay + static_cast<double>(duration) * std::max(1, loops); }

void TweenCore::Begin() {
    started = true;
    if (!initialized && !TargetLost()) {
        initialized = true;
        Initialize();
    }
    if (onStart) onStart();
}

void TweenCore::ApplyLoop(int loop, double t) {
    // Odd yoyo passes run the same curve backwards, from 1 to 0.
    const bool backward = loopType == LoopType::Yoyo && loop % 2 == 1;
    const Ease curve = manager && manager->calm() ? Calm(ease) : ease;
    const float eased = ApplyEase(curve, static_cast<float>(backward ? 1 - t : t));
    Apply(eased, loopType == LoopType::Incremental ? loop : 0, backward);
}

void TweenCore::Goto(double elapsed) {
    if (dead || busy) return;
    busy = true;
    Step(elapsed);
    busy = false;
    // A callback asked for the end while the step ran: honour it now that the step is over.
    if (completeAsked && !dead) {
        completeAsked = false;
        Complete();
        if (killAsked) Stop();
    }
}

void TweenCore::Step(double elapsed) {
    if (TargetLost()) {
        dead = true; // its target is gone: stop without touching it or calling back
        return;
    }
    double local = elapsed - delay;
    if (!started) {
        if (local + Time::EPSILON < 0) return;
        Begin();
        if (dead || TargetLost()) {
            dead = true;
            return;
        }
    }
    local = std::max(local, 0.0);

    const bool endless = loops < 0;
    const double length = duration;
    int loop = 0;
    double t = 1;
    bool finish = false;
    // Tested first so that a zero duration finishes at once instead of being divided by.
    if (!endless && local + Time::EPSILON >= length * loops) {
        loop = loops - 1;
        finish = true;
    } else if (length > 0) {
        loop = static_cast<int>(std::floor((local + Time::EPSILON) / length));
        t = std::clamp((local - loop * length) / length, 0.0, 1.0);
    }

    // Only the pass last shown is closed; passes skipped whole by a long step are not applied.
    if (loopIndex >= 0 && loop != loopIndex) {
        // Close the pass that was left, so its end (and its waypoints) are not skipped.
        ApplyLoop(loopIndex, 1);
        if (dead) return;
        const bool forward = loopType != LoopType::Yoyo || loop % 2 == 0;
        if (forward) Rewind();
        if (dead) return;
    }
    loopIndex = loop;
    ApplyLoop(loop, t);
    if (dead) return;
    if (onUpdate) {
        onUpdate();
        if (dead) return;
    }
    if (finish && !completed) {
        completed = true;
        if (onComplete) onComplete();
        // A nested tween stays alive after completing, so it can still be stepped.
        if (!nested()) Stop();
    }
}

void TweenCore::Complete() {
    if (dead || completed) return;
    if (busy) {
        completeAsked = true;
        return;
    }
    if (TargetLost()) {
        dead = true;
        return;
    }
    // An endless tween in its third pass (loopIndex 2) becomes one of 3 loops; the extra second
    // below puts the time past its end.
    if (loops < 0) loops = std::max(1, loopIndex + 1);
    Goto(delay + static_cast<double>(duration) * loops + 1);
}

void TweenCore::Stop() {
    if (dead) return;
    // Set before the callbacks, so a Kill from onKill returns at once.
    dead = true;
    Stopped();
    if (onKill) onKill();
}

void TweenCore::Kill(bool complete) {
    if (dead) return;
    if (complete && busy && !completed) {
        completeAsked = killAsked = true;
        return;
    }
    if (complete) Complete();
    if (TargetLost()) {
        dead = true;
        return;
    }
    Stop();
}

} // namespace capy::detail
