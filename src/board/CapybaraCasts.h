#pragma once

namespace capy {

/// The shapes of the physics queries that decide where a capybara may lie, turn and go. The game
/// casts them and the level solver models them, so both read them here.
struct CapybaraCasts {
    /// Circle of the look-ahead before a run, of the marking of covered cells and of the
    /// end-cell test.
    static constexpr float CAST_RADIUS = 0.28f;
    /// Circle of the turn step's test against capybaras, cast over size × SPACE_CELL less itself.
    static constexpr float TURN_CAST_RADIUS = 0.35f;
    /// Side of the square of the turn step's test against stones, cast over size × SPACE_CELL.
    static constexpr float TURN_STONE_BOX = 0.35f;
    /// Circle at the tip of a turning body that finds the cell under it.
    static constexpr float TIP_CELL_RADIUS = 0.15f;
};

} // namespace capy
