#pragma once
#include <functional>
#include <string>

#include "engine/Ease.h"
#include "engine/Object.h"
#include "engine/Tween.h"

namespace capy {

class TweenManager;

namespace detail {

/// Timing, loops and callbacks shared by every kind of tween; the kinds only read start values
/// and apply an eased progress. Internal to the tween library.
class TweenCore {
public:
    virtual ~TweenCore() = default;

    float duration = 0, delay = 0;
    int loops = 1;
    LoopType loopType = LoopType::Restart;
    Ease ease = Ease::OutQuad;
    bool relative = false, unscaled = false;
    std::string id;
    Handle<Object> target;
    bool hasTarget = false;
    std::function<void()> onStart, onUpdate, onComplete, onKill;
    std::function<void(int)> onWaypoint;

    TweenManager* manager = nullptr;
    TweenCore* parent = nullptr; // the sequence that drives it
    double origin = 0, unscaledOrigin = 0;
    double pausedAt = 0, unscaledPausedAt = 0;
    bool paused = false;
    bool started = false;     // its delay is over once
    bool initialized = false; // start values read
    bool completed = false;
    bool dead = false;
    int loopIndex = -1; // loop of the last applied step, −1 before any
    bool busy = false;  // inside its own step: completion asked by a callback waits
    bool completeAsked = false, killAsked = false;

    /// Moves to `elapsed` seconds after creation (the delay included).
    void Goto(double elapsed);
    /// To the end, OnComplete; a top-level tween then stops.
    void Complete();
    void Kill(bool complete);
    /// Delay plus all loops (one loop for endless tweens): its length inside a sequence.
    double SlotLength() const;
    bool TargetLost() const { return hasTarget && !target.get(); }
    bool nested() const { return parent != nullptr; }
    /// A new forward pass begins (sequences rewind their members, paths their waypoints).
    virtual void Rewind() {}
    /// Swaps start and end so the tween runs from `value` to the current one.
    virtual void MakeFrom(bool /*relative*/) {}
    /// The tween has stopped for good (sequences stop their members with them).
    virtual void Stopped() {}

protected:
    virtual void Initialize() {}
    /// `eased` progress of loop `loop`; `backward` on the way back of a yo-yo.
    virtual void Apply(float eased, int loop, bool backward) = 0;

private:
    void Step(double elapsed);
    void Begin();
    void ApplyLoop(int loop, double t);
    void Stop();
};

} // namespace detail
} // namespace capy
