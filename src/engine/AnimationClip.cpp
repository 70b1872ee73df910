/*
 * Turns clip JSON into curves and events, samples a curve at a given time, and writes or reads one
 * property on a live object tree. Load passes its text to Parse, and ReadClip and ReadCurve check
 * what sampling relies on: at least one key per curve, in time order. ClipTarget sorts its
 * property name into a kind once, then looks up its object and component on use and remembers them
 * between calls.
 */
#include "engine/AnimationClip.h"

#include <nlohmann/json.hpp>

#include <algorithm>

#include "engine/Animatable.h"
#include "engine/Ease.h"
#include "engine/GameObject.h"
#include "engine/JsonValue.h"
#include "engine/ResourcePaths.h"

namespace capy {

using nlohmann::json;

float ClipCurve::Sample(float time) const {
    if (keys.empty()) return 0;
    if (time <= keys.front().time) return keys.front().value;
    if (time >= keys.back().time) return keys.back().value;
    // The checks above leave a time between the first and last key, so the key found here has one
    // before it. Keys [0, 1] and [2, 3] at time 0.5 give f = 0.25 and, when linear, the value 1.5.
    // Where inner keys share a time, the last of them becomes `a` at that time, which makes a
    // clean jump.
    const auto next =
        std::upper_bound(keys.begin(), keys.end(), time, [](float t, const ClipKey& k) { return t < k.time; });
    const ClipKey& b = *next;
    const ClipKey& a = *(next - 1);
    if (interp == ClipInterp::Step) return a.value;
    const float span = b.time - a.time;
    float f = span > 0 ? (time - a.time) / span : 1.0f;
    // Only the fraction is eased, so the curve still meets each key's own value at its time.
    if (interp == ClipInterp::Smooth) f = ApplyEase(Ease::InOutSine, f);
    return a.value + (b.value - a.value) * f;
}

namespace {

bool IsNumber(const json& j) { return j.is_number(); }

// Each reader returns an error text naming the field, empty when the value was good.
std::string ReadCurve(const json& j, const std::string& where, ClipCurve& curve) {
    if (!j.is_object()) return where + ": a curve must be an object";
    if (j.contains("path")) {
        if (!j["path"].is_string()) return where + ".path: must be a text";
        curve.path = j["path"].get<std::string>();
    }
    if (!j.contains("property") || !j["property"].is_string() || j["property"].get<std::string>().empty())
        return where + ".property: missing";
    curve.property = j["property"].get<std::string>();
    if (j.contains("interp")) {
        // A value that is not text becomes "" and so ends in the same error as an unknown word.
        const std::string interp = j["interp"].is_string() ? j["interp"].get<std::string>() : "";
        if (interp == "linear") curve.interp = ClipInterp::Linear;
        else if (interp == "step") curve.interp = ClipInterp::Step;
        else if (interp == "smooth") curve.interp = ClipInterp::Smooth;
        else return where + ".interp: must be \"linear\", \"step\" or \"smooth\"";
    }
    if (!j.contains("keys") || !j["keys"].is_array() || j["keys"].empty())
        return where + ".keys: needs at least one [time, value]";
    const json& keys = j["keys"];
    for (std::size_t i = 0; i < keys.size(); ++i) {
        const json& k = keys[i];
        const std::string at = where + ".keys[" + std::to_string(i) + "]";
        if (!k.is_array() || k.size() != 2 || !IsNumber(k[0]) || !IsNumber(k[1])) return at + ": must be [time, value]";
        const ClipKey key{k[0].get<float>(), k[1].get<float>()};
        if (key.time < 0) return at + ": time must not be negative";
        // Equal times pass, which lets a curve jump; only going backwards is refused, because the
        // binary search in Sample needs sorted keys.
        if (!curve.keys.empty() && key.time < curve.keys.back().time) return at + ": keys must be in time order";
        curve.keys.push_back(key);
    }
    return {};
}

// Stops at the first fault, which can leave `clip` half filled; Parse does not hand such a clip
// on.
std::string ReadClip(const json& j, const std::string& where, AnimationClip& clip) {
    if (!j.is_object()) return where + ": a clip must be an object";
    if (!j.contains("name") || !j["name"].is_string() || j["name"].get<std::string>().empty())
        return where + ".name: missing";
    clip.name = j["name"].get<std::string>();
    if (j.contains("loop")) {
        if (!j["loop"].is_boolean()) return where + ".loop: must be true or false";
        clip.loop = j["loop"].get<bool>();
    }
    if (j.contains("curves")) {
        if (!j["curves"].is_array()) return where + ".curves: must be a list";
        for (std::size_t i = 0; i < j["curves"].size(); ++i) {
            ClipCurve curve;
            if (auto e = ReadCurve(j["curves"][i], where + ".curves[" + std::to_string(i) + "]", curve); !e.empty())
                return e;
            clip.curves.push_back(std::move(curve));
        }
    }
    if (j.contains("events")) {
        if (!j["events"].is_array()) return where + ".events: must be a list";
        for (std::size_t i = 0; i < j["events"].size(); ++i) {
            const json& e = j["events"][i];
            const std::string at = where + ".events[" + std::to_string(i) + "]";
            if (!e.is_object() || !e.contains("time") || !IsNumber(e["time"]) || !e.contains("name") ||
                !e["name"].is_string())
                return at + ": must be {\"time\": seconds, \"name\": text}";
            clip.events.push_back({e["time"].get<float>(), e["name"].get<std::string>()});
        }
        // Events may be listed in any order, unlike keys. Animator walks them with an index that
        // only moves forward within a cycle, so they are sorted here; the stable sort keeps events
        // of equal time in file order.
        std::stable_sort(clip.events.begin(), clip.events.end(), [](auto& a, auto& b) { return a.time < b.time; });
    }
    // ReadCurve refused empty key lists, so back() has a key to return. A last key at 2 and an
    // event at 2.5 give a default duration of 2.5.
    float last = 0;
    for (const ClipCurve& c : clip.curves) last = std::max(last, c.keys.back().time);
    for (const ClipEvent& e : clip.events) last = std::max(last, e.time);
    clip.duration = last;
    // A given duration replaces the derived one even when it is shorter: with the last key at 2
    // and a duration of 1.5, the clip lasts 1.5 seconds.
    if (j.contains("duration")) {
        if (!IsNumber(j["duration"]) || j["duration"].get<float>() < 0)
            return where + ".duration: must be a number of seconds";
        clip.duration = j["duration"].get<float>();
    }
    return {};
}

} // namespace

// One faulty clip in a list discards the clips read before it, so a caller never gets part of a
// file. An empty "animations" list yields no clips and no error.
AnimationClipLoad AnimationClip::Parse(const std::string& text, const std::string& source) {
    AnimationClipLoad out;
    std::string why;
    const std::optional<json> parsed = JsonValue::Parse(source, text, why, false);
    if (!parsed) {
        out.error = why;
        return out;
    }
    const json& j = *parsed;
    if (j.is_object() && j.contains("animations")) {
        if (!j["animations"].is_array()) {
            out.error = source + ": animations: must be a list";
            return out;
        }
        for (std::size_t i = 0; i < j["animations"].size(); ++i) {
            AnimationClip clip;
            out.error = ReadClip(j["animations"][i], source + ": animations[" + std::to_string(i) + "]", clip);
            if (!out.ok()) {
                out.clips.clear();
                return out;
            }
            out.clips.push_back(std::move(clip));
        }
        return out;
    }
    // Anything without "animations" is read as a single clip, so a bare list or number is reported
    // by ReadClip as not being an object.
    AnimationClip clip;
    out.error = ReadClip(j, source + ": clip", clip);
    if (out.ok()) out.clips.push_back(std::move(clip));
    return out;
}

AnimationClipLoad AnimationClip::Load(const std::string& resourcePath) {
    auto text = ResourcePaths::ReadText(resourcePath, ".json");
    if (!text) return {{}, resourcePath + ".json: not found in the resource store"};
    return Parse(*text, resourcePath + ".json");
}

// Sorting the name once lets Set and Get switch on a kind instead of comparing text at each call.
// A name not listed here, even a misspelt one, becomes Component and shows up as missing only when
// no component accepts it.
ClipTarget::ClipTarget(std::string path, std::string property)
    : path_(std::move(path)), property_(std::move(property)) {
    if (property_ == "localPosition.x") kind_ = Kind::PositionX;
    else if (property_ == "localPosition.y") kind_ = Kind::PositionY;
    else if (property_ == "localEulerZ") kind_ = Kind::EulerZ;
    else if (property_ == "scale.x") kind_ = Kind::ScaleX;
    else if (property_ == "scale.y") kind_ = Kind::ScaleY;
    else if (property_ == "active") kind_ = Kind::Active;
    else kind_ = Kind::Component;
}

// Reuses the object found last time while the root is the same and the object is neither gone nor
// about to be destroyed. A reused object is not checked against the path again, so renaming it
// does not redirect the curve.
GameObject* ClipTarget::Resolve(GameObject& root) {
    if (root_ == &root) {
        if (GameObject* go = object_.get(); go && !go->IsPendingDestroy()) return go;
    }
    root_ = &root;
    // The remembered component belongs to the earlier lookup and must not outlive it.
    component_.reset();
    Transform* t = path_.empty() ? &root.transform() : root.transform().Find(path_);
    // A failed search leaves the handle empty, so the next call searches again and finds an object
    // created in the meantime.
    object_ = t ? &t->gameObject() : nullptr;
    return object_.get();
}

// Returns the component that handles property_, remembering it for later calls. A remembered one
// is returned without being asked or written to again, as long as it is alive and still on this
// object.
Animatable* ClipTarget::FindAnimatable(GameObject& object, bool forWrite, float value) {
    if (Component* c = component_.get(); c && !c->IsPendingDestroy() && &c->gameObject() == &object)
        return dynamic_cast<Animatable*>(c);
    component_.reset();
    for (auto& c : object.components()) {
        if (c->IsPendingDestroy()) continue;
        auto* a = dynamic_cast<Animatable*>(c.get());
        if (!a) continue;
        // When writing, the question is itself the write: the first component that returns true
        // has already taken the value. When reading, a component qualifies only if it can report a
        // current value.
        if (forWrite ? a->SetAnimatedFloat(property_, value) : a->GetAnimatedFloat(property_).has_value()) {
            component_ = c.get();
            return a;
        }
    }
    return nullptr;
}

bool ClipTarget::Set(GameObject& root, float value) {
    GameObject* go = Resolve(root);
    if (!go) return false;
    Transform& t = go->transform();
    switch (kind_) {
    // Each case changes one axis and reads the others back from the transform, so separate x and y
    // curves on one object do not undo each other.
    case Kind::PositionX: t.SetLocalPosition({value, t.localPosition().y, t.localPosition().z}); return true;
    case Kind::PositionY: t.SetLocalPosition({t.localPosition().x, value, t.localPosition().z}); return true;
    case Kind::EulerZ: t.SetLocalEulerZ(value); return true;
    case Kind::ScaleX: t.SetLocalScale({value, t.localScale().y, t.localScale().z}); return true;
    case Kind::ScaleY: t.SetLocalScale({t.localScale().x, value, t.localScale().z}); return true;
    case Kind::Active: go->SetActive(value >= 0.5f); return true;
    case Kind::Component: {
        // Must be read before FindAnimatable, which fills component_. A component known beforehand
        // comes back unwritten and needs the explicit write below.
        const bool known = component_.get() != nullptr;
        Animatable* a = FindAnimatable(*go, true, value);
        // A freshly found component already took the value while being asked.
        return a && (!known || a->SetAnimatedFloat(property_, value));
    }
    }
    return false;
}

std::optional<float> ClipTarget::Get(GameObject& root) {
    GameObject* go = Resolve(root);
    if (!go) return std::nullopt;
    const Transform& t = go->transform();
    switch (kind_) {
    case Kind::PositionX: return t.localPosition().x;
    case Kind::PositionY: return t.localPosition().y;
    case Kind::EulerZ: return t.localEulerZ();
    case Kind::ScaleX: return t.localScale().x;
    case Kind::ScaleY: return t.localScale().y;
    // 1 and 0 lie on either side of the 0.5 threshold in Set, so writing the result back leaves
    // the object as it was.
    case Kind::Active: return go->activeSelf() ? 1.0f : 0.0f;
    case Kind::Component:
        // Passing false keeps the search from writing anything, and the 0 goes unused.
        if (Animatable* a = FindAnimatable(*go, false, 0)) return a->GetAnimatedFloat(property_);
        return std::nullopt;
    }
    return std::nullopt;
}

} // namespace capy
