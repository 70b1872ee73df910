// The editor's set-up, its board of cells, picking under the pointer and the panel that shows it.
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

// The Reflector gets each member under its quoted name. The last argument marks the three labels a
// scene may go without; the code that writes them accepts null.
void LevelDesign::Reflect(Reflector& r) {
    r.Field("layerCharacter", layerCharacter);
    r.Field("layerCell", layerCell);
    r.Field("layerStone", layerStone);
    r.Field("cellParentTF", cellParentTF);
    r.Field("characterParentTF", characterParentTF);
    r.Field("stoneParentTF", stoneParentTF);
    r.Field("tempTF", tempTF);
    r.Field("levelInput", levelInput);
    r.Field("widthInput", widthInput);
    r.Field("heightInput", heightInput);
    r.Field("idLinkedCharacter", idLinkedCharacter);
    r.Field("exportInput", exportInput);
    r.Field("characterBtn", characterBtn);
    r.Field("cellLockedBtn", cellLockedBtn);
    r.Field("stoneBtn", stoneBtn);
    r.Field("elementTxt", elementTxt);
    r.Field("characterInfo", characterInfo);
    r.Field("cellLockedInfo", cellLockedInfo);
    r.Field("stoneInfo", stoneInfo);
    r.Field("createBtn", createBtn);
    r.Field("createElementOnMapObj", createElementOnMapObj);
    r.Field("removeElementOnMapObj", removeElementOnMapObj);
    r.Field("startCellTxt", startCellTxt);
    r.Field("endCellTxt", endCellTxt);
    r.Field("characterLinkedTxt", characterLinkedTxt);
    r.Field("isLockDirection", isLockDirection);
    r.Field("hasLocked", hasLocked);
    r.Field("hasKey", hasKey);
    r.Field("selectLinkedImg", selectLinkedImg);
    r.Field("typeCharacterDropDown", typeCharacterDropDown);
    r.Field("messageTxt", messageTxt);
    r.Field("removeTxt", removeTxt, Reflector::eOptional);
    r.Field("pickedTxt", pickedTxt, Reflector::eOptional);
    r.Field("hoverTxt", hoverTxt, Reflector::eOptional);
    r.Field("loadLevelBtn", loadLevelBtn);
    r.Field("createMapBtn", createMapBtn);
    r.Field("clearLevelBtn", clearLevelBtn);
    r.Field("saveLevelBtn", saveLevelBtn);
    r.Field("exportLevelBtn", exportLevelBtn);
}

