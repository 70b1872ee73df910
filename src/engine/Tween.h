#pragma once
#include <functional>
#include <memory>
#include <string>

#include "engine/Ease.h"

namespace capy {

namespace detail {
class TweenCore;
}

/// How a tween repeats: from the start again, back and forth (2 loops = there and back), or
/// onwards by the same change each loop.
enum class LoopType { Restart, Yoyo, Incremental };

/// A handle to a running tween, cheap to copy and safe to keep: once the tween has completed or
/// been killed the handle reads inactive and every setter does nothing.
///
/// Timing: a tween created at game time t0 stands at (now − t0 − delay) / duration at each tween
/// step (service LateFrame) and completes on the first frame whose time has reached its end, so
/// a 0.25 s tween created during frame f completes during frame f + 15 at 60 frames a second.
/// Start values are read when the delay is over. The default ease is OutQuad.
///
/// Options are meant to be chained right after creation, before the first tween step:
///   DOLocalMoveY(graphic.transform(), 0.2f, 0.1f).SetEase(Ease::Linear).SetLoops(2, LoopType::Yoyo)
///       .OnComplete([this] { onCollided = false; });
class Tween {
public:
    Tween() = default;
    explicit Tween(std::shared_ptr<detail::TweenCore> core) : core_(std::move(core)) {}

    /// The curve applied to each loop.
    Tween& SetEase(Ease ease);
    /// Seconds to wait before starting, counted from creation.
    Tween& SetDelay(float seconds);
    /// `loops` passes (−1: endless; 0 reads as 1) of the given kind.
    Tween& SetLoops(int loops, LoopType type = LoopType::Restart);
    /// The end value is an offset from the start value read when the tween starts.
    Tween& SetRelative(bool relative = true);
    /// Runs from the given value to the current one instead: the value jumps to the given one now.
    /// With `relative` the given value is an offset from the current one. Call after SetRelative.
    Tween& From(bool relative = false);
    /// Unscaled time (true) or scaled game time (false, the default).
    Tween& SetUpdate(bool unscaledTime);
    /// A name that TweenManager::KillById finds.
    Tween& SetId(std::string id);
    /// Once, when the delay is over and the start values are read.
    Tween& OnStart(std::function<void()> callback);
    /// After each step that moved the value.
    Tween& OnUpdate(std::function<void()> callback);
    /// Once, after the last loop has reached its end (never for endless loops).
    Tween& OnComplete(std::function<void()> callback);
    /// When the tween stops for good: after completion or a Kill. Not when its target was
    /// destroyed: such a tween just stops, with no callback at all.
    Tween& OnKill(std::function<void()> callback);
    /// Path tweens: the index of each waypoint reached, in order; the starting position is
    /// waypoint 0 (reported as the path starts), the first given waypoint is 1.
    Tween& OnWaypointChange(std::function<void(int)> callback);

    /// Stops the tween now; with `complete` it first jumps to its end and runs OnComplete.
    void Kill(bool complete = false);
    /// Jumps to the end (an endless tween: the end of its current loop), runs OnComplete and stops.
    void Complete();
    /// Holds the tween where it is; Play resumes it from there.
    void Pause();
    void Play();

    /// Neither completed nor killed (nor stopped by its target's destruction).
    bool IsActive() const;
    /// Active and not paused.
    bool IsPlaying() const;
    /// Completed its last loop.
    bool IsComplete() const;
    /// One loop's length in seconds, or all loops' (−1 when endless), delay excluded.
    float Duration(bool includeLoops = true) const;

    /// Same as IsActive.
    explicit operator bool() const { return IsActive(); }
    /// The tween itself, for the tween library (sequences, the manager); nullptr when empty.
    detail::TweenCore* core() const { return core_.get(); }
    const std::shared_ptr<detail::TweenCore>& sharedCore() const { return core_; }

protected:
    std::shared_ptr<detail::TweenCore> core_;
};

} // namespace capy
