#pragma once

namespace capy {

/// The physics layers the board's templates put their colliders on, and the masks the board's
/// queries use. The level controller hands over the game manager's authored masks before each
/// build; a board built without it queries the templates' layers.
struct BoardLayers {
    static constexpr int LAYER_CELL = 8;
    static constexpr int LAYER_CHARACTER = 9;
    static constexpr int LAYER_STONE = 10;

    int layerCell = 1 << LAYER_CELL;
    int layerCharacter = 1 << LAYER_CHARACTER;
    int layerStone = 1 << LAYER_STONE;
};

} // namespace capy