// Connects the controls to the methods that do the work. The listeners capture `this`, so they
// must not be called once this component is gone.
void LevelDesign::Start() {
    BindButton(createMapBtn, "LevelDesign.CreateMap", [this] { CreateMap(); });
    BindButton(loadLevelBtn, "LevelDesign.LoadLevel", [this] { LoadLevel(); });
    BindButton(saveLevelBtn, "LevelDesign.SaveLevel", [this] { SaveLevel(); });
    BindButton(clearLevelBtn, "LevelDesign.ClearLevel", [this] { ClearLevel(); });
    BindButton(exportLevelBtn, "LevelDesign.ExportLevel", [this] { ExportLevel(); });
    // The three kind buttons and the link button are held as components, so each needs its own
    // null check before gameObject() is called on it. The buttons above are handed to BindButton
    // as they are.
    if (characterBtn)
        BindButton(&characterBtn->gameObject(), "LevelDesign.SelectElement(Character)",
                   [this] { SelectElement(static_cast<int>(Kind::Character)); });
    if (cellLockedBtn)
        BindButton(&cellLockedBtn->gameObject(), "LevelDesign.SelectElement(CellLocked)",
                   [this] { SelectElement(static_cast<int>(Kind::CellLocked)); });
    if (stoneBtn)
        BindButton(&stoneBtn->gameObject(), "LevelDesign.SelectElement(Stone)",
                   [this] { SelectElement(static_cast<int>(Kind::Stone)); });
    BindButton(createBtn, "LevelDesign.CreateElement", [this] { CreateElement(); });
    BindButton(createElementOnMapObj, "LevelDesign.CreateElementOnMap", [this] { CreateElementOnMap(); });
    BindButton(removeElementOnMapObj, "LevelDesign.RemoveElementOnMap", [this] { RemoveElementOnMap(); });
    if (selectLinkedImg)
        BindButton(&selectLinkedImg->gameObject(), "LevelDesign.SelectCharacterLinked",
                   [this] { SelectCharacterLinked(); });
    if (isLockDirection)
        isLockDirection->onValueChanged.AddListener("LevelDesign.OnValueLockDirectionChanged",
                                                    [this](const bool& on) { OnValueLockDirectionChanged(on); });
    if (hasLocked)
        hasLocked->onValueChanged.AddListener("LevelDesign.OnValueLockedChanged",
                                              [this](const bool& on) { OnValueLockedChanged(on); });
    if (hasKey)
        hasKey->onValueChanged.AddListener("LevelDesign.OnValueKeyChanged",
                                           [this](const bool& on) { OnValueKeyChanged(on); });
    if (idLinkedCharacter)
        idLinkedCharacter->onEndEdit.AddListener("LevelDesign.OnEndEditIdLinked",
                                                 [this](const std::string& txt) { OnEndEditIdLinked(txt); });

    // The editor opens on the capybara panel, through the same call the capybara button makes.
    SelectElement(static_cast<int>(Kind::Character));
    // Nothing is picked yet, so there is nothing to remove.
    ShowButton(removeElementOnMapObj, false);
}

// ---------------------------------------------------------------- board

void LevelDesign::ReturnBoard() {
    // Hands every cell, capybara and stone back to the pool, then drops all references to them.
    // The lists are emptied only after the loops, since the loops reach the pieces through them.
    ObjectPool& pool = Pool();
    for (LevelGD::ColCell& column : colCells)
        for (LevelGD::Cell* cell : column.cells) pool.Recycle(&cell->gameObject());
    for (LevelGD::Character* character : characters) pool.Recycle(&character->gameObject());
    for (LevelGD::Stone* stone : stones) pool.Recycle(&stone->gameObject());
    characters.clear();
    colCells.clear();
    stones.clear();
    lockedCells_.clear();
    // Every piece just went back to the pool, where the next spawn may hand it out as another
    // piece: a selection kept past this point would edit that one.
    ForgetSelections();
    // Both refreshes read the selection pointers, so they must come after ForgetSelections; with
    // the pointers null they blank the panel and hide the remove button.
    RefreshPanel();
    RefreshRemove();
}

// Only drops the pointers and flags, without calling OnDeselected: when ReturnBoard gets here the
// pieces already belong to the pool. LayOut resets the looks of a cell when it is spawned again.
void LevelDesign::ForgetSelections() {
    curCharacter = nullptr;
    curStone = nullptr;
    curCellSelected = nullptr;
    startCell = nullptr;
    endCell = nullptr;
    isSelectingCharacter = false;
    isSelectingStone = false;
}

void LevelDesign::CreateMap() {
    Say("");
    // Checked before the old board goes: a typing slip must not cost the board being edited.
    const std::optional<int> w = ParseInt(InputText(widthInput));
    const std::optional<int> h = ParseInt(InputText(heightInput));
    // ParseInt refuses empty text, "12x" and numbers beyond int, so such input ends here with the
    // old board still in place.
    if (!w || !h) return Say("Width and height must be whole numbers");
    if (std::string why = CheckSize(*w, *h); !why.empty()) return Say(why);
    // A board made by hand has the centre-highest shape; LayOut takes the flag as a parameter for
    // callers that need the other one.
    LayOut(*w, *h, true);
}

