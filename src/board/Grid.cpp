#include "board/Grid.h"

#include <iostream>

#include "board/Capybara.h"
#include "board/Cell.h"
#include "board/HexGeometry.h"
#include "board/Stone.h"
#include "engine/Engine.h"
#include "engine/ObjectPool.h"
#include "util/SoundHook.h"

namespace capy {

namespace {

std::string Address(const CellData& c) {
    std::string text = "(";
    text += std::to_string(c.idX);
    text += ", ";
    text += std::to_string(c.idY);
    text += ")";
    return text;
}

} // namespace

void Grid::Start() {
    Engine::Current().events().Listen("Escape", [this] { Escape(); }, this);
}

Cell* Grid::GetCell(int idX, int idY) const {
    if (idX < 0 || idX >= static_cast<int>(colCells.size())) return nullptr;
    const auto& column = colCells[static_cast<std::size_t>(idX)].cells;
    if (idY < 0 || idY >= static_cast<int>(column.size())) return nullptr;
    return column[static_cast<std::size_t>(idY)];
}

std::string Grid::CheckRecord(int w, int h, bool isCenterHighest, const std::vector<CellData>& lockedCells,
                              const std::vector<StoneData>& stoneDatas,
                              const std::vector<CharacterData>& characterDatas) const {
    if (w <= 0 || h <= 0) return "board size " + std::to_string(w) + " x " + std::to_string(h) + " has no cells";
    const BoardShape shape{w, h, isCenterHighest};
    for (std::size_t i = 0; i < lockedCells.size(); ++i)
        if (!IsOnBoard(shape, lockedCells[i]))
            return "lockedCells[" + std::to_string(i) + "] " + Address(lockedCells[i]) + " is off the board";
    for (std::size_t i = 0; i < stoneDatas.size(); ++i)
        if (!IsOnBoard(shape, stoneDatas[i].cell))
            return "stoneDatas[" + std::to_string(i) + "] " + Address(stoneDatas[i].cell) + " is off the board";
    const int count = static_cast<int>(characterDatas.size());
    for (int i = 0; i < count; ++i) {
        const CharacterData& c = characterDatas[static_cast<std::size_t>(i)];
        const std::string where = "characterDatas[" + std::to_string(i) + "]";
        if (!IsOnBoard(shape, c.startCell)) return where + ".startCell " + Address(c.startCell) + " is off the board";
        if (!IsOnBoard(shape, c.endCell)) return where + ".endCell " + Address(c.endCell) + " is off the board";
        if (c.startCell == c.endCell) return where + " starts and ends on one cell";
        if ((c.hasKey || c.hasLocked) && (c.characterLinked < 0 || c.characterLinked >= count))
            return where + ".characterLinked " + std::to_string(c.characterLinked) + " names no capybara";
    }
    return {};
}

bool Grid::Refuse(const std::string& why) {
    RecycleAllElement();
    buildError = "Board not built: " + why;
    std::cerr << buildError << '\n';
    return false;
}

bool Grid::InitMap(int w, int h, bool isCenterHighest, const std::vector<CellData>& lockedCells,
                   const std::vector<StoneData>& stoneDatas, const std::vector<CharacterData>& characterDatas) {
    // The caller gives the previous board back first; whatever it left would stay on screen.
    if (!colCells.empty() || !characters.empty() || !stones.empty()) RecycleAllElement();
    buildError.clear();
    if (std::string why = CheckRecord(w, h, isCenterHighest, lockedCells, stoneDatas, characterDatas); !why.empty())
        return Refuse(why);

    ObjectPool& pool = Engine::Current().Service<ObjectPool>();
    Transform* board = &transform();
    const BoardShape shape{w, h, isCenterHighest};

    characters.clear();
    colCells.clear();
    width = w;

    for (int idX = 0; idX < w; ++idX) {
        colCells.emplace_back();
        const int count = ColumnCellCount(shape, idX);
        for (int idY = 0; idY < count; ++idY) {
            GameObject* go = pool.Spawn(CELL_TEMPLATE);
            Cell* cell = go ? go->GetComponent<Cell>() : nullptr;
            if (!cell) {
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

    for (const CellData& locked : lockedCells) GetCell(locked.idX, locked.idY)->OnLock();

    for (const CharacterData& data : characterDatas) {
        const std::string path = CHARACTER_FOLDER + data.id;
        GameObject* go = data.id.empty() ? nullptr : pool.Spawn(path);
        Capybara* capybara = go ? go->GetComponent<Capybara>() : nullptr;
        if (!capybara) {
            if (go) pool.Recycle(go);
            return Refuse("template \"" + path + "\" is missing or has no Capybara");
        }
        go->transform().SetParent(board, false);
        capybara->grid = this;
        capybara->Init(GetCell(data.startCell.idX, data.startCell.idY), GetCell(data.endCell.idX, data.endCell.idY),
                       data.isLockDirection, data.hasLocked, data.hasKey, data.characterLinked, data.idLinked);
        characters.push_back(capybara);
    }

    for (const StoneData& data : stoneDatas) {
        GameObject* go = pool.Spawn(STONE_TEMPLATE);
        Stone* stone = go ? go->GetComponent<Stone>() : nullptr;
        if (!stone) {
            if (go) pool.Recycle(go);
            return Refuse(std::string("template \"") + STONE_TEMPLATE + "\" is missing or has no Stone");
        }
        go->transform().SetParent(board, false);
        stone->Init(GetCell(data.cell.idX, data.cell.idY));
        stones.push_back(stone);
    }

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
    const int escaped = GetAmountPetEscape();
    // An empty board has no last capybara: it is never won.
    if (characters.empty() || escaped != static_cast<int>(characters.size())) return;
    PlaySound("Confetti");
    if (GameObject* confetti = Engine::Current().Service<ObjectPool>().Spawn(CONFETTI_TEMPLATE)) {
        confetti->transform().SetPosition({0, 0, 0});
        const float s = ConfettiScale(width);
        confetti->transform().SetLocalScale({s, s, 1});
    }
    if (onCleared) onCleared();
}

void Grid::Shuffle() {
    for (Capybara* capybara : characters) capybara->Shuffle();
}

void Grid::RecycleAllElement() {
    ObjectPool& pool = Engine::Current().Service<ObjectPool>();
    for (ColCell& column : colCells)
        for (Cell* cell : column.cells) pool.Recycle(&cell->gameObject());
    for (Capybara* capybara : characters) {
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
}

} // namespace capy
