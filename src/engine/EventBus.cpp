/*
 * Delivers named events to listeners, at once through Emit or later through Step. Callbacks take
 * no arguments: Emit puts the payload in current_, where CurrentInt and CurrentBool read it. Owned
 * listeners are dropped when an event finds their owner dead.
 */
#include "engine/EventBus.h"

#include <algorithm>

namespace capy {

EventBus::ListenerId EventBus::Listen(const std::string& name, Callback callback, const Object* owner) {
    // The owned flag is kept apart because an expired token looks the same as a missing one.
    Listener l{nextId_++, name, std::move(callback), owner != nullptr, {}, owner};
    if (owner) l.owner = owner->LifeTokenRef();
    listeners_.push_back(std::move(l));
    return listeners_.back().id;
}

void EventBus::StopListening(ListenerId id) {
    std::erase_if(listeners_, [id](const Listener& l) { return l.id == id; });
}

void EventBus::StopListening(const std::string& name, const Object* owner) {
    std::erase_if(listeners_, [&](const Listener& l) { return l.name == name && l.ownerPtr == owner; });
}

void EventBus::Emit(const std::string& name, EventPayload payload) {
    if (recording_) log_.push_back({name, payload});
    // Snapshot the ids: callbacks may add or remove listeners.
    std::vector<ListenerId> ids;
    for (auto& l : listeners_)
        if (l.name == name) ids.push_back(l.id);
    // Saved so that an Emit made inside a callback gives the outer event its payload back.
    const EventPayload outer = current_;
    for (ListenerId id : ids) {
        // Looked up afresh, so listeners removed by an earlier callback are skipped.
        auto it = std::find_if(listeners_.begin(), listeners_.end(), [id](const Listener& l) { return l.id == id; });
        if (it == listeners_.end()) continue;
        if (it->owned) {
            auto token = it->owner.lock();
            if (!token || !token->alive) {
                listeners_.erase(it);
                continue;
            }
        }
        Callback cb = it->callback; // a copy: the listener may remove itself
        current_ = payload;
        cb();
    }
    current_ = outer;
}

void EventBus::EmitDelayed(const std::string& name, EventPayload payload, float seconds) {
    // Counted from the last Step: 0.5 seconds after a Step at 2.0 is due at 2.5.
    delayed_.push_back({name, payload, now_ + seconds});
}

int EventBus::CurrentInt(int fallback) const {
    if (auto* v = std::get_if<int>(&current_)) return *v;
    return fallback;
}

bool EventBus::CurrentBool(bool fallback) const {
    if (auto* v = std::get_if<bool>(&current_)) return *v;
    return fallback;
}

std::vector<EventBus::Record> EventBus::DrainLog() {
    std::vector<Record> out;
    out.swap(log_);
    return out;
}

void EventBus::Step(double now) {
    now_ = now;
    // Collected first, so events delayed by these callbacks wait for the next Step, even with no
    // delay.
    std::vector<Delayed> due;
    for (auto it = delayed_.begin(); it != delayed_.end();) {
        if (it->due <= now + 1e-5) {
            due.push_back(*it);
            it = delayed_.erase(it);
        } else {
            ++it;
        }
    }
    for (auto& d : due) Emit(d.name, d.payload);
}

} // namespace capy
