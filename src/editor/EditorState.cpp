/*
 * Takes a read-only JSON snapshot of the level editor: its board, pieces, current selection,
 * buttons and panel texts. The Engine overload finds the running LevelDesign and passes it to the
 * other one, which walks the design's lists and gathers the panel through Panel. Pointers never
 * reach the output: a piece is named by its index in its list and a cell by its address. Missing
 * objects and controls become null, -1, false or empty text, so the keys stay the same whatever
 * the scene holds.
 */
#include "editor/EditorState.h"

#include <algorithm>

#include "editor/LevelDesign.h"
#include "engine/Dropdown.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/InputField.h"
#include "engine/SpriteRenderer.h"
#include "engine/Text.h"
#include "engine/Toggle.h"
#include "engine/Transform.h"

namespace capy {

namespace {

using nlohmann::json;

// Depth is left out; the snapshot describes positions on the board plane only.
json Point(Vec3 p) { return json::array({p.x, p.y}); }

// A cell with idX 2 and idY 3 becomes [2,3], and no cell becomes JSON null, so a reader can tell
// "none" from cell [0,0].
json Address(const LevelGD::Cell* cell) {
    if (!cell) return nullptr;
    return json::array({cell->idX, cell->idY});
}

// Gives -1 both for no item and for one that is not in the list, so a result of 0 or more can be
// used to index the matching array of the snapshot.
template <class T>
int IndexOf(const std::vector<T*>& list, const T* item) {
    if (!item) return -1;
    const auto it = std::find(list.begin(), list.end(), item);
    return it == list.end() ? -1 : static_cast<int>(it - list.begin());
}

bool Shown(const GameObject* object) { return object && object->activeSelf(); }

std::string TextOf(const Text* label) { return label ? label->text : std::string(); }

bool On(const Toggle* toggle) { return toggle && toggle->isOn; }

// What the developer reads on the element panel.
json Panel(const LevelDesign& design) {
    // Without the dropdown, "size" is empty text and "sizes" an empty array; both keys remain.
    const Dropdown* sizes = design.typeCharacterDropDown;
    return {{"startCellTxt", TextOf(design.startCellTxt)},
            {"endCellTxt", TextOf(design.endCellTxt)},
            {"characterLinkedTxt", TextOf(design.characterLinkedTxt)},
            {"idLinkedCharacter", design.idLinkedCharacter ? design.idLinkedCharacter->text : std::string()},
            {"isLockDirection", On(design.isLockDirection)},
            {"hasLocked", On(design.hasLocked)},
            {"hasKey", On(design.hasKey)},
            {"size", sizes ? sizes->SelectedText() : std::string()},
            {"sizes", sizes ? json(sizes->options) : json::array()},
            {"removeTxt", TextOf(design.removeTxt)},
            {"pickedTxt", TextOf(design.pickedTxt)},
            {"hoverTxt", TextOf(design.hoverTxt)}};
}

} // namespace

json EditorState(const LevelDesign& design) {
    // Made an array explicitly: a default json value is null and would stay null on an empty
    // board, where readers expect [].
    json cells = json::array();
    for (const LevelGD::ColCell& column : design.colCells)
        for (const LevelGD::Cell* cell : column.cells)
            cells.push_back({{"idX", cell->idX},
                             {"idY", cell->idY},
                             {"position", Point(cell->transform().position())},
                             {"isLocked", cell->isLocked},
                             {"selected", cell->IsSelected()}});

    // Kept in the order of design.characters, because "linked" and current.character are indices
    // into it. "linked" is looked up from the partner pointer at the time of the call, separately
    // from the ids reported beside it.
    json characters = json::array();
    for (const LevelGD::Character* c : design.characters)
        characters.push_back({{"id", c->id},
                              {"size", c->Size()},
                              {"startCell", Address(c->StartCell())},
                              {"endCell", Address(c->EndCell())},
                              {"position", Point(c->transform().position())},
                              {"rotation", c->transform().localEulerZ()},
                              {"isLockDirection", c->IsLockDirection()},
                              {"hasLocked", c->HasLocked()},
                              {"hasKey", c->HasKey()},
                              {"idLinked", c->idLinked},
                              {"idCharactedLinked", c->IdCharactedLinked()},
                              {"linked", IndexOf(design.characters, c->charactedLinked)},
                              {"selected", c->IsSelected()},
                              {"keySprite", c->keyRender ? c->keyRender->sprite : std::string{}},
                              {"lockSprite", c->lockRender ? c->lockRender->sprite : std::string{}}});

    // The order of design.stones is kept for the same reason: current.stone is an index into this
    // array.
    json stones = json::array();
    for (const LevelGD::Stone* s : design.stones)
        stones.push_back({{"idX", s->idX},
                          {"idY", s->idY},
                          {"position", Point(s->transform().position())},
                          {"selected", s->IsSelected()}});

    // nlohmann::json makes an object of a braced list when each entry is a pair starting with a
    // string. An entry of another shape would silently turn that level into an array. The three
    // arrays are moved in since they are not used afterwards.
    return {{"width", design.width},
            {"height", design.height},
            {"isCenterHighest", design.isCenterHighest},
            {"eTypeElement", LevelGD::EnumName(design.eTypeElement)},
            {"cells", std::move(cells)},
            {"characters", std::move(characters)},
            {"stones", std::move(stones)},
            {"current",
             {{"character", IndexOf(design.characters, design.curCharacter)},
              {"stone", IndexOf(design.stones, design.curStone)},
              {"cell", Address(design.curCellSelected)},
              {"startCell", Address(design.startCell)},
              {"endCell", Address(design.endCell)}}},
            {"buttons",
             {{"create", Shown(design.createBtn)},
              {"place", Shown(design.createElementOnMapObj)},
              {"remove", Shown(design.removeElementOnMapObj)}}},
            {"panel", Panel(design)},
            {"isSelectingLinked", design.isSelectingLinked},
            {"message", design.Message()}};
}

// JSON null here means that no editor is in the scene, which differs from an editor with an empty
// board: that one still gives an object with empty arrays.
json EditorState(Engine& engine) {
    const LevelDesign* design = engine.FindObjectOfType<LevelDesign>();
    if (!design) return nullptr;
    return EditorState(*design);
}

} // namespace capy
