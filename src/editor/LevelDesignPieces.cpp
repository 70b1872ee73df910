// The editor's pieces: loading a level, placing, moving, linking and removing capybaras, stones
// and locked cells.
#include "editor/LevelDesign.h"

#include <algorithm>

#include <nlohmann/json.hpp>

#include "board/HexGeometry.h"
#include "board/LevelLoader.h"
#include "editor/EditorWidgets.h"
#include "editor/ExportFolder.h"
#include "engine/Camera.h"
#include "engine/Collider2D.h"
#include "engine/DebugLog.h"
#include "engine/Dropdown.h"
#include "engine/Engine.h"
#include "engine/EventSystem.h"
#include "engine/GameObject.h"
#include "engine/Image.h"
#include "engine/InputField.h"
#include "engine/ObjectPool.h"
#include "engine/Physics2D.h"
#include "engine/Reflect.h"
#include "engine/ResourcePaths.h"
#include "engine/Text.h"
#include "engine/Toggle.h"
#include "engine/Transform.h"
#include "menus/MenuButtons.h"

namespace capy {

using Kind = LevelGD::eTypeElement;
using namespace editor;

// The asset is read, parsed and checked for size before LayOut is called, so a failure in any of
// those leaves the pieces on the board as they were. An empty name does nothing, not even clear
// the message.
void LevelDesign::LoadLevel() {
    const std::string name = InputText(levelInput);
    if (name.empty()) return;
    Say("");
    const std::string path = LEVEL_FOLDER + name;
    const std::optional<std::string> text = ResourcePaths::ReadText(path, ".json");
    if (!text) {
        Say("No level asset " + path);
        return;
    }
    const LevelAssetResult read = ReadLevelAsset(*text, path + ".json");
    if (!read.Ok()) {
        Say(read.errors.front());
        return;
    }
    const LevelData& level = read.asset->levelData;
    if (std::string why = CheckSize(level.width, level.height); !why.empty()) return Say(path + ": " + why);
    SetInput(widthInput, std::to_string(level.width));
    SetInput(heightInput, std::to_string(level.height));
    // The level's own column layout, so every piece lands on the cell the game uses.
    LayOut(level.width, level.height, level.isCenterHighest);
    // LayOut and SpawnElement return nothing, so a message left by either is the sign to stop.
    // This works only because the message was cleared at the start.
    if (!message_.empty()) return;
    SpawnElement(*read.asset);
    if (!message_.empty()) return;
    // These checks come last and only report: a level that breaks the rules is still shown, so it
    // can be repaired in the editor.
    const std::vector<std::string> problems = ValidateLevelData(level, path + ".json");
    if (!problems.empty()) Say("Loaded with " + std::to_string(problems.size()) + " problem(s): " + problems.front());
}

// Needs the board laid out first, because each piece finds its cell through GetCell. Cells are
// locked first, then capybaras and stones are spawned, and the links are resolved once all the
// capybaras are in the list. Pieces that name a cell off the board are counted and reported
// together at the end.
void LevelDesign::SpawnElement(const LevelAsset& asset) {
    const LevelData& level = asset.levelData;
    int missing = 0;
    for (const CellData& locked : level.lockedCells) {
        LevelGD::Cell* cell = GetCell(locked.idX, locked.idY);
        if (!cell) {
            ++missing;
            continue;
        }
        // Going through Lock records the cells in the asset's order, which a later export then
        // repeats.
        Lock(cell);
    }
    Transform* own = &transform();
    for (const CharacterData& data : level.characterDatas) {
        LevelGD::Character* character = SpawnCharacter(data.id, own, own->position());
        if (!character) {
            Say("The template " + std::string(TEMPLATE_FOLDER) + data.id + " is missing");
            return;
        }
        LevelGD::Cell* start = GetCell(data.startCell.idX, data.startCell.idY);
        LevelGD::Cell* end = GetCell(data.endCell.idX, data.endCell.idY);
        if (!start || !end) ++missing;
        // A capybara off the board keeps its index (links count by it) and waits at the anchor.
        if (tempTF && (!start || !end)) character->transform().SetPosition(tempTF->position());
        // Both cells are passed or neither: if only the end cell is off the board, the start cell
        // is dropped too, and the capybara counts as not placed until the designer places it. The
        // partner's index comes before the colour here.
        character->Init(start && end ? start : nullptr, start && end ? end : nullptr, data.isLockDirection,
                        data.hasLocked, data.hasKey, data.characterLinked, data.idLinked);
        characters.push_back(character);
    }
    for (const StoneData& data : level.stoneDatas) {
        LevelGD::Cell* cell = GetCell(data.cell.idX, data.cell.idY);
        // A stone off the board is left out altogether. Unlike a capybara, it is not referred to
        // by index, so the gap shifts no links.
        if (!cell) {
            ++missing;
            continue;
        }
        LevelGD::Stone* stone = SpawnStone(own, own->position());
        if (!stone) {
            Say(std::string("The template ") + STONE_TEMPLATE + " is missing");
            return;
        }
        stone->Init(*cell);
        stones.push_back(stone);
    }
    // This needs a pass of its own because a link may point forward: capybara 0 can name capybara
    // 3, which does not exist yet when 0 is spawned.
    for (LevelGD::Character* character : characters) {
        if (!character->HasKey() && !character->HasLocked()) continue;
        const int linked = character->IdCharactedLinked();
        // The lower bound matters as much as the upper: a negative index cast to size_t would
        // become a huge one.
        if (linked >= 0 && linked < static_cast<int>(characters.size())) {
            character->charactedLinked = characters[static_cast<std::size_t>(linked)];
        } else {
            DebugLog::Log("Error IdCharactedLinked");
        }
    }
    if (missing > 0) Say(std::to_string(missing) + " piece(s) name cells off the board and are not on it");
}

// Gives null for an empty name, when the pool yields no object, or when the object has no
// Character component; in that last case the object goes back to the pool. The caller adds the
// result to `characters`, which fixes its index.
LevelGD::Character* LevelDesign::SpawnCharacter(const std::string& templateName, Transform* parent, Vec3 position) {
    if (templateName.empty()) return nullptr;
    GameObject* go = Pool().Spawn(TEMPLATE_FOLDER + templateName, position, parent);
    LevelGD::Character* character = go ? go->GetComponent<LevelGD::Character>() : nullptr;
    if (!character) {
        if (go) Pool().Recycle(go);
        return nullptr;
    }
    // A capybara back from the pool keeps what its last board made of it.
    go->transform().SetLocalEulerZ(0);
    // The template's name doubles as the id written to the level, so loading an exported level
    // spawns the same template again.
    character->id = templateName;
    character->charactedLinked = nullptr;
    // Null cells mark the capybara as not placed, which BuildLevelData refuses until
    // CreateElementOnMap gives it both.
    character->Init(nullptr, nullptr, false, false, false, 0, 0);
    character->OnDeselected();
    return character;
}

// Like SpawnCharacter, returns null when there is no usable object and recycles one without the
// component. The caller adds the stone to `stones`.
LevelGD::Stone* LevelDesign::SpawnStone(Transform* parent, Vec3 position) {
    GameObject* go = Pool().Spawn(STONE_TEMPLATE, position, parent);
    LevelGD::Stone* stone = go ? go->GetComponent<LevelGD::Stone>() : nullptr;
    if (!stone) {
        if (go) Pool().Recycle(go);
        return nullptr;
    }
    // A stone reused from the pool may have been placed on an earlier board; without this reset
    // BuildLevelData would accept it before it has a cell.
    stone->isPlaced = false;
    stone->OnDeselected();
    return stone;
}

void LevelDesign::SaveLevel() {}

void LevelDesign::ClearLevel() {
    Say("");
    ReturnBoard();
    width = 0;
    height = 0;
}

// isLocked is tested before OnLocked is called, so a cell that is already locked is not listed
// twice and keeps its place in the order.
void LevelDesign::Lock(LevelGD::Cell* cell) {
    if (!cell->isLocked) lockedCells_.push_back(cell);
    cell->OnLocked();
}

// Erasing by value does nothing when the cell is not in the list, so a cell that was not locked
// may be passed.
void LevelDesign::Unlock(LevelGD::Cell* cell) {
    std::erase(lockedCells_, cell);
    cell->OnUnlocked();
}

// ---------------------------------------------------------------- the element panel

void LevelDesign::SelectElement(int kind) {
    // The range is tested before the cast, so a number outside 0 to 3, such as -1 or 4, becomes
    // None instead of an enum value without a name.
    eTypeElement = kind >= 0 && kind <= 3 ? static_cast<Kind>(kind) : Kind::None;
    SetText(elementTxt, LevelGD::EnumName(eTypeElement) + ":");
    OnElementSelected();
}

// Matches the panel to the kind. Capybaras and stones must be made first, so they start with the
// create button, and the place button appears after CreateElement. A locked cell is already on the
// board, so its place button shows at once.
void LevelDesign::OnElementSelected() {
    switch (eTypeElement) {
    case Kind::Character:
        Tint(characterBtn, GREEN);
        Tint(cellLockedBtn, WHITE);
        Tint(stoneBtn, WHITE);
        Show(characterInfo, true);
        Show(cellLockedInfo, false);
        Show(stoneInfo, false);
        // With a capybara in hand, the controls keep its values; the defaults are only for an
        // empty selection.
        if (!curCharacter) {
            SetToggles(false, false, false);
            SetInput(idLinkedCharacter, "0");
            SetText(characterLinkedTxt, "0");
        }
        ShowButton(createBtn, true);
        ShowButton(createElementOnMapObj, false);
        break;
    case Kind::CellLocked:
        Tint(characterBtn, WHITE);
        Tint(cellLockedBtn, GREEN);
        Tint(stoneBtn, WHITE);
        Show(characterInfo, false);
        Show(cellLockedInfo, true);
        Show(stoneInfo, false);
        ShowButton(createBtn, false);
        ShowButton(createElementOnMapObj, true);
        break;
    case Kind::Stone:
        Tint(characterBtn, WHITE);
        Tint(cellLockedBtn, WHITE);
        Tint(stoneBtn, GREEN);
        Show(characterInfo, false);
        Show(cellLockedInfo, false);
        Show(stoneInfo, true);
        ShowButton(createBtn, true);
        ShowButton(createElementOnMapObj, false);
        break;
    case Kind::None: break;
    }
    RefreshRemove();
}

// The toggles are set without notifying because their change handlers write into curCharacter.
// CreateElement resets the toggles while the previous capybara is still current, so a notification
// would strip that one of its key and lock.
void LevelDesign::SetToggles(bool lockDirection, bool locked, bool key) {
    if (isLockDirection) isLockDirection->SetIsOnWithoutNotify(lockDirection);
    if (hasLocked) hasLocked->SetIsOnWithoutNotify(locked);
    if (hasKey) hasKey->SetIsOnWithoutNotify(key);
}

// The new piece is spawned before the selection changes, so when the template is missing the piece
// picked earlier stays current. Other kinds have nothing to create and return early.
void LevelDesign::CreateElement() {
    Say("");
    if (eTypeElement == Kind::Stone) {
        LevelGD::Stone* stone = SpawnStone(stoneParentTF, tempTF ? tempTF->position() : Vec3{});
        if (!stone) {
            Say(std::string("The template ") + STONE_TEMPLATE + " is missing");
            return;
        }
        // The piece made now is the one being edited; one picked before lets go.
        if (curStone) curStone->OnDeselected();
        curStone = stone;
        isSelectingStone = false;
        stones.push_back(stone);
    } else if (eTypeElement == Kind::Character) {
        SetToggles(false, false, false);
        const std::string option = typeCharacterDropDown ? typeCharacterDropDown->SelectedText() : std::string{};
        // The option's text completes the template name: "2" gives "LevelDesign/Character2".
        // Without a dropdown the name is just "LevelDesign/Character".
        LevelGD::Character* character =
            SpawnCharacter(CHARACTER_NAME + option, characterParentTF, tempTF ? tempTF->position() : Vec3{});
        if (!character) {
            Say("No capybara template " + std::string(TEMPLATE_FOLDER) + CHARACTER_NAME + option);
            return;
        }
        if (curCharacter) curCharacter->OnDeselected();
        curCharacter = character;
        isSelectingCharacter = false;
        characters.push_back(character);
    } else {
        return;
    }
    ShowButton(createElementOnMapObj, true);
    RefreshRemove();
}

// Each kind checks all its picks before changing a piece, so after a refusal the designer can
// supply what is missing and press again with the rest still selected.
void LevelDesign::CreateElementOnMap() {
    Say("");
    switch (eTypeElement) {
    case Kind::Stone:
        if (!curStone) return Say("Create or pick a stone first");
        if (!curCellSelected) return Say("Pick the cell for the stone");
        curStone->Init(*curCellSelected);
        curCellSelected->OnDeselected();
        curStone = nullptr;
        isSelectingStone = false;
        ShowButton(createElementOnMapObj, false);
        RefreshRemove();
        return;
    case Kind::CellLocked:
        if (!curCellSelected) return Say("Pick a cell to lock");
        Lock(curCellSelected);
        curCellSelected->OnDeselected();
        // The cell stays in curCellSelected, so RemoveElementOnMap can unlock it again without a
        // new pick.
        RefreshRemove();
        return;
    case Kind::Character: {
        if (!curCharacter) return Say("Create or pick a capybara first");
        if (!startCell) return Say("Pick the start cell");
        if (!endCell) return Say("Pick the end cell");
        const std::optional<int> linked = ParseInt(InputText(idLinkedCharacter));
        // The text must parse even when a capybara is only being moved, although its number is
        // then not used.
        if (!linked) return Say("The link number must be a whole number");
        // A capybara moved keeps everything but its cells (its pair and colour with them); a new
        // one takes the link number typed.
        const bool moving = curCharacter->StartCell() && curCharacter->EndCell();
        // `moving` has to be worked out before this call, since Init gives the capybara its cells
        // and a new one would then look like one being moved.
        curCharacter->Init(startCell, endCell, isLockDirection && isLockDirection->isOn, hasLocked && hasLocked->isOn,
                           hasKey && hasKey->isOn, moving ? curCharacter->IdCharactedLinked() : *linked,
                           curCharacter->idLinked);
        startCell->OnDeselected();
        endCell->OnDeselected();
        curCharacter->OnDeselected();
        curCharacter = nullptr;
        curCellSelected = nullptr;
        startCell = nullptr;
        endCell = nullptr;
        isSelectingCharacter = false;
        isSelectingLinked = false;
        Tint(selectLinkedImg, WHITE);
        ShowButton(createElementOnMapObj, false);
        // Both refreshes work from the current selection, so they run after it has been cleared.
        RefreshPanel();
        RefreshRemove();
        return;
    }
    case Kind::None: return;
    }
}

// Removes whatever is current for the chosen kind; with nothing current only the message and the
// button are refreshed. A piece leaves its list before it goes back to the pool, so the lists do
// not keep a recycled object.
void LevelDesign::RemoveElementOnMap() {
    Say("");
    switch (eTypeElement) {
    case Kind::Stone:
        if (curStone) {
            std::erase(stones, curStone);
            Pool().Recycle(&curStone->gameObject());
            curStone = nullptr;
            isSelectingStone = false;
        }
        break;
    case Kind::CellLocked:
        if (curCellSelected) {
            Unlock(curCellSelected);
            curCellSelected->OnDeselected();
            curCellSelected = nullptr;
        }
        break;
    case Kind::Character:
        if (curCharacter) {
            // Later capybaras move down one place: with 0, 1 and 2 on the board, removing 1 turns
            // 2 into 1. Link numbers are not rewritten, and BuildLevelData refuses the export
            // where a number no longer matches its pointer.
            std::erase(characters, curCharacter);
            // The indices others hold stay as they are; a pointer to a capybara back in the
            // pool would follow it into its next use.
            for (LevelGD::Character* other : characters)
                if (other->charactedLinked == curCharacter) other->charactedLinked = nullptr;
            Pool().Recycle(&curCharacter->gameObject());
            curCharacter = nullptr;
            isSelectingCharacter = false;
            RefreshPanel();
        }
        break;
    case Kind::None: break;
    }
    RefreshRemove();
}

// Only raises the flag and tints the button. Placing a capybara through CreateElementOnMap ends
// the mode and restores the colour.
void LevelDesign::SelectCharacterLinked() {
    isSelectingLinked = true;
    Tint(selectLinkedImg, GREEN);
}

// This handler and the two below read the toggle itself, not the argument, and change the current
// capybara at once, without placing it again. The field is set first, since the call that follows
// is given no value.
void LevelDesign::OnValueLockDirectionChanged(bool) {
    if (!curCharacter || !isLockDirection) return;
    curCharacter->isLockDirection = isLockDirection->isOn;
    curCharacter->SetLockDirection();
}

void LevelDesign::OnValueLockedChanged(bool) {
    if (!curCharacter || !hasLocked) return;
    curCharacter->hasLocked = hasLocked->isOn;
    curCharacter->SetLock();
}

void LevelDesign::OnValueKeyChanged(bool) {
    if (!curCharacter || !hasKey) return;
    curCharacter->hasKey = hasKey->isOn;
    curCharacter->SetKey();
}

// Changes the colour shared by a key and its lock, not the partner. A refused entry leaves the
// capybara's colour as it was.
void LevelDesign::OnEndEditIdLinked(const std::string&) {
    if (!curCharacter) return;
    const std::optional<int> colour = ParseInt(InputText(idLinkedCharacter));
    if (!colour) return Say("The link number must be a whole number");
    // A colour needs a sprite in both lists, so the shorter one sets the limit: five key sprites
    // and four lock sprites allow 0 to 3.
    const int count = static_cast<int>(std::min(curCharacter->keySprs.size(), curCharacter->lockSprs.size()));
    if (*colour < 0 || *colour >= count) return Say("Key and lock colours run from 0 to " + std::to_string(count - 1));
    Say("");
    curCharacter->idLinked = *colour;
    curCharacter->SetIdLinked();
}

// Null gives 0, which is also the first capybara's index, so a caller that must tell them apart
// has to test the pointer itself.
int LevelDesign::GetIDCharacter(const LevelGD::Character* character) const {
    if (!character) return 0;
    const auto it = std::find(characters.begin(), characters.end(), character);
    if (it != characters.end()) return static_cast<int>(it - characters.begin());
    return character->transform().GetSiblingIndex();
}

// ---------------------------------------------------------------- picking

} // namespace capy
