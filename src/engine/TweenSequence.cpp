/*
 * Plays a timeline by turning its own eased progress into a position in seconds and sending each
 * member to its local time there. Place fixes a member's start and stretches the duration; the
 * builder calls differ mainly in the start they pass to it. Show does the playing in both
 * directions, and Rewind uses it to undo a pass before the next one.
 */
#include "engine/TweenSequence.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace capy {

namespace detail {

namespace {
// NaN equals nothing, itself included, so a member's first visit in a pass gets past the "already
// shown" test even at time 0.
constexpr double NONE = std::numeric_limits<double>::quiet_NaN();

// A callback of the timeline: a member of no length that fires as play reaches it.
class CallbackCore final : public TweenCore {
protected:
    void Apply(float, int, bool) override {}
};
} // namespace

std::shared_ptr<TweenCore> MakeSequence() { return std::make_shared<SequenceCore>(); }

bool SequenceCore::Place(const std::shared_ptr<TweenCore>& member, double at) {
    if (!member || member->dead || member->nested() || member.get() == this) return false;
    // Walking up the parents refuses a member that already contains this sequence, which would
    // make a cycle.
    for (const TweenCore* p = parent; p; p = p->parent)
        if (p == member.get()) return false;
    if (member->loops < 0) member->loops = 1;
    member->parent = this;
    at = std::max(at, 0.0);
    members_.push_back({member, at, NONE});
    // The slot length is read now, so later changes to the member's delay or loops do not move the
    // timeline. A 2 s member at 0.5 in a 1 s sequence makes it 2.5 s.
    duration = static_cast<float>(std::max(static_cast<double>(duration), at + member->SlotLength()));
    return true;
}

void SequenceCore::CollectMembers(std::vector<std::shared_ptr<TweenCore>>& out) const {
    for (const Member& m : members_) {
        out.push_back(m.core);
        if (auto* seq = dynamic_cast<const SequenceCore*>(m.core.get())) seq->CollectMembers(out);
    }
}

void SequenceCore::Show(double position, bool backward) {
    auto visit = [&](Member& m) {
        TweenCore& c = *m.core;
        if (c.dead) return;
        double e = position - m.at;
        if (!backward && e < 0) return;     // not reached yet: leave what earlier members set
        if (backward && !c.started) return; // never played: nothing to undo
        // With A filling 0 to 1 and B 1 to 3, position 1.5 gives A its end, 1, and B 0.5. At
        // position 2 A is still 1 and is skipped.
        e = std::clamp(e, 0.0, c.SlotLength());
        if (e == m.shown) return; // finished members must not overwrite later ones
        // Stored before Goto, because a callback may add members and move the array that m refers
        // to.
        m.shown = e;
        c.Goto(e);
    };
    // Backwards, earlier members are applied last so that their values win.
    if (backward) {
        for (std::size_t i = members_.size(); i-- > 0 && !dead;) visit(members_[i]);
    } else {
        for (std::size_t i = 0; i < members_.size() && !dead; ++i) visit(members_[i]);
    }
}

void SequenceCore::Apply(float eased, int, bool) {
    const double position = static_cast<double>(eased) * duration;
    // Direction comes from the position itself, so an ease that dips back also plays members
    // backwards for that step.
    const bool backward = position < position_;
    position_ = position;
    Show(position, backward);
}

void SequenceCore::Rewind() {
    // Put every played member back to its start, then let each play again.
    Show(0, true);
    // Left at the old end, the first step of the next pass would look like backward play.
    position_ = 0;
    for (Member& m : members_) {
        m.shown = NONE;
        m.core->completed = false;
        m.core->loopIndex = -1;
        m.core->Rewind();
    }
}

void SequenceCore::Stopped() {
    for (Member& m : members_) m.core->Kill(false);
}

} // namespace detail

TweenSequence& TweenSequence::Append(Tween tween) {
    if (auto* seq = dynamic_cast<detail::SequenceCore*>(core()); seq && !seq->dead) {
        const double at = seq->duration;
        // Only an accepted tween moves lastPlaced, so a refused one does not shift a later Join.
        if (seq->Place(tween.sharedCore(), at)) seq->lastPlaced = at;
    }
    return *this;
}

TweenSequence& TweenSequence::Join(Tween tween) {
    if (auto* seq = dynamic_cast<detail::SequenceCore*>(core()); seq && !seq->dead)
        seq->Place(tween.sharedCore(), seq->lastPlaced);
    return *this;
}

TweenSequence& TweenSequence::Insert(float seconds, Tween tween) {
    if (auto* seq = dynamic_cast<detail::SequenceCore*>(core()); seq && !seq->dead)
        seq->Place(tween.sharedCore(), seconds);
    return *this;
}

TweenSequence& TweenSequence::AppendInterval(float seconds) {
    // lastPlaced stays: after a 1 s Append at 0 and a 2 s interval, Join still places at 0 while
    // Append places at 3.
    if (auto* seq = dynamic_cast<detail::SequenceCore*>(core()); seq && !seq->dead && seconds > 0)
        seq->duration += seconds;
    return *this;
}

TweenSequence& TweenSequence::AppendCallback(std::function<void()> callback) {
    if (auto* seq = dynamic_cast<detail::SequenceCore*>(core()))
        return InsertCallback(seq->duration, std::move(callback));
    return *this;
}

TweenSequence& TweenSequence::InsertCallback(float seconds, std::function<void()> callback) {
    auto* seq = dynamic_cast<detail::SequenceCore*>(core());
    if (!seq || seq->dead || !callback) return *this;
    auto member = std::make_shared<detail::CallbackCore>();
    member->ease = Ease::Linear;
    // Set by hand, since this core goes straight to Place and not through TweenManager::Add.
    member->manager = seq->manager;
    member->onComplete = std::move(callback);
    seq->Place(member, seconds);
    return *this;
}

} // namespace capy
