/*
 * Turns a live board into one JSON object by reading the grid, its cells, stones, capybaras and
 * marks without changing them. A cell names its capybara by index into grid.characters, and the
 * characters array is written in that same order, so a reader can join the two. The engine
 * overload finds the Grid and passes it to the other one.
 */
#include "board/BoardState.h"

#include "board/BoardMarks.h"
#include "board/Capybara.h"
#include "board/Cell.h"
#include "board/Grid.h"
#include "board/Stone.h"
#include "engine/Engine.h"

namespace capy {

namespace {

nlohmann::json Point(Vec3 p) { return nlohmann::json::array({p.x, p.y}); }

// Compares addresses, so the result is the place in the list; -1 stands both for null and for a
// capybara the grid does not list.
int IndexOf(const Grid& grid, const Capybara* capybara) {
    if (!capybara) return -1;
    for (std::size_t i = 0; i < grid.characters.size(); ++i)
        if (grid.characters[i] == capybara) return static_cast<int>(i);
    return -1;
}

} // namespace

nlohmann::json BoardState(const Grid& grid) {
    nlohmann::json cells = nlohmann::json::array();
    for (const ColCell& column : grid.colCells)
        for (const Cell* cell : column.cells)
            cells.push_back({{"idX", cell->idX},
                             {"idY", cell->idY},
                             {"position", Point(cell->transform().localPosition())},
                             {"hasLocked", cell->HasLocked()},
                             {"character", IndexOf(grid, cell->character)},
                             {"stone", cell->stone != nullptr},
                             {"canPlace", cell->IsCanPlaceShown()}});

    nlohmann::json stones = nlohmann::json::array();
    // A stone without a cell still gets an entry, with -1 for both ids, so the array stays as long
    // as grid.stones.
    for (const Stone* stone : grid.stones)
        stones.push_back({{"idX", stone->cell ? stone->cell->idX : -1}, {"idY", stone->cell ? stone->cell->idY : -1}});

    nlohmann::json characters = nlohmann::json::array();
    for (const Capybara* c : grid.characters) {
        const std::string& name = c->gameObject().name;
        // A default json value is null, so an unset start or end cell shows as null instead of a
        // pair of ids.
        characters.push_back(
            {{"id", name},
             {"size", c->Size()},
             {"startCell",
              c->StartCell() ? nlohmann::json::array({c->StartCell()->idX, c->StartCell()->idY}) : nlohmann::json()},
             {"endCell",
              c->EndCell() ? nlohmann::json::array({c->EndCell()->idX, c->EndCell()->idY}) : nlohmann::json()},
             {"rotation", c->transform().localEulerZ()},
             {"position", Point(c->transform().localPosition())},
             {"hasLocked", c->HasLocked()},
             {"hasKey", c->HasKey()},
             {"isLockDirection", c->IsLockDirection()},
             {"hasEscape", c->HasEscape()},
             {"running", c->IsRunning()},
             {"animation", c->CurrentAnimation()},
             {"reaction", c->Reaction()}});
    }

    // Stays null when the grid's object carries no BoardMarks.
    nlohmann::json marks = nullptr;
    if (const BoardMarks* m = grid.gameObject().GetComponent<BoardMarks>()) {
        // Starts from an explicit array, so an empty list is written as [] and not as null.
        auto points = [](const std::vector<Vec2>& list) {
            nlohmann::json out = nlohmann::json::array();
            for (Vec2 p : list) out.push_back({p.x, p.y});
            return out;
        };
        nlohmann::json hint = {{"shown", m->hintShown}};
        // The point is written only for a shown hint, and the arc only when there is one, so a
        // reader must test these keys before use.
        if (m->hintShown) {
            hint["point"] = {m->hintPoint.x, m->hintPoint.y};
            if (m->hintArc) hint["arc"] = {{"from", m->hintArc->fromDegrees}, {"to", m->hintArc->toDegrees},
                                           {"side", m->hintArc->side}};
        }
        marks = {{"flash", m->IsFlashing() ? nlohmann::json{{"kind", m->flashKind}, {"cells", points(m->flashed)}}
                                           : nlohmann::json()},
                 {"path", m->pathShown ? nlohmann::json{{"leaves", m->pathLeaves}, {"cells", points(m->path)}}
                                       : nlohmann::json()},
                 {"hint", hint}};
    }

    // The arrays are finished here, so they are moved rather than copied.
    return {{"width", grid.width},
            {"marks", std::move(marks)},
            {"cells", std::move(cells)},
            {"stones", std::move(stones)},
            {"characters", std::move(characters)},
            {"escaped", grid.GetAmountPetEscape()}};
}

nlohmann::json BoardState(Engine& engine) {
    const Grid* grid = engine.FindObjectOfType<Grid>();
    if (!grid) return nullptr;
    return BoardState(*grid);
}

} // namespace capy
