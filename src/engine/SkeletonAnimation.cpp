/*
 * Plays keyed clips on layered tracks and writes the resulting property values to the targets.
 * Advance first makes sure the clips are read, then moves track times, fades and queues forward,
 * and builds a pose by laying each track over the captured rest values. Binding gives each
 * distinct path and property one slot, and the rest, value and written arrays share that
 * numbering. Reading new clips rebinds and clears the tracks, so clips() has to run before a track
 * or entry is taken.
 */
#include "engine/SkeletonAnimation.h"

#include "engine/Reflect.h"

#include <algorithm>
#include <cmath>
#include <iostream>

#include "engine/Engine.h"

namespace capy {

namespace {
constexpr int MAX_TRACKS = 16;
constexpr int MAX_MIX_CHAIN = 4; // entries still fading out behind the current one
// Track times are float: the slack is compared in float.
constexpr float TIME_EPSILON = static_cast<float>(Time::EPSILON);
} // namespace

float TrackEntry::Duration() const { return duration_; }

// With a 2 s loop at track time 5 this gives 2 * (floor(2.5) + 1) = 6. A time exactly on a
// boundary, such as 4, counts as the start of the next pass and also gives 6. A one-shot that has
// already run out reports its present time, so whatever is timed from it never lands in the past.
float TrackEntry::TrackComplete() const {
    const float d = duration_;
    if (d > 0) {
        if (loop) return d * (std::floor((trackTime + TIME_EPSILON) / d) + 1);
        if (trackTime < d) return d;
    }
    return trackTime;
}

// Growing the vector can move the Track structs, so a Track pointer must not be kept across a call
// that creates. Entries live behind unique_ptr and keep their address.
AnimationState::Track* AnimationState::TrackAt(int track, bool create) {
    if (track < 0 || track >= MAX_TRACKS) return nullptr;
    if (static_cast<std::size_t>(track) >= tracks_.size()) {
        if (!create) return nullptr;
        tracks_.resize(static_cast<std::size_t>(track) + 1);
    }
    return &tracks_[static_cast<std::size_t>(track)];
}

// The first clip with a matching name wins. The entry stores an index into the clip list, which is
// why the tracks are cleared whenever that list is replaced.
std::unique_ptr<TrackEntry> AnimationState::Make(const std::string& name, bool loop) {
    const auto& clips = owner_.clips();
    for (std::size_t i = 0; i < clips.size(); ++i) {
        if (clips[i].name != name) continue;
        auto e = std::make_unique<TrackEntry>();
        e->name = name;
        e->loop = loop;
        e->mixDuration = std::max(0.0f, owner_.defaultMix);
        e->clipIndex_ = static_cast<int>(i);
        e->duration_ = clips[i].duration;
        return e;
    }
    return nullptr;
}

// The old current entry becomes the tail the new one fades from, bringing its own unfinished fades
// along. An empty track leaves that tail null, so the entry starts at full strength.
void AnimationState::Start(Track& track, std::unique_ptr<TrackEntry> entry) {
    ++version_;
    entry->mixingFrom_ = std::move(track.current);
    // Rapid switches would chain fades without end; the oldest ones are not visible anyway.
    TrackEntry* e = entry.get();
    // The new entry and at most three behind it survive; resetting the link at depth 3 frees
    // everything older, since each entry owns the one it fades from.
    for (int depth = 0; e && e->mixingFrom_; ++depth, e = e->mixingFrom_.get())
        if (depth + 1 >= MAX_MIX_CHAIN) e->mixingFrom_.reset();
    track.current = std::move(entry);
}

TrackEntry* AnimationState::SetAnimation(int trackIndex, const std::string& name, bool loop) {
    owner_.clips(); // (re)reading the data clears the tracks: before taking one
    Track* track = TrackAt(trackIndex, true);
    if (!track) return nullptr;
    auto entry = Make(name, loop);
    if (!entry) return nullptr;
    TrackEntry* raw = entry.get();
    // The queue is dropped only once the name is known to exist, so a failed call leaves playback
    // as it was.
    track->queue.clear();
    track->wait = 0;
    Start(*track, std::move(entry));
    return raw;
}

TrackEntry* AnimationState::AddAnimation(int trackIndex, const std::string& name, bool loop, float delay) {
    owner_.clips(); // (re)reading the data clears the tracks: before taking one
    Track* track = TrackAt(trackIndex, true);
    if (!track) return nullptr;
    auto entry = Make(name, loop);
    if (!entry) return nullptr;
    TrackEntry* raw = entry.get();
    const TrackEntry* last = !track->queue.empty() ? track->queue.back().get() : track->current.get();
    if (!last) {
        if (track->queue.empty()) track->wait = 0;
        entry->delay = std::max(0.0f, delay);
    } else {
        // A 2 s one-shot followed with mix 0.2 and delay 0 gets 2 - 0.2 = 1.8, so the fade ends as
        // the clip does. The mix length is read here, so changing mixDuration on the returned
        // entry later doesn't move the start.
        if (delay <= 0) delay = std::max(0.0f, last->TrackComplete() - entry->mixDuration + delay);
        entry->delay = delay;
    }
    track->queue.push_back(std::move(entry));
    return raw;
}

TrackEntry* AnimationState::GetCurrent(int track) const {
    if (track < 0 || static_cast<std::size_t>(track) >= tracks_.size()) return nullptr;
    return tracks_[static_cast<std::size_t>(track)].current.get();
}

void AnimationState::ClearTrack(int trackIndex) {
    ++version_;
    if (Track* track = TrackAt(trackIndex, false)) *track = Track{};
}

void AnimationState::ClearTracks() {
    ++version_;
    tracks_.clear();
}

bool AnimationState::OnlyIdle() const {
    bool any = false;
    for (const Track& track : tracks_) {
        if (!track.current) {
            // A queued entry counts down outside the idle state, so a waiting track rules it out;
            // a wholly empty one is ignored.
            if (!track.queue.empty()) return false;
            continue;
        }
        if (!track.current->idle || track.current->mixingFrom_) return false;
        any = true;
    }
    return any;
}

void AnimationState::Update(float delta) {
    for (Track& track : tracks_) {
        if (!track.current) {
            if (track.queue.empty()) continue;
            track.wait += delta;
            if (track.wait + TIME_EPSILON < track.queue.front()->delay) continue;
            auto next = std::move(track.queue.front());
            track.queue.pop_front();
            track.wait = 0;
            Start(track, std::move(next));
            continue;
        }
        TrackEntry& current = *track.current;
        // Walks from the current entry back through the fades. Outgoing clips keep moving at their
        // own timeScale, while fade time ignores timeScale. A finished fade frees everything
        // behind it, and the break is needed because the loop step would otherwise follow the link
        // just cleared.
        for (TrackEntry* e = &current; e->mixingFrom_; e = e->mixingFrom_.get()) {
            TrackEntry& from = *e->mixingFrom_;
            from.trackTime += delta * from.timeScale;
            e->mixTime += delta;
            if (e->mixTime + TIME_EPSILON >= e->mixDuration) {
                e->mixingFrom_.reset();
                break;
            }
        }
        current.trackTime += delta * current.timeScale;
        if (track.queue.empty() || current.trackTime + TIME_EPSILON < track.queue.front()->delay) continue;
        // The time past the switch point belongs to the next entry already.
        const float excess = std::max(0.0f, current.trackTime - track.queue.front()->delay);
        // Converts track time back to seconds before handing it on: an overshoot of 0.05 at
        // timeScale 2 is 0.025 s, which the next entry then scales by its own speed.
        const float seconds = current.timeScale > 0 ? excess / current.timeScale : 0;
        auto next = std::move(track.queue.front());
        track.queue.pop_front();
        next->trackTime = seconds * next->timeScale;
        next->mixTime = seconds;
        Start(track, std::move(next));
        // Ends the fade at once when the mix is zero or the overshoot already covers it. Otherwise
        // the outgoing entry would stay linked until the next update.
        if (track.current->mixTime + TIME_EPSILON >= track.current->mixDuration) track.current->mixingFrom_.reset();
    }
}

// Starts from the values below, so properties this clip doesn't key show the lower tracks or rest.
void AnimationState::Pose(const TrackEntry& entry, const std::vector<float>& below, std::vector<float>& out,
                          int depth) const {
    out = below;
    const auto& clips = owner_.clips_;
    if (entry.clipIndex_ < 0 || static_cast<std::size_t>(entry.clipIndex_) >= clips.size()) return;
    const AnimationClip& clip = clips[static_cast<std::size_t>(entry.clipIndex_)];
    const auto& targets = owner_.curveTargets_[static_cast<std::size_t>(entry.clipIndex_)];
    const float d = clip.duration;
    float t = entry.trackTime;
    // Loops wrap around; one-shots hold their last frame.
    if (d > 0) t = entry.loop ? std::fmod(t, d) : std::min(t, d);
    for (std::size_t i = 0; i < clip.curves.size(); ++i)
        out[static_cast<std::size_t>(targets[i])] = clip.curves[i].Sample(t);
    if (!entry.mixingFrom_ || entry.mixDuration <= 0 || depth >= MAX_MIX_CHAIN) return;
    std::vector<float> from;
    // The outgoing entry is posed over the same lower values, so a property keyed by only one of
    // the two clips fades to or from what lies beneath. At mixTime 0.05 of 0.2 alpha is 0.25, and
    // 10 fading to 20 gives 12.5.
    Pose(*entry.mixingFrom_, below, from, depth + 1);
    const float alpha = std::clamp(entry.mixTime / entry.mixDuration, 0.0f, 1.0f);
    for (std::size_t i = 0; i < out.size(); ++i) {
        // Switches take the incoming value at once; numbers cross-fade.
        if (!owner_.targets_[i].IsSwitch()) out[i] = from[i] + (out[i] - from[i]) * alpha;
    }
}

// Each track's result becomes the base for the next, which is what lets higher tracks win.
void AnimationState::Apply(std::vector<float>& values, const std::vector<float>& rest) const {
    values = rest;
    std::vector<float> next;
    for (const Track& track : tracks_) {
        if (!track.current) continue;
        Pose(*track.current, values, next, 0);
        values.swap(next);
    }
}

SkeletonAnimation::SkeletonAnimation() : state_(*this) {}

SkeletonAnimation::~SkeletonAnimation() = default;

std::string SkeletonAnimation::currentAnimationName(int track) const {
    const TrackEntry* e = state_.GetCurrent(track);
    return e ? e->name : std::string();
}

const std::vector<AnimationClip>& SkeletonAnimation::clips() {
    if (loaded_ && loadedPath_ == skeletonData) return clips_;
    // Marked as read before the attempt, so a failed load leaves an empty clip list and isn't
    // retried every frame, only when the path changes.
    loaded_ = true;
    loadedPath_ = skeletonData;
    clips_.clear();
    loadError_.clear();
    if (!skeletonData.empty()) {
        AnimationClipLoad load = AnimationClip::Load(skeletonData);
        if (load.ok()) {
            clips_ = std::move(load.clips);
        } else {
            loadError_ = load.error;
            std::cerr << "SkeletonAnimation: " << loadError_ << "\n";
        }
    }
    Bind();
    return clips_;
}

const AnimationClip* SkeletonAnimation::FindClip(const std::string& name) {
    for (const AnimationClip& c : clips())
        if (c.name == name) return &c;
    return nullptr;
}

void SkeletonAnimation::SetClips(std::vector<AnimationClip> clips) {
    clips_ = std::move(clips);
    loaded_ = true;
    // Recording the current path makes clips() accept these clips; changing skeletonData
    // afterwards replaces them.
    loadedPath_ = skeletonData;
    loadError_.clear();
    Bind();
}

int SkeletonAnimation::TargetIndex(const ClipCurve& curve) const {
    for (std::size_t i = 0; i < targets_.size(); ++i)
        if (targets_[i].path() == curve.path && targets_[i].property() == curve.property) return static_cast<int>(i);
    return -1;
}

// Curves from different clips that drive the same path and property share one slot, which is what
// lets those clips cross-fade and stack. The captured rest is dropped too, as slot numbers may
// have changed.
void SkeletonAnimation::Bind() {
    // New clips: what played refers to the old ones.
    state_.ClearTracks();
    targets_.clear();
    curveTargets_.clear();
    for (const AnimationClip& clip : clips_) {
        std::vector<int> indices;
        for (const ClipCurve& curve : clip.curves) {
            int index = TargetIndex(curve);
            if (index < 0) {
                index = static_cast<int>(targets_.size());
                targets_.emplace_back(curve.path, curve.property);
            }
            indices.push_back(index);
        }
        curveTargets_.push_back(std::move(indices));
    }
    rest_.clear();
    written_.clear();
    restTaken_ = false;
}

float SkeletonAnimation::FirstKey(int target) const {
    // Unreadable properties rest at the first key any clip gives them.
    for (std::size_t c = 0; c < clips_.size(); ++c)
        for (std::size_t k = 0; k < clips_[c].curves.size(); ++k)
            if (curveTargets_[c][k] == target) return clips_[c].curves[k].keys.front().value;
    return 0;
}

void SkeletonAnimation::Awake() {
    // Reading first matters: a load clears the tracks, and would wipe an animation started before
    // it.
    clips();
    if (!startingAnimation.empty() && !state_.GetCurrent(0)) state_.SetAnimation(0, startingAnimation, loop);
}

void SkeletonAnimation::Update() { Advance(Engine::Current().time().deltaTime()); }

void SkeletonAnimation::Advance(float seconds) {
    clips();
    // A negative timeScale counts as 0, which freezes playback instead of reversing it.
    state_.Update(seconds * std::max(0.0f, timeScale));
    if (targets_.empty()) return;
    // Rest has to be captured before the first pose is written, or it would pick up animated
    // values.
    if (!restTaken_) {
        restTaken_ = true;
        rest_.assign(targets_.size(), 0);
        for (std::size_t i = 0; i < targets_.size(); ++i) {
            auto v = targets_[i].Get(gameObject());
            rest_[i] = v ? *v : FirstKey(static_cast<int>(i));
        }
    }
    const Time& clock = Engine::Current().time();
    if (clock.idlePoseRate > 0 && state_.OnlyIdle()) {
        // A hair of slack puts the ticks on exact frames whatever the rounding of the clock.
        const auto tick = static_cast<std::int64_t>(std::floor(clock.time() * clock.idlePoseRate + 1e-4));
        // Track times have already advanced, so skipping only delays the write. At a rate of 10,
        // times 1.26 and 1.29 both fall in tick 12 and the second is skipped, unless the version
        // shows that an entry started or a track was cleared.
        if (posed_ && tick == posedTick_ && state_.version() == posedVersion_) return;
        posedTick_ = tick;
    }
    posed_ = true;
    posedVersion_ = state_.version();
    state_.Apply(values_, rest_);
    // NaN compares unequal to everything, so each slot is written the first time after binding.
    written_.resize(targets_.size(), std::nanf(""));
    for (std::size_t i = 0; i < targets_.size(); ++i) {
        // Only changes are written, so a value set from elsewhere stands while the pose holds still.
        if (values_[i] == written_[i]) continue;
        written_[i] = values_[i];
        targets_[i].Set(gameObject(), values_[i]);
    }
}

// Only settings are listed; tracks, bindings and rest values are rebuilt at run time.
void SkeletonAnimation::Reflect(Reflector& r) {
    r.Field("skeletonData", skeletonData);
    r.Field("timeScale", timeScale);
    r.Field("loop", loop);
    r.Field("startingAnimation", startingAnimation);
    r.Field("defaultMix", defaultMix);
    r.Field("meshRenderer", meshRenderer, Reflector::eOptional);
}

} // namespace capy
