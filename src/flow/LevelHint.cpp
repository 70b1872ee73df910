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
    if (idle < HINT_DELAY || !settled) return;
    idle = 0;
    BoardRules* rules = grid.Rules();
    if (!rules) return;
    // Once per HINT_DELAY at most, so the search stays off the frames of play.
    const SolverResult solution = SolvePosition(*rules, grid.Position());
    if (solution.solved && !solution.moves.empty()) Show(grid, solution.moves.front());
}

void LevelHint::Show(Grid& grid, const Move& move) {
    if (move.character < 0 || move.character >= static_cast<int>(grid.characters.size())) return;
    const Capybara& capybara = *grid.characters[static_cast<std::size_t>(move.character)];
    if (!capybara.StartCell() || !capybara.EndCell()) return;
    const Vec2 start = capybara.StartCell()->transform().position().xy();
    const Vec2 end = capybara.EndCell()->transform().position().xy();
    shown = move;
    if (!move.IsTurn()) {
        grid.Marks().ShowHint((start + end) * 0.5f, std::nullopt);
        return;
    }
    // A turn is dragged by the head: the hand there, the arc from it round to the new line.
    MarkArc arc;
    arc.pivot = start;
    arc.radius = (end - start).Length();
    arc.fromDegrees = Mathf::Facing(start, end);
    arc.toDegrees = static_cast<float>(DirectionAngle(move.facing));
    arc.side = move.side;
    grid.Marks().ShowHint(end, arc);
}

} // namespace capy
