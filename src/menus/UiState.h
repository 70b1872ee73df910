#pragma once
#include <nlohmann/json.hpp>

namespace capy {

// Sections of the headless driver's `state` answer for the screens. Each reads the current
// engine; a section whose subject does not exist is null.

/// {active, time, timeTxt, levelTxt, isFreeze, isCountDown, canControlUI, content,
///  boosters: {Freeze: {locked, amountTxt, addIcon}, Shuffle: ..., Rocket: ...}}. A booster's
///  parts are read as they show while the HUD is up; amountTxt is "" while its badge is hidden.
nlohmann::json HudState();
/// {ClassName: {active, texts: {fieldName: text}}} for every screen that exists.
nlohmann::json ScreensState();
/// {active, content, anim} of the HUD's tutorial overlay.
nlohmann::json TutorialState();
/// {active} of the screen fade.
nlohmann::json FadeState();

} // namespace capy
