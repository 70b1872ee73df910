#pragma once
#include <optional>

#include "board/Move.h"

namespace capy {

class Grid;

/// Help for a stuck player: after HINT_DELAY seconds of play without an escape, and again after
/// each further HINT_DELAY, the first move of a shortest solution from where the board stands is
/// shown on it (the hand on that capybara, the arc of a turn and its way round); the next touch
/// takes it away. The seconds count only while the player could act on the board.
class LevelHint {
public:
    static constexpr float HINT_DELAY = 20;

    /// Seconds of play counted towards the next hint.
    float idle = 0;
    /// The move on show, if any.
    std::optional<Move> shown;

    /// A new board, or none: the count from zero, nothing on show.
    void Reset(Grid* grid);
    /// A capybara escaped: the count starts again.
    void OnEscape() { idle = 0; }
    /// A touch: the hint goes.
    void Hide(Grid* grid);
    /// One frame of `dt` seconds. `open`: the player could act on the board now (level in play,
    /// nothing over it, no booster armed, hints switched on); `settled`: nothing held or running,
    /// so the board stands where the solver will look. A hint is solved for only when due.
    void Tick(Grid& grid, float dt, bool open, bool settled);

    /// Draws `move` on the board: the hand on its capybara (unless `hand` is false) and, for a
    /// turn, the arc from its head round to the new line. False when the move names no capybara
    /// lying on the board.
    static bool Draw(Grid& grid, const Move& move, bool hand = true);
    /// The first move of a shortest solution from where the board stands, if there is one.
    static std::optional<Move> NextMove(Grid& grid);
};

} // namespace capy
