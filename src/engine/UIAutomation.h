#pragma once
#include <optional>
#include <string>

#include <nlohmann/json.hpp>

#include "engine/Math.h"

namespace capy {

class Component;
class Engine;
class GameObject;
class RectTransform;

// What the headless driver needs of the interface: finding buttons by the handler bound to
// them, where to touch them, typing into input fields and describing an interface object.

/// The active control (IClickable) whose click runs the action named `handler`
/// ("IngameMenu.PressedReplayBtn"): among those that can be clicked now, the one drawn on top;
/// nullptr when there is none.
Component* FindButtonByHandler(Engine& engine, const std::string& handler);

/// The centre of `rect` in screen pixels, after laying it out.
Vec2 ScreenCenterOf(RectTransform& rect);

/// Where to press for `target`: an object path (its rectangle's centre), else a
/// "Class.Handler" name (FindButtonByHandler). Empty when neither resolves.
std::optional<Vec2> ClickPointOf(Engine& engine, const std::string& target);

/// Focuses the input field at `path` (an object path, else "Class.field": the field of that
/// name of an active component registered as Class, such as "CheatMenu.inputPassword"),
/// replaces its text as if typed (refused characters are dropped, the limit applies) and ends
/// the edit, so onValueChanged and onEndEdit run.
/// Returns why it could not (no such object, no input field, not interactable), empty on success.
std::string SetInputFieldText(Engine& engine, const std::string& path, const std::string& text);

/// The interface facts of one object: its screen rectangle and anchoring, and the text,
/// image, control and hole state of its interface components (keys only for what it has).
nlohmann::json DescribeUI(GameObject& object);

} // namespace capy
