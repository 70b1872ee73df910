/*
 * Keeps the running tweens in one list and moves them by absolute time: a tween is told how long
 * it has run, not how long the frame was. Add stamps a core's start, LateFrame steps the list and
 * then sweeps out dead and nested cores, and the kill calls share one collect-then-kill routine. A
 * core placed in a sequence leaves the list at the next sweep, so searches by target or id also
 * look inside sequences.
 */
#include "engine/TweenManager.h"

#include <algorithm>

#include "engine/TweenCore.h"

namespace capy {

TweenManager::~TweenManager() {
    // Callbacks are not run at shutdown: what they would touch is being torn down.
    for (auto& t : tweens_) t->dead = true;
}

double TweenManager::Now(bool unscaled) const {
    return unscaled ? engine_.time().unscaledTime() : engine_.time().time();
}

Tween TweenManager::Add(std::shared_ptr<detail::TweenCore> core, Object* target) {
    if (!core) return {};
    core->manager = this;
    core->target = Handle<Object>(target);
    core->hasTarget = target != nullptr;
    // Both clocks are stamped so that LateFrame has a matching origin whichever one the tween
    // uses. Added at 10.0 and stepped at 10.25, it goes to 0.25.
    core->origin = Now(false);
    core->unscaledOrigin = Now(true);
    tweens_.push_back(core);
    return Tween(std::move(core));
}

void TweenManager::LateFrame() {
    // Indexes, not iterators: callbacks may append tweens, which then step in this frame too.
    for (std::size_t i = 0; i < tweens_.size(); ++i) {
        // The raw pointer survives an append: the vector may move its shared_ptrs, but the core
        // stays put, and the sweep waits until the loop ends.
        detail::TweenCore* t = tweens_[i].get();
        if (t->dead || t->paused || t->nested()) continue;
        t->Goto(Now(t->unscaled) - (t->unscaled ? t->unscaledOrigin : t->origin));
    }
    std::erase_if(tweens_, [](const auto& t) { return t->dead || t->nested(); });
}

template <class Match>
int TweenManager::KillWhere(Match match, bool complete) {
    // Tweens that the kills' callbacks create are not part of this kill.
    const std::size_t count = tweens_.size();
    // Gathered as shared pointers before the first kill, because callbacks run by Kill may append
    // to tweens_ and move its storage.
    std::vector<std::shared_ptr<detail::TweenCore>> found;
    for (std::size_t i = 0; i < count; ++i) {
        auto& t = tweens_[i];
        if (!t->dead && match(*t)) found.push_back(t);
    }
    // Members of sequences too: walk down through the sequences' member lists.
    std::vector<std::shared_ptr<detail::TweenCore>> members;
    for (std::size_t i = 0; i < count; ++i)
        if (auto* seq = dynamic_cast<detail::SequenceCore*>(tweens_[i].get())) seq->CollectMembers(members);
    for (auto& m : members)
        if (!m->dead && match(*m)) found.push_back(m);
    int killed = 0;
    for (auto& t : found) {
        // A tween can be listed twice, from tweens_ and through its sequence, or die in an earlier
        // kill's callback. This check keeps it from being killed and counted again.
        if (t->dead) continue;
        t->Kill(complete);
        ++killed;
    }
    return killed;
}

int TweenManager::Kill(const Object* target, bool complete) {
    if (!target) return 0;
    return KillWhere([target](const detail::TweenCore& t) { return t.hasTarget && t.target.get() == target; },
                     complete);
}

int TweenManager::Kill(const Transform* transform, bool complete) {
    return transform ? Kill(&transform->gameObject(), complete) : 0;
}

int TweenManager::KillById(const std::string& id, bool complete) {
    if (id.empty()) return 0; // tweens never given an id are not one group
    return KillWhere([&id](const detail::TweenCore& t) { return t.id == id; }, complete);
}

int TweenManager::KillAll(bool complete) {
    // Members are left to their sequence, so a sequence of three tweens adds one to the count.
    return KillWhere([](const detail::TweenCore& t) { return !t.nested(); }, complete);
}

bool TweenManager::IsTweening(const Object* target) const {
    if (!target) return false;
    std::vector<std::shared_ptr<detail::TweenCore>> members;
    for (auto& t : tweens_) {
        if (!t->dead && !t->nested() && t->hasTarget && t->target.get() == target) return true;
        if (auto* seq = dynamic_cast<detail::SequenceCore*>(t.get()); seq && !t->dead) seq->CollectMembers(members);
    }
    // A member counts until it is dead, even if the timeline has not reached it yet.
    return std::any_of(members.begin(), members.end(),
                       [target](auto& m) { return !m->dead && m->hasTarget && m->target.get() == target; });
}

std::size_t TweenManager::ActiveCount() const {
    // Paused tweens count too, and a sequence counts as one whatever it holds.
    return static_cast<std::size_t>(std::count_if(
        tweens_.begin(), tweens_.end(), [](auto& t) { return !t->dead && !t->nested() && !t->TargetLost(); }));
}

TweenSequence TweenManager::CreateSequence() {
    return TweenSequence(Add(detail::MakeSequence(), nullptr).sharedCore());
}

TweenManager& Tweens() { return Engine::Current().Service<TweenManager>(); }

} // namespace capy