// Returns the message to show, or empty text when the size fits. Only the upper limit is tested; a
// width of 0 or less passes and makes LayOut build no columns.
std::string LevelDesign::CheckSize(int w, int h) {
    if (w <= MAX_BOARD_SIDE && h <= MAX_BOARD_SIDE) return {};
    return "The editor shows boards up to " + std::to_string(MAX_BOARD_SIDE) + " x " + std::to_string(MAX_BOARD_SIDE) +
           "; " + std::to_string(w) + " x " + std::to_string(h) + " is too large";
}

// Replaces the whole board: the old pieces go back first, which also makes them available for the
// spawns below. Columns are added left to right in index order, and GetCell relies on that order.
void LevelDesign::LayOut(int w, int h, bool centerHighest) {
    ReturnBoard();
    width = w;
    height = h;
    isCenterHighest = centerHighest;

    const BoardShape shape{width, height, isCenterHighest};
    for (int c = 0; c < width; ++c) {
        LevelGD::ColCell column;
        // A count below zero becomes an empty column. The column is still added, so the index in
        // colCells stays equal to `c`.
        const int count = std::max(0, ColumnCellCount(shape, c));
        for (int i = 0; i < count; ++i) {
            GameObject* go = Pool().Spawn(CELL_TEMPLATE, cellParentTF);
            LevelGD::Cell* cell = go ? go->GetComponent<LevelGD::Cell>() : nullptr;
            if (!cell) {
                // An object was spawned but carries no Cell, so no list will hold it; it has to go
                // back to the pool here.
                if (go) Pool().Recycle(go);
                // The unfinished column is stored before leaving, so that the next ReturnBoard
                // finds the cells already spawned in it and recycles them.
                colCells.push_back(std::move(column));
                Say(std::string("The template ") + CELL_TEMPLATE + " is missing");
                return;
            }
            const BoardPoint p = CellLocalPosition(shape, {c, i});
            go->transform().SetLocalPosition({static_cast<float>(p.x), static_cast<float>(p.y), 0});
            // Position and rotation are both set since a pooled object can come with those of its
            // last use.
            go->transform().SetLocalEulerZ(0);
            cell->Init(c, i);
            // A cell back from the pool keeps the looks of its last board.
            cell->OnUnlocked();
            cell->OnDeselected();
            // The place in the column equals the idY given to Init, so colCells[c].cells[i] is the
            // cell with address c, i.
            column.cells.push_back(cell);
        }
        colCells.push_back(std::move(column));
    }
}

// Null for an address off the board. Columns can differ in length, so idY is checked against its
// own column: in one of 4 cells idY 3 is the last valid value. The casts to an unsigned type come
// after the negative tests, as -1 would turn into a huge index.
LevelGD::Cell* LevelDesign::GetCell(int idX, int idY) const {
    if (idX < 0 || idX >= static_cast<int>(colCells.size())) return nullptr;
    const auto& cells = colCells[static_cast<std::size_t>(idX)].cells;
    if (idY < 0 || idY >= static_cast<int>(cells.size())) return nullptr;
    return cells[static_cast<std::size_t>(idY)];
}

// The EventSystem is asked only while there is a touch; without one the pointer counts as off the
// UI.
bool LevelDesign::IsPoiterUI() const {
    Engine& engine = Engine::Current();
    if (engine.input().touchCount() == 0) return false;
    return engine.Service<EventSystem>().IsPointerOverGameObject();
}

