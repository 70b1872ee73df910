/*
 * Plays one clip at a time on the object tree under its own object. Load turns the clip entries
 * into states, Play selects one and poses it, and Advance moves the clock, poses the objects and
 * fires events. Callbacks may call Play in the middle of an Advance, so plays_ counts the calls
 * and Advance gives up its old state once FireEvents sees the count change.
 */
#include "engine/Animator.h"

#include "engine/Reflect.h"

#include <algorithm>
#include <iostream>

#include "engine/Engine.h"

namespace capy {

namespace {
constexpr int MAX_CYCLES_A_STEP = 64; // a tiny looping clip must not stall a frame

bool IsInlineJson(const std::string& entry) {
    const auto first = entry.find_first_not_of(" \t\r\n");
    return first != std::string::npos && entry[first] == '{';
}
} // namespace

void Animator::Load() {
    // The flag tells "never read" from "read an empty list". A changed list is read again, which
    // also drops the current state; entries that failed are not retried while the list stays the
    // same.
    if (loaded_ && loadedFrom_ == clips) return;
    loaded_ = true;
    loadedFrom_ = clips;
    states_.clear();
    loadError_.clear();
    current_ = -1;
    for (std::size_t i = 0; i < clips.size(); ++i) {
        const std::string& entry = clips[i];
        AnimationClipLoad load = IsInlineJson(entry)
                                     ? AnimationClip::Parse(entry, "Animator clips[" + std::to_string(i) + "]")
                                     : AnimationClip::Load(entry);
        if (!load.ok()) {
            // Only the first error is kept, the rest are just logged, and the remaining entries
            // still load.
            if (loadError_.empty()) loadError_ = load.error;
            std::cerr << "Animator: " << load.error << "\n";
            continue;
        }
        for (AnimationClip& clip : load.clips) {
            State state{std::move(clip), {}};
            // Show pairs targets with curves by index, so both lists must keep the same order.
            for (const ClipCurve& curve : state.clip.curves) state.targets.emplace_back(curve.path, curve.property);
            states_.push_back(std::move(state));
        }
    }
}

int Animator::Find(const std::string& name) {
    Load();
    for (std::size_t i = 0; i < states_.size(); ++i)
        if (states_[i].clip.name == name) return static_cast<int>(i);
    return -1;
}

bool Animator::HasState(const std::string& state) { return Find(state) >= 0; }

bool Animator::Play(const std::string& state, float normalizedTime) {
    const int index = Find(state);
    if (index < 0) return false;
    // Restarting the state already playing counts too, so FireEvents notices it.
    ++plays_;
    current_ = index;
    State& s = states_[static_cast<std::size_t>(index)];
    // Starting at 0.5 in a 2 second clip sets the clock to 1.
    time_ = std::clamp(normalizedTime, 0.0f, 1.0f) * s.clip.duration;
    ended_ = false;
    nextEvent_ = 0;
    // Events before the starting point are not replayed.
    while (nextEvent_ < s.clip.events.size() && s.clip.events[nextEvent_].time + Time::EPSILON < time_) ++nextEvent_;
    Show(s, static_cast<float>(time_));
    return true;
}

const std::string& Animator::currentState() const {
    static const std::string none;
    return current_ >= 0 ? states_[static_cast<std::size_t>(current_)].clip.name : none;
}

float Animator::stateTime() const { return static_cast<float>(time_); }

void Animator::OnEnable() {
    if (!defaultState.empty()) Play(defaultState);
}

void Animator::Update() { Advance(Engine::Current().time().deltaTime()); }

void Animator::Show(State& state, float time) {
    for (std::size_t i = 0; i < state.clip.curves.size(); ++i)
        state.targets[i].Set(gameObject(), state.clip.curves[i].Sample(time));
}

bool Animator::FireEvents(float time) {
    const std::uint64_t play = plays_;
    const State& s = states_[static_cast<std::size_t>(current_)];
    // The names are copied and the event index moves on before the callback runs, since the
    // callback may start another state.
    const std::string name = s.clip.name;
    while (nextEvent_ < s.clip.events.size() && s.clip.events[nextEvent_].time <= time + Time::EPSILON) {
        const std::string event = s.clip.events[nextEvent_++].name;
        if (onClipEvent) onClipEvent(name, event);
        if (plays_ != play) return false;
    }
    return true;
}

void Animator::Advance(float seconds) {
    Load();
    if (current_ < 0 || ended_) return;
    time_ += static_cast<double>(seconds) * std::max(0.0f, speed);
    State* s = &states_[static_cast<std::size_t>(current_)];
    const double length = s->clip.duration;
    // A looping clip of length 0 goes to the one-shot branch, as subtracting 0 would never finish
    // a cycle.
    if (s->clip.loop && length > 0) {
        // Each pass fires what is left of one cycle, then wraps: length 0.5 and time 1.2 take two
        // passes and leave 0.2.
        for (int cycles = 0; time_ + Time::EPSILON >= length && cycles < MAX_CYCLES_A_STEP; ++cycles) {
            if (!FireEvents(static_cast<float>(length))) return;
            time_ -= length;
            nextEvent_ = 0;
        }
        // The tolerance can wrap a cycle slightly early, leaving the clock just below 0.
        if (time_ < 0) time_ = 0;
        if (!FireEvents(static_cast<float>(time_))) return;
        Show(*s, static_cast<float>(time_));
        return;
    }
    const bool atEnd = time_ + Time::EPSILON >= length;
    if (atEnd) time_ = length;
    // Posing comes before the events, so a state started by a callback is not overwritten by the
    // old pose.
    Show(*s, static_cast<float>(time_));
    if (!FireEvents(static_cast<float>(time_))) return;
    if (atEnd) {
        // Set before the callback, because a Play inside it clears the flag and the new state must
        // stay running.
        ended_ = true;
        const std::string name = s->clip.name;
        if (onClipEnd) onClipEnd(name);
    }
}

void Animator::Reflect(Reflector& r) {
    r.Field("clips", clips);
    r.Field("speed", speed);
    r.Field("defaultState", defaultState);
}

} // namespace capy
