/*
 * Turns a live board into one JSON object by reading the Grid and the cells, stones and capybaras
 * it lists, changing none of them. The Engine overload finds the Grid and hands it to the other,
 * which does the work. Cells point to capybaras by index, and that index holds because both it and
 * the characters array follow the order of grid.characters.
 */
#include "board/BoardState.h"

#include "board/Capybara.h"
#include "board/Cell.h"
#include "board/Grid.h"
#include "board/Stone.h"
#include "engine/Engine.h"

namespace capy {

namespace {

nlohmann::json Point(Vec3 p) { return nlohmann::json::array({p.x, p.y}); }

// Gives -1 both for an empty cell and for a capybara that is not in this grid's list.
int IndexOf(const Grid& grid, const Capybara* capybara) {
    if (!capybara) return -1;
    for (std::size_t i = 0; i < grid.characters.size(); ++i)
        if (grid.characters[i] == capybara) return static_cast<int>(i);
    return -1;
}

} // namespace

// Cells come out column by column in the order of colCells, so a reader should match them by idX
// and idY and not by position in the array.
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

    // A stone without a cell is still listed, with -1 for both indices, so the array keeps one
    // entry per stone.
    nlohmann::json stones = nlohmann::json::array();
    for (const Stone* stone : grid.stones)
        stones.push_back({{"idX", stone->cell ? stone->cell->idX : -1}, {"idY", stone->cell ? stone->cell->idY : -1}});

    nlohmann::json characters = nlohmann::json::array();
    for (const Capybara* c : grid.characters) {
        // A missing start or end cell becomes JSON null below, not a pair of -1 as for stones.
        const std::string& name = c->gameObject().name;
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
             {"animation", c->CurrentAnimation()}});
    }

    return {{"width", grid.width},
            {"cells", std::move(cells)},
            {"stones", std::move(stones)},
            {"characters", std::move(characters)},
            {"escaped", grid.GetAmountPetEscape()}};
}

nlohmann::json BoardState(Engine& engine) {
    const Grid* grid = engine.FindObjectOfType<Grid>();
    // Becomes JSON null, not an empty object.
    if (!grid) return nullptr;
    return BoardState(*grid);
}

} // namespace capy