// Turns a press on the board into one pick. At most one of the Pick methods runs per frame.
void LevelDesign::Update() {
    Engine& engine = Engine::Current();
    const Input& input = engine.input();
    // Comes before the early return so that the label follows the pointer in frames without a
    // press as well.
    ShowHover();
    // Presses on the UI stop here; otherwise pushing a button would also pick, or drop, something
    // on the board behind it.
    if (!input.GetMouseButtonDown(0) || IsPoiterUI()) return;
    const Camera* camera = Camera::main();
    if (!camera) return;
    const Vec2 screen = input.mousePosition();
    const Vec2 point = camera->ScreenToWorldPoint({screen.x, screen.y, 0}).xy();
    Physics2D& physics = engine.Service<Physics2D>();

    // Pieces stand on cells, so the layers are tried from capybara to stone to cell; with cells
    // first, the cell under a piece would take the press. A collider without the expected
    // component falls through to the next layer.
    if (Collider2D* hit = physics.OverlapCircle(point, PICK_RADIUS, layerCharacter))
        if (auto* character = hit->gameObject().GetComponent<LevelGD::Character>()) return PickCharacter(character);
    if (Collider2D* hit = physics.OverlapCircle(point, PICK_RADIUS, layerStone))
        if (auto* stone = hit->gameObject().GetComponent<LevelGD::Stone>()) return PickStone(stone);
    if (Collider2D* hit = physics.OverlapCircle(point, PICK_RADIUS, layerCell))
        if (auto* cell = hit->gameObject().GetComponent<LevelGD::Cell>()) return PickCell(cell);
    // Reached only when no layer gave a piece: a press on empty space clears the selection.
    PickNothing();
}

// Column first, so idX 2 and idY 5 read "2-5". The cell must not be null; callers test it
// beforehand.
std::string LevelDesign::CellText(const LevelGD::Cell* cell) const {
    return std::to_string(cell->idX) + "-" + std::to_string(cell->idY);
}

// Has two uses. While a link is being made, the capybara hit becomes the partner of the current
// one; otherwise it becomes the current one and its values fill the panel.
void LevelDesign::PickCharacter(LevelGD::Character* hit) {
    Say("");
    if (isSelectingLinked) {
        // Link mode ends before the checks, so a refused partner also ends it and the link button
        // has to be pressed again.
        isSelectingLinked = false;
        Tint(selectLinkedImg, WHITE);
        if (!curCharacter) return Say("Pick the capybara to link before pressing the link button");
        if (curCharacter == hit) return Say("A capybara cannot be linked to itself");
        // A link is stored on both capybaras, as a pointer and as the partner's id. All four
        // assignments belong together; with one side left out, the two would disagree about the
        // link.
        curCharacter->charactedLinked = hit;
        hit->charactedLinked = curCharacter;
        curCharacter->idCharactedLinked = GetIDCharacter(hit);
        hit->idCharactedLinked = GetIDCharacter(curCharacter);
        const int linkedIndex = GetIDCharacter(hit);
        curCharacter->OnDeselected();
        curCharacter = nullptr;
        isSelectingCharacter = false;
        RefreshPanel();
        RefreshRemove();
        // Must follow RefreshPanel, which has just written 0 here because curCharacter is null.
        // The label then shows whom the capybara was linked to.
        SetText(characterLinkedTxt, std::to_string(linkedIndex));
        return;
    }
    // The old one is deselected before the new one is selected. When the same capybara is picked
    // again, the reverse order would leave it without its highlight.
    if (curCharacter) curCharacter->OnDeselected();
    curCharacter = hit;
    hit->OnSelected();
    // Marks curCharacter as picked from the board. PickNothing and RefreshRemove act on it only
    // with this flag, so a capybara just made is neither dropped nor offered for removal.
    isSelectingCharacter = true;
    SelectElement(static_cast<int>(Kind::Character));
    // A size the dropdown does not list gives -1 and leaves its choice alone. The value is set
    // without notifying, as showing a capybara is not an edit of it.
    if (const int option = OptionOfSize(hit->Size()); typeCharacterDropDown && option >= 0)
        typeCharacterDropDown->SetValueWithoutNotify(option);
    SetText(startCellTxt, hit->StartCell() ? CellText(hit->StartCell()) : "");
    SetText(endCellTxt, hit->EndCell() ? CellText(hit->EndCell()) : "");
    SetToggles(hit->IsLockDirection(), hit->HasLocked(), hit->HasKey());
    SetInput(idLinkedCharacter, std::to_string(hit->IdCharactedLinked()));
    SetText(characterLinkedTxt, std::to_string(GetIDCharacter(hit->charactedLinked)));
    RefreshRemove();
}

