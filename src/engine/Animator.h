#pragma once
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "engine/AnimationClip.h"
#include "engine/Component.h"

namespace capy {

/// Stand-in for animator states: named states, one clip each, played on the objects under this
/// component's object (the screen fade's "FadeIn"/"FadeOut" on the cover's alpha, the tutorial
/// hands' "TutorialTap"/"TutorialDrag"). A state is named after its clip.
///
/// Each entry of `clips` is a resource path of a clip file or the clip JSON itself (text that
/// starts with '{'); see AnimationClip for the format. They are read when first needed.
class Animator : public Component {
public:
    std::vector<std::string> clips;
    /// Playback speed; 0 holds the pose.
    float speed = 1;
    /// Played from its start each time the component is enabled, when set.
    std::string defaultState;

    /// Called once when a non-looping state's clip reaches its end, with the state's name.
    std::function<void(const std::string& state)> onClipEnd;
    /// Called as play passes each event of the clip (every cycle of a looping one).
    std::function<void(const std::string& state, const std::string& event)> onClipEvent;

    std::string TypeName() const override { return "Animator"; }
    void Reflect(Reflector& r) override;

    /// Plays `state` from `normalizedTime` (0 start, 1 end) and shows its pose at once.
    /// An unknown state changes nothing and returns false.
    bool Play(const std::string& state, float normalizedTime = 0);
    /// The state playing, or "" before any.
    const std::string& currentState() const;
    /// Seconds into the current state's clip.
    float stateTime() const;
    bool HasState(const std::string& state);
    /// Why some entry of `clips` could not be read; empty when all were.
    const std::string& loadError() const { return loadError_; }

    /// Plays defaultState from its start, when set.
    void OnEnable() override;
    /// Advances by the frame's game time.
    void Update() override;
    /// Advances by `seconds` of game time (Update does this each frame).
    void Advance(float seconds);

private:
    struct State {
        AnimationClip clip;
        std::vector<ClipTarget> targets; // one per curve
    };
    void Load();
    int Find(const std::string& name);
    void Show(State& state, float time);
    /// Fires the events up to `time` in the current cycle; false when a callback changed the state.
    bool FireEvents(float time);

    std::vector<State> states_;
    std::vector<std::string> loadedFrom_;
    bool loaded_ = false;
    std::string loadError_;
    int current_ = -1;
    double time_ = 0; // since the start of the current cycle
    std::size_t nextEvent_ = 0;
    bool ended_ = false;
    std::uint64_t plays_ = 0; // bumped by Play, so callbacks that switch state stop the old one
};

} // namespace capy
