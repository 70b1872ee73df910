/*
 * Counts idle play time and, once enough has passed on a settled board, asks the solver for a move
 * and draws it through the grid's marks. Tick drives this, passing NextMove's result to Draw and
 * recording it in `shown` only if drawing succeeded. Hide relies on that record, so it does not
 * clear marks drawn by calling Draw directly.
 */
#include "flow/LevelHint.h"

#include <cmath>

#include "board/BoardMarks.h"
#include "board/Capybara.h"
#include "board/Cell.h"
#include "board/Grid.h"
#include "board/HexGeometry.h"
#include "board/LevelSolver.h"
#include "engine/GameObject.h"
#include "engine/Transform.h"

namespace capy {

void LevelHint::Reset(Grid* grid) {
    idle = 0;
    Hide(grid);
}

void LevelHint::Hide(Grid* grid) {
    if (!shown) return;
    shown.reset();
    if (grid) grid->Marks().HideHint();
}

void LevelHint::Tick(Grid& grid, float dt, bool open, bool settled) {
    if (!open) {
        Hide(&grid);
        return;
    }
    if (shown) return;
    idle += dt;
    // Time keeps adding up while the board is unsettled, so 20 s reached mid-run shows the hint on
    // the first settled frame.
    if (idle < HINT_DELAY || !settled) return;
    // Cleared before the search, so an unsolved position is searched again after another full
    // delay, not every frame.
    idle = 0;
    if (const std::optional<Move> move = NextMove(grid); move && Draw(grid, *move)) shown = move;
}

std::optional<Move> LevelHint::NextMove(Grid& grid) {
    BoardRules* rules = grid.Rules();
    if (!rules) return std::nullopt;
    // Asked once per HINT_DELAY at most, so the search stays off the frames of play.
    const SolverResult solution = SolvePosition(*rules, grid.Position());
    if (!solution.solved || solution.moves.empty()) return std::nullopt;
    return solution.moves.front();
}

bool LevelHint::Draw(Grid& grid, const Move& move, bool hand) {
    if (move.character < 0 || move.character >= static_cast<int>(grid.characters.size())) return false;
    const Capybara& capybara = *grid.characters[static_cast<std::size_t>(move.character)];
    if (!capybara.StartCell() || !capybara.EndCell()) return false;
    const Vec2 start = capybara.StartCell()->transform().position().xy();
    const Vec2 end = capybara.EndCell()->transform().position().xy();
    if (!move.IsTurn()) {
        grid.Marks().ShowHint((start + end) * 0.5f, std::nullopt, hand);
        return true;
    }
    // A turn is dragged by the head: the hand there, the arc from it round to the new line.
    MarkArc arc;
    // With the start cell as pivot and the body's length as radius, the arc begins at the end
    // cell.
    arc.pivot = start;
    arc.radius = (end - start).Length();
    arc.fromDegrees = Mathf::Facing(start, end);
    arc.toDegrees = static_cast<float>(DirectionAngle(move.facing));
    arc.side = move.side;
    grid.Marks().ShowHint(end, arc, hand);
    return true;
}

} // namespace capy