void LevelDesign::PickStone(LevelGD::Stone* hit) {
    Say("");
    // Deselecting comes first here too, so picking the same stone twice keeps it highlighted.
    if (curStone) curStone->OnDeselected();
    curStone = hit;
    hit->OnSelected();
    isSelectingStone = true;
    SelectElement(static_cast<int>(Kind::Stone));
}

// For capybaras, successive picks collect the two ends: pressing 2-1 and then 2-2 makes them
// startCell and endCell. Further picks change only curCellSelected until the pair is cleared. For
// the other kinds just the last cell matters.
void LevelDesign::PickCell(LevelGD::Cell* hit) {
    // In capybara mode the previous cell keeps its highlight, because the start has to stay
    // visible while the end is chosen.
    if (curCellSelected && eTypeElement != Kind::Character) curCellSelected->OnDeselected();
    curCellSelected = hit;
    hit->OnSelected();
    if (eTypeElement == Kind::Character) {
        if (!startCell) {
            startCell = hit;
            SetText(startCellTxt, CellText(hit));
        } else if (!endCell) {
            endCell = hit;
            SetText(endCellTxt, CellText(hit));
        }
        // A capybara picked from the board can be laid on new cells: without this the place
        // button would stay hidden and a placed capybara could never move.
        if (curCharacter && startCell && endCell) ShowButton(createElementOnMapObj, true);
    }
    // The cell may be a locked one, in which case the button now offers to unlock it.
    RefreshRemove();
}

void LevelDesign::PickNothing() {
    // Remembered now because curCharacter is null by the time the panel is brought up to date
    // below.
    const bool characterDropped = curCharacter && isSelectingCharacter;
    if (characterDropped) {
        curCharacter->OnDeselected();
        curCharacter = nullptr;
        isSelectingCharacter = false;
    }
    if (curStone && isSelectingStone) {
        curStone->OnDeselected();
        curStone = nullptr;
        isSelectingStone = false;
    }
    // PickCell sets curCellSelected whenever it sets an end, so one test covers all three
    // pointers. They can name the same cell, as after the second pick, and it is then deselected
    // twice.
    if (curCellSelected) {
        curCellSelected->OnDeselected();
        curCellSelected = nullptr;
        if (startCell) startCell->OnDeselected();
        if (endCell) endCell->OnDeselected();
        startCell = nullptr;
        endCell = nullptr;
    }
    // A capybara just made keeps what was typed for it.
    if (characterDropped) {
        // With curCharacter and both ends null this clears the toggles, the link fields and the
        // cell labels. In the other branch only the cell labels are emptied.
        RefreshPanel();
    } else {
        SetText(startCellTxt, "");
        SetText(endCellTxt, "");
    }
    RefreshRemove();
}

// Writes the state of curCharacter into the controls. Without one the toggles go off, the link
// fields show 0, and the size dropdown keeps its last choice for the next capybara.
void LevelDesign::RefreshPanel() {
    const LevelGD::Character* c = curCharacter;
    SetToggles(c && c->IsLockDirection(), c && c->HasLocked(), c && c->HasKey());
    SetInput(idLinkedCharacter, std::to_string(c ? c->IdCharactedLinked() : 0));
    SetText(characterLinkedTxt, std::to_string(c ? GetIDCharacter(c->charactedLinked) : 0));
    // Cells picked for a move show over the capybara's own.
    const LevelGD::Cell* start = startCell ? startCell : c ? c->StartCell() : nullptr;
    const LevelGD::Cell* end = endCell ? endCell : c ? c->EndCell() : nullptr;
    // Each end is chosen on its own: for a capybara on 1-1 and 1-2 with only startCell picked at
    // 3-0, the labels read "3-0" and "1-2".
    SetText(startCellTxt, start ? CellText(start) : "");
    SetText(endCellTxt, end ? CellText(end) : "");
    if (const int option = c ? OptionOfSize(c->Size()) : -1; typeCharacterDropDown && option >= 0)
        typeCharacterDropDown->SetValueWithoutNotify(option);
}

