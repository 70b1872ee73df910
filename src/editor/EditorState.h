#pragma once
#include <nlohmann/json.hpp>

namespace capy {

class Engine;
class LevelDesign;

/// The editor as the headless driver's `state` shows it: width, height, isCenterHighest,
/// eTypeElement (its name), cells, characters (with the key and lock pictures they would show),
/// stones, current {character, stone, cell, startCell, endCell}, buttons {create, place,
/// remove}, isSelectingLinked and the message on screen.
nlohmann::json EditorState(const LevelDesign& design);
/// The same for the editor of the running scene; null without one.
nlohmann::json EditorState(Engine& engine);

} // namespace capy
