/*
 * Builds a level's board out of pooled cells, capybaras and stones, answers questions about it,
 * and takes it apart again. InitMap fills the column, capybara and stone lists together with the
 * rules model; the lookups, the position snapshot and the win check all read those lists. Each
 * finished run raises an "Escape" event, which leads to a count of the escaped capybaras and, once
 * none is left, to the win callback. RecycleAllElement empties everything InitMap filled, and also
 * serves as the way back from a build that fails halfway.
 */
#include "board/Grid.h"

#include <iostream>

#include "board/BoardMarks.h"
#include "board/Capybara.h"
#include "board/Cell.h"
#include "board/HexGeometry.h"
#include "board/Stone.h"
#include "engine/Engine.h"
#include "engine/ObjectPool.h"
#include "util/SoundHook.h"

namespace capy {

void Grid::Start() {
    Engine::Current().events().Listen(
        "Escape", [this] { Escape(); }, this);
}

// Each column is checked against its own length, since columns can differ in height. Negative
// indices are turned away before the cast to size_t, which would wrap them to huge values. Callers
// can therefore pass addresses off the board and get nullptr.
Cell* Grid::GetCell(int idX, int idY) const {
    if (idX < 0 || idX >= static_cast<int>(colCells.size())) return nullptr;
    const auto& column = colCells[static_cast<std::size_t>(idX)].cells;
    if (idY < 0 || idY >= static_cast<int>(column.size())) return nullptr;
    return column[static_cast<std::size_t>(idY)];
}

// Gives back whatever part of the board was already built, so a failed InitMap leaves no pieces
// behind and empty lists. It returns false so that InitMap can return its result directly.
bool Grid::Refuse(const std::string& why) {
    RecycleAllElement();
    buildError = "Board not built: " + why;
    std::cerr << buildError << '\n';
    return false;
}

bool Grid::InitMap(const ValidLevelData& level) {
    // The caller gives the previous board back first; whatever it left would stay on screen.
    if (!colCells.empty() || !characters.empty() || !stones.empty()) RecycleAllElement();
    buildError.clear();

    // Every address and link was checked with the record, so the lookups below find their cells.
    const LevelData& data = level.data();
    const int w = data.width;
    ObjectPool& pool = Engine::Current().Service<ObjectPool>();
    Transform* board = &transform();
    const BoardShape shape{w, data.height, data.isCenterHighest};

    characters.clear();
    colCells.clear();
    width = w;
    this->shape = shape;
    rules.emplace(data);

    for (int idX = 0; idX < w; ++idX) {
        colCells.emplace_back();
        const int count = ColumnCellCount(shape, idX);
        for (int idY = 0; idY < count; ++idY) {
            GameObject* go = pool.Spawn(CELL_TEMPLATE);
            Cell* cell = go ? go->GetComponent<Cell>() : nullptr;
            if (!cell) {
                // An object without the component is in none of the lists yet, so the sweep in
                // Refuse would miss it; it has to go back to the pool here.
                if (go) pool.Recycle(go);
                return Refuse(std::string("template \"") + CELL_TEMPLATE + "\" is missing or has no Cell");
            }
            go->transform().SetParent(board, false);
            const BoardPoint p = CellLocalPosition(shape, {idX, idY});
            go->transform().SetLocalPosition({static_cast<float>(p.x), static_cast<float>(p.y), 0});
            cell->Init(idX, idY);
            colCells.back().cells.push_back(cell);
        }
    }

    // Locking waits until the cells are set up, because Cell::Init unlocks.
    for (const CellData& locked : data.lockedCells) GetCell(locked.idX, locked.idY)->OnLock();

    for (const CharacterData& character : data.characterDatas) {
        const std::string path = CHARACTER_FOLDER + character.id;
        GameObject* go = pool.Spawn(path);
        Capybara* capybara = go ? go->GetComponent<Capybara>() : nullptr;
        if (!capybara) {
            if (go) pool.Recycle(go);
            return Refuse("template \"" + path + "\" is missing or has no Capybara");
        }
        go->transform().SetParent(board, false);
        capybara->grid = this;
        capybara->Init(character, GetCell(character.startCell.idX, character.startCell.idY),
                       GetCell(character.endCell.idX, character.endCell.idY));
        characters.push_back(capybara);
    }

    for (const StoneData& stoneData : data.stoneDatas) {
        GameObject* go = pool.Spawn(STONE_TEMPLATE);
        Stone* stone = go ? go->GetComponent<Stone>() : nullptr;
        if (!stone) {
            if (go) pool.Recycle(go);
            return Refuse(std::string("template \"") + STONE_TEMPLATE + "\" is missing or has no Stone");
        }
        go->transform().SetParent(board, false);
        stone->Init(GetCell(stoneData.cell.idX, stoneData.cell.idY));
        stones.push_back(stone);
    }

    // Links are indices into the capybara list and may point forward: capybara 0 can name capybara
    // 3. They are resolved only once the whole list exists.
    for (Capybara* capybara : characters)
        if (capybara->HasKey() || capybara->HasLocked())
            capybara->characterLinked = characters[static_cast<std::size_t>(capybara->IdCharactedLinked())];
    return true;
}

int Grid::GetAmountPetEscape() const {
    int count = 0;
    for (const Capybara* capybara : characters)
        if (capybara->HasEscape()) ++count;
    return count;
}

// The scale does not grow steadily with the width: 6 gives 0.575, 7 drops to 0.45 and 8 is back at
// 0.575. Widths outside 5 to 9 take 0.575.
float Grid::ConfettiScale(int w) {
    switch (w) {
    case 5: return 0.4f;
    case 6: return 0.575f;
    case 7: return 0.45f;
    case 8: return 0.575f;
    case 9: return 0.5f;
    default: return 0.575f;
    }
}

void Grid::Escape() {
    // With 4 capybaras, the events that find 1, 2 or 3 escaped end here; the one that finds 4 goes
    // on to the win.
    const int escaped = GetAmountPetEscape();
    // An empty board has no last capybara: it is never won.
    if (characters.empty() || escaped != static_cast<int>(characters.size())) return;
    PlaySound("Confetti");
    // The confetti only decorates the win; the sound still tells it.
    GameObject* confetti = Engine::Current().screen().reduceMotion
                               ? nullptr
                               : Engine::Current().Service<ObjectPool>().Spawn(CONFETTI_TEMPLATE);
    if (confetti) {
        confetti->transform().SetPosition({0, 0, 0});
        const float s = ConfettiScale(width);
        confetti->transform().SetLocalScale({s, s, 1});
    }
    if (onCleared) onCleared();
}

// The pointer leads into the optional itself, so it must not be kept across InitMap or
// RecycleAllElement, which replace or destroy the rules.
BoardRules* Grid::Rules() { return rules ? &*rules : nullptr; }

int Grid::IndexOf(const Capybara* capybara) const {
    for (std::size_t i = 0; i < characters.size(); ++i)
        if (characters[i] == capybara) return static_cast<int>(i);
    return -1;
}

// Returns -1 when a cell is missing or the two cells do not form a run on the lattice.
int Grid::FacingOf(const Capybara& capybara) const {
    const Cell* start = capybara.StartCell();
    const Cell* end = capybara.EndCell();
    if (!start || !end) return -1;
    const std::optional<HexRun> run = RunBetween(shape, {start->idX, start->idY}, {end->idX, end->idY});
    return run ? run->direction : -1;
}

// The start cell counts towards the length, so a capybara of size 3 ends 2 steps away. A step that
// leaves the board gives nullptr through GetCell.
Cell* Grid::EndCellAt(const Capybara& capybara, int facing) const {
    const Cell* start = capybara.StartCell();
    if (!start || facing < 0 || facing >= HEX_DIRECTION_COUNT) return nullptr;
    const CellData end = LatticeStep(shape, {start->idX, start->idY}, facing, capybara.Size() - 1);
    return GetCell(end.idX, end.idY);
}

// Entry i of both lists describes capybara i. The result stays empty when there are no rules or
// their count differs from the list. The call also writes the current pivots into the rules, so it
// is not a pure read.
BoardPosition Grid::Position() {
    BoardPosition position;
    if (!rules || rules->Count() != static_cast<int>(characters.size())) return position;
    for (int i = 0; i < static_cast<int>(characters.size()); ++i) {
        const Capybara& capybara = *characters[static_cast<std::size_t>(i)];
        if (const Cell* start = capybara.StartCell()) rules->SetPivot(i, {start->idX, start->idY});
        const int facing = FacingOf(capybara);
        // A capybara still running already counts as gone, although its "Escape" event comes only
        // at the end of the run.
        const bool gone = capybara.HasEscape() || capybara.IsRunning() || facing < 0;
        position.facings.push_back(gone ? ESCAPED_FACING : static_cast<uint8_t>(facing));
        position.locked.push_back(capybara.HasLocked());
    }
    return position;
}

void Grid::Shuffle() {
    for (Capybara* capybara : characters) capybara->Shuffle();
}

// Marks are looked up directly rather than through Marks(), which would add the component just to
// clear it.
void Grid::RecycleAllElement() {
    ObjectPool& pool = Engine::Current().Service<ObjectPool>();
    if (BoardMarks* marks = gameObject().GetComponent<BoardMarks>()) marks->Clear();
    // Hundreds of cells on a large board: taken back together, so each list is walked once.
    std::vector<GameObject*> cells;
    for (ColCell& column : colCells)
        for (Cell* cell : column.cells) cells.push_back(&cell->gameObject());
    pool.Recycle(cells);
    for (Capybara* capybara : characters) {
        // Delayed marking and tweens are stopped before the object returns to the pool; otherwise
        // they could still act on it after it has been handed back.
        capybara->OnRecycle();
        pool.Recycle(&capybara->gameObject());
    }
    for (Stone* stone : stones) {
        stone->OnRecycle();
        pool.Recycle(&stone->gameObject());
    }
    colCells.clear();
    characters.clear();
    stones.clear();
    // From here until the next InitMap, Rules() gives nullptr and Position() an empty snapshot.
    rules.reset();
}

} // namespace capy

namespace capy {

BoardMarks& Grid::Marks() {
    if (BoardMarks* marks = gameObject().GetComponent<BoardMarks>()) return *marks;
    return *gameObject().AddComponent<BoardMarks>();
}

// Addresses without a cell are skipped, so the result can be shorter than the input and its
// indices need not match. The points are world positions with z dropped.
std::vector<Vec2> Grid::CellPositions(const std::vector<CellData>& cells) const {
    std::vector<Vec2> points;
    for (const CellData& address : cells)
        if (const Cell* cell = GetCell(address.idX, address.idY)) points.push_back(cell->transform().position().xy());
    return points;
}

} // namespace capy