// Sets the remove button and the picked label from the current selection. It has to be called
// after each change to the selection or to a cell's lock, as nothing else here keeps the two in
// step.
void LevelDesign::RefreshRemove() {
    // Gives the position in the list counted from 0, the same number EditorState reports for the
    // current piece. The item is expected to be in the list.
    const auto index = [](const auto& list, const auto* item) {
        return std::to_string(std::find(list.begin(), list.end(), item) - list.begin());
    };
    // The button acts on the kind being edited, so it offers only what that kind would remove.
    std::string removes;
    switch (eTypeElement) {
    case Kind::Character:
        if (curCharacter && isSelectingCharacter) removes = "Remove capybara " + index(characters, curCharacter);
        break;
    case Kind::Stone:
        if (curStone && isSelectingStone) removes = "Remove stone " + index(stones, curStone);
        break;
    case Kind::CellLocked:
        // Only a lock can be taken off a cell, so an open one leaves the text empty and the button
        // hidden.
        if (curCellSelected && curCellSelected->isLocked) removes = "Unlock cell " + CellText(curCellSelected);
        break;
    case Kind::None: break;
    }
    // The text doubles as the condition: empty means that there is nothing to remove. The label is
    // then left alone, since it is only rewritten when there is an action to name.
    ShowButton(removeElementOnMapObj, !removes.empty());
    if (!removes.empty()) SetText(removeTxt, removes);

    // Unlike the button, this label ignores the kind being edited and names the first selection
    // found: capybara, then stone, then cell. Capybara 2 of size 3 reads "Picked: capybara 2, size
    // 3" even if a cell is selected too.
    std::string picked;
    if (curCharacter)
        picked = "Picked: capybara " + index(characters, curCharacter) + ", size " + std::to_string(curCharacter->Size());
    else if (curStone)
        picked = "Picked: stone " + index(stones, curStone);
    else if (curCellSelected)
        picked = "Picked: cell " + CellText(curCellSelected);
    SetText(pickedTxt, picked);
}

// Names the cell under the pointer. Only the cell layer is queried, so a cell is named even when a
// capybara or stone covers it.
void LevelDesign::ShowHover() {
    if (!hoverTxt) return;
    // Starts empty and is written on every path below, so the label clears when the pointer leaves
    // the board.
    std::string text;
    if (const Camera* camera = Camera::main()) {
        const Vec2 screen = Engine::Current().input().mousePosition();
        const Vec2 point = camera->ScreenToWorldPoint({screen.x, screen.y, 0}).xy();
        if (Collider2D* hit = Engine::Current().Service<Physics2D>().OverlapCircle(point, PICK_RADIUS, layerCell))
            if (const auto* cell = hit->gameObject().GetComponent<LevelGD::Cell>()) text = "Cell " + CellText(cell);
    }
    hoverTxt->text = text;
}

// Finds the option whose whole text is the number: with options "2", "3", "4", size 3 gives 1. The
// result is -1 when the dropdown is missing or has no such option, and callers then leave the
// choice as it is.
int LevelDesign::OptionOfSize(int size) const {
    if (!typeCharacterDropDown) return -1;
    const auto& options = typeCharacterDropDown->options;
    const auto it = std::find(options.begin(), options.end(), std::to_string(size));
    return it == options.end() ? -1 : static_cast<int>(it - options.begin());
}

// ---------------------------------------------------------------- export

void LevelDesign::Say(const std::string& text) {
    // Kept apart from the label, so the last message survives in a scene without messageTxt. Empty
    // text clears both, which is how the actions above drop an old message before they start.
    message_ = text;
    SetText(messageTxt, text);
}

// A missing button is accepted, since Show skips null.
void LevelDesign::ShowButton(GameObject* button, bool shown) { Show(button, shown); }

} // namespace capy
