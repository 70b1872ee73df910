#pragma once
#include <cstdint>
#include <deque>
#include <memory>
#include <string>
#include <vector>

#include "engine/AnimationClip.h"
#include "engine/Component.h"

namespace capy {

class SkeletonAnimation;

/// One animation playing (or queued) on a track. Callers set its fields right after
/// SetAnimation or AddAnimation returns it; it stays valid while it is on its track (current,
/// queued or being mixed out), so do not keep the pointer beyond that.
class TrackEntry {
public:
    std::string name;
    bool loop = false;
    /// Speed of this entry on top of the component's timeScale.
    float timeScale = 1;
    /// Seconds over which this entry cross-fades in from the one it replaces; 0 switches at once.
    float mixDuration = 0;
    /// Queued entries: the previous entry's track time at which this one starts.
    float delay = 0;
    /// Seconds played, scaled by timeScale.
    float trackTime = 0;
    /// Seconds of the cross-fade so far.
    float mixTime = 0;
    /// A resting loop (breathing): while every track plays only such entries, unmixed, the pose
    /// is written at Time::idlePoseRate on the clock's shared ticks, so that many resting
    /// pieces change on the same frames.
    bool idle = false;

    /// Length of its animation in seconds.
    float Duration() const;
    /// Track time at which the current pass ends (the end of the cycle for a looping entry).
    float TrackComplete() const;

private:
    friend class AnimationState;
    int clipIndex_ = -1;
    float duration_ = 0;
    std::unique_ptr<TrackEntry> mixingFrom_;
};

/// The tracks of a SkeletonAnimation: what plays now and what follows. Higher tracks play over
/// lower ones for the properties their animations key.
class AnimationState {
public:
    explicit AnimationState(SkeletonAnimation& owner) : owner_(owner) {}

    /// Plays `name` on `track` now, dropping what was queued there; cross-fades from the current
    /// entry over the new entry's mixDuration (the component's defaultMix until set).
    /// An unknown name changes nothing and returns nullptr.
    TrackEntry* SetAnimation(int track, const std::string& name, bool loop);
    /// Queues `name` behind the last entry of `track`. `delay` > 0: seconds of the previous
    /// entry's track time after its start; `delay` <= 0: the mix ends `−delay` before the
    /// previous entry's pass ends (the end of its current cycle when it loops), so with no mix
    /// the new entry starts exactly there. On an empty track it starts after `delay`.
    /// An unknown name changes nothing and returns nullptr.
    TrackEntry* AddAnimation(int track, const std::string& name, bool loop, float delay);
    /// The entry playing on `track`, or nullptr.
    TrackEntry* GetCurrent(int track) const;
    /// Stops `track` (its animated properties return to rest) or every track.
    void ClearTrack(int track);
    void ClearTracks();

    /// Advances every track by `delta` seconds (already scaled by the component).
    void Update(float delta);
    /// Values of the component's targets under `rest`, track after track.
    void Apply(std::vector<float>& values, const std::vector<float>& rest) const;
    /// Whether something plays and every track plays an idle entry alone (no mix, no wait).
    bool OnlyIdle() const;
    /// Changes whenever an entry starts or a track is cleared.
    std::uint64_t version() const { return version_; }

private:
    struct Track {
        std::unique_ptr<TrackEntry> current;
        std::deque<std::unique_ptr<TrackEntry>> queue;
        float wait = 0; // an empty track waits this long before its first queued entry
    };
    std::unique_ptr<TrackEntry> Make(const std::string& name, bool loop);
    void Start(Track& track, std::unique_ptr<TrackEntry> entry);
    void Pose(const TrackEntry& entry, const std::vector<float>& below, std::vector<float>& out, int depth) const;
    Track* TrackAt(int track, bool create);

    SkeletonAnimation& owner_;
    std::vector<Track> tracks_;
    std::uint64_t version_ = 0;
};

/// Stand-in for a skeletal animation runtime: plays named clips from a skeleton data file on
/// the transforms (and Animatable properties) of the objects under its own object. Used by the
/// capybara parts head, body and tail, each with the clips "idle", "drag", "run", "collided".
///
/// The data file is a clip file (see AnimationClip) at resource path `skeletonData`, read when
/// first needed. Each property some clip keys is captured at rest when first played; properties
/// an animation does not key go back to (cross-fade to) that rest value.
class SkeletonAnimation : public Component {
public:
    std::string skeletonData;
    float timeScale = 1;
    bool loop = true;
    /// Played on track 0 when the component wakes, unless something already plays there.
    std::string startingAnimation;
    /// The mixDuration new entries start with.
    float defaultMix = 0.2f;
    /// Whatever renderer draws the parts (its drawing order is set by the game).
    Handle<Component> meshRenderer;

    SkeletonAnimation();
    ~SkeletonAnimation() override;
    std::string TypeName() const override { return "SkeletonAnimation"; }
    void Reflect(Reflector& r) override;

    /// The tracks: set and queue animations here.
    AnimationState& state() { return state_; }
    /// Name of the animation playing on `track`, or "" when none.
    std::string currentAnimationName(int track = 0) const;
    /// The clips of skeletonData (reads it when not read yet or when the path changed).
    const std::vector<AnimationClip>& clips();
    const AnimationClip* FindClip(const std::string& name);
    /// Why skeletonData could not be read; empty when it was.
    const std::string& loadError() const { return loadError_; }
    /// Uses these clips instead of skeletonData (tools and tests).
    void SetClips(std::vector<AnimationClip> clips);

    /// Reads the data and plays startingAnimation.
    void Awake() override;
    /// Advances by the frame's game time.
    void Update() override;
    /// Advances by `seconds` of game time and writes the pose (Update does this each frame).
    void Advance(float seconds);

private:
    friend class AnimationState;
    void Bind();
    int TargetIndex(const ClipCurve& curve) const;
    float FirstKey(int target) const;

    AnimationState state_;
    std::vector<AnimationClip> clips_;
    std::string loadedPath_;
    bool loaded_ = false;
    std::string loadError_;
    std::vector<ClipTarget> targets_;
    std::vector<std::vector<int>> curveTargets_; // per clip, per curve: index into targets_
    std::vector<float> rest_, values_, written_;
    bool restTaken_ = false;
    // The idle tick and state version of the last pose written.
    bool posed_ = false;
    std::int64_t posedTick_ = 0;
    std::uint64_t posedVersion_ = 0;
};

} // namespace capy
