#pragma once
#include <optional>

#include <nlohmann/json.hpp>

#include "app/SimDriver.h"

namespace capy::sim {

// The level flow's sections of the headless driver's `state`; each is null while its subject
// does not exist.

/// {canControl, startTime, level}: level is the number whose asset is on the board (0 before any).
nlohmann::json GameState();
/// {isPlayingGame, isUsingItem, idItem, characterSelected}: the held capybara's index or -1.
nlohmann::json ControllerState();
/// An angle in degrees as `state` shows it: in (-180, 180].
double StateAngle(double degrees);
/// `section` (the board's or the editor's) with each of its characters' rotation in StateAngle's
/// range; anything else passes unchanged.
nlohmann::json WithStateAngles(nlohmann::json section);
/// {orthographicSize, position: [x, y, z]} of the main camera.
nlohmann::json CameraState();
/// Where `tap` and `drag` hold capybara `index`; nothing without a board or off its list.
std::optional<SimDriver::CapybaraGrip> CapybaraGripOf(int index);

} // namespace capy::sim
