#pragma once
#include <optional>
#include <string>
#include <vector>

#include "engine/Object.h"

namespace capy {

class Animatable;
class Component;
class GameObject;

/// How a curve moves between two keys: straight, holding the earlier key, or easing in and out.
enum class ClipInterp { Linear, Step, Smooth };

struct ClipKey {
    float time = 0, value = 0;
};

/// The values of one property of one object over time.
struct ClipCurve {
    std::string path;          // object under the animated root, names joined by '/'; "" is the root
    std::string property;      // see AnimationClip
    std::vector<ClipKey> keys; // in time order, at least one
    ClipInterp interp = ClipInterp::Linear;

    /// The value at `time`; the first key's before it, the last key's after.
    float Sample(float time) const;
};

struct ClipEvent {
    float time = 0;
    std::string name;
};

struct AnimationClipLoad;

/// Keyframed curves and named events, read from JSON:
///   {"name": "idle", "duration": 2, "loop": true,
///    "curves": [{"path": "Body", "property": "scale.y", "keys": [[0, 1], [1, 1.03], [2, 1]],
///                "interp": "smooth"}],
///    "events": [{"time": 1.0, "name": "end"}]}
/// A file may hold one clip or several as {"animations": [clip, clip...]}.
/// `duration` defaults to the last key's time; `loop` to false; `interp` is "linear" (default),
/// "step" or "smooth". Properties: "localPosition.x", "localPosition.y", "localEulerZ" (degrees),
/// "scale.x", "scale.y", "active" (on at 0.5 and above); any other name goes to the first
/// Animatable component of the object that accepts it.
class AnimationClip {
public:
    std::string name;
    float duration = 0;
    bool loop = false;
    std::vector<ClipCurve> curves;
    std::vector<ClipEvent> events; // in time order

    /// Clips from JSON text; `source` names the text in error messages.
    static AnimationClipLoad Parse(const std::string& text, const std::string& source);
    /// Clips from the resource store ("Skeletons/Capy" reads Skeletons/Capy.json).
    static AnimationClipLoad Load(const std::string& resourcePath);
};

/// Clips read, or the reason none were: the file and the field at fault.
struct AnimationClipLoad {
    std::vector<AnimationClip> clips;
    std::string error;
    bool ok() const { return error.empty(); }
};

/// One curve's destination on a live object tree: the object at a path under a root and one of
/// its properties. Looks the object up again when it was destroyed or first used.
class ClipTarget {
public:
    ClipTarget(std::string path, std::string property);

    /// The curve's path and property it was made for.
    const std::string& path() const { return path_; }
    const std::string& property() const { return property_; }
    /// Writes `value` under `root`; false when the object or the property is missing.
    bool Set(GameObject& root, float value);
    /// The current value, when readable.
    std::optional<float> Get(GameObject& root);
    /// Whether the value is an on/off switch rather than a number to blend.
    bool IsSwitch() const { return kind_ == Kind::Active; }

private:
    enum class Kind { PositionX, PositionY, EulerZ, ScaleX, ScaleY, Active, Component };
    GameObject* Resolve(GameObject& root);
    Animatable* FindAnimatable(GameObject& object, bool forWrite, float value);

    std::string path_, property_;
    Kind kind_;
    const GameObject* root_ = nullptr;
    Handle<GameObject> object_;
    Handle<Component> component_; // the Animatable that took the property
};

} // namespace capy
