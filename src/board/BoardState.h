#pragma once
#include <nlohmann/json.hpp>

namespace capy {

class Engine;
class Grid;

/// The `board` section of the headless driver's state: width, cells, stones, characters and
/// the escape count. Null when no board exists.
nlohmann::json BoardState(Engine& engine);
/// The same for one board.
nlohmann::json BoardState(const Grid& grid);

} // namespace capy
