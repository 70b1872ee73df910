#pragma once
#include <functional>
#include <memory>
#include <vector>

#include "engine/Tween.h"
#include "engine/TweenCore.h"

namespace capy {

/// A timeline of tweens and callbacks played as one tween (popup entrances and the like), made
/// by TweenManager::CreateSequence. Members are placed when added, so give each its delay and
/// loops first; an endless member plays one loop. The members' own clocks, pauses and kills by
/// handle are replaced by the sequence's, but killing a member's target still stops that member.
/// Loops and the ease (default Linear) apply to the whole timeline; a yo-yo plays it backwards.
///   auto s = Tweens().CreateSequence();
///   s.Append(DOScale(popup, 1.0f, 0.5f).SetEase(Ease::OutBack)).Join(fade).AppendCallback(done);
class TweenSequence : public Tween {
public:
    TweenSequence() = default;
    explicit TweenSequence(std::shared_ptr<detail::TweenCore> core) : Tween(std::move(core)) {}

    /// Adds `tween` at the end of the timeline. A stopped tween, one already in a sequence, or
    /// one that contains this sequence is ignored.
    TweenSequence& Append(Tween tween);
    /// Adds `tween` at the start of the last appended (or joined) member.
    TweenSequence& Join(Tween tween);
    /// Adds `tween` at `seconds` from the start of the timeline.
    TweenSequence& Insert(float seconds, Tween tween);
    /// Lengthens the timeline by `seconds` of nothing.
    TweenSequence& AppendInterval(float seconds);
    /// Calls `callback` when play reaches the end of the timeline as it stands (once per loop).
    TweenSequence& AppendCallback(std::function<void()> callback);
    /// Calls `callback` when play reaches `seconds`.
    TweenSequence& InsertCallback(float seconds, std::function<void()> callback);
};

/// Shorter name for game code.
using Sequence = TweenSequence;

namespace detail {

/// The timeline behind a TweenSequence. Internal to the tween library.
class SequenceCore final : public TweenCore {
public:
    SequenceCore() { ease = Ease::Linear; }
    /// Places `member` at `at` seconds; false when it cannot join (see TweenSequence::Append).
    bool Place(const std::shared_ptr<TweenCore>& member, double at);
    /// Every member, nested sequences' members included.
    void CollectMembers(std::vector<std::shared_ptr<TweenCore>>& out) const;
    void Rewind() override;
    void Stopped() override;

    double lastPlaced = 0; // start of the last appended or joined member

protected:
    void Apply(float eased, int loop, bool backward) override;

private:
    struct Member {
        std::shared_ptr<TweenCore> core;
        double at;
        double shown; // the member time last applied; NaN before any in this pass
    };
    void Show(double position, bool backward);

    std::vector<Member> members_;
    double position_ = 0;
};

std::shared_ptr<TweenCore> MakeSequence();

} // namespace detail
} // namespace capy
