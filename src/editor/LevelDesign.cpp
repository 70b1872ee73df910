#include "editor/LevelDesign.h"

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <limits>

#include <nlohmann/json.hpp>

#include "board/LevelLoader.h"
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

namespace {

constexpr float PICK_RADIUS = 0.1f;
constexpr float CELL_PITCH = 0.92f;
constexpr float HALF_PITCH = 0.46f;
constexpr float COLUMN_SPACING = 0.7967434f;
constexpr Color GREEN{0, 1, 0, 1};
constexpr Color WHITE{1, 1, 1, 1};

// A whole decimal number and nothing else; text typed by hand must never throw or wrap.
std::optional<int> ParseInt(const std::string& text) {
    if (text.empty()) return std::nullopt;
    errno = 0;
    char* end = nullptr;
    const long long value = std::strtoll(text.c_str(), &end, 10);
    if (errno != 0 || *end != '\0' || end == text.c_str()) return std::nullopt;
    if (value < std::numeric_limits<int>::min() || value > std::numeric_limits<int>::max()) return std::nullopt;
    return static_cast<int>(value);
}

void Show(GameObject* object, bool shown) {
    if (object) object->SetActive(shown);
}

void Tint(Image* image, Color color) {
    if (image) image->color = color;
}

void SetText(Text* label, const std::string& text) {
    if (label) label->text = text;
}

void SetInput(InputField* field, const std::string& text) {
    if (field) field->SetTextWithoutNotify(text);
}

std::string InputText(const InputField* field) { return field ? field->text : std::string{}; }

ObjectPool& Pool() { return Engine::Current().Service<ObjectPool>(); }

// How many cells column `c` of the editor board holds.
int ColumnCount(int height, bool isCenterHighest, int c) {
    if (c % 2 == 0) return std::max(0, height);
    return std::max(0, isCenterHighest ? height - 1 : height + 1);
}

} // namespace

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

void LevelDesign::Start() {
    BindButton(createMapBtn, "LevelDesign.CreateMap", [this] { CreateMap(); });
    BindButton(loadLevelBtn, "LevelDesign.LoadLevel", [this] { LoadLevel(); });
    BindButton(saveLevelBtn, "LevelDesign.SaveLevel", [this] { SaveLevel(); });
    BindButton(clearLevelBtn, "LevelDesign.ClearLevel", [this] { ClearLevel(); });
    BindButton(exportLevelBtn, "LevelDesign.ExportLevel", [this] { ExportLevel(); });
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

    SelectElement(static_cast<int>(Kind::Character));
    ShowButton(removeElementOnMapObj, false);
}

// ---------------------------------------------------------------- board

void LevelDesign::ReturnBoard() {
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
    RefreshPanel();
    RefreshRemove();
}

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
    if (!w || !h) return Say("Width and height must be whole numbers");
    if (std::string why = CheckSize(*w, *h); !why.empty()) return Say(why);
    LayOut(*w, *h, true);
}

std::string LevelDesign::CheckSize(int w, int h) {
    if (w <= MAX_BOARD_SIDE && h <= MAX_BOARD_SIDE) return {};
    return "The editor shows boards up to " + std::to_string(MAX_BOARD_SIDE) + " x " + std::to_string(MAX_BOARD_SIDE) +
           "; " + std::to_string(w) + " x " + std::to_string(h) + " is too large";
}

void LevelDesign::LayOut(int w, int h, bool centerHighest) {
    ReturnBoard();
    width = w;
    height = h;
    isCenterHighest = centerHighest;

    for (int c = 0; c < width; ++c) {
        float y0 = static_cast<float>(height / 2) * -CELL_PITCH;
        if (height % 2 == 0) y0 += HALF_PITCH;
        if (c % 2 == 1) y0 += isCenterHighest ? HALF_PITCH : -HALF_PITCH;
        const float x = static_cast<float>(c) * COLUMN_SPACING - static_cast<float>(width / 2) * COLUMN_SPACING;
        LevelGD::ColCell column;
        const int count = ColumnCount(height, isCenterHighest, c);
        for (int i = 0; i < count; ++i) {
            GameObject* go = Pool().Spawn(CELL_TEMPLATE, cellParentTF);
            LevelGD::Cell* cell = go ? go->GetComponent<LevelGD::Cell>() : nullptr;
            if (!cell) {
                if (go) Pool().Recycle(go);
                colCells.push_back(std::move(column));
                Say(std::string("The template ") + CELL_TEMPLATE + " is missing");
                return;
            }
            go->transform().SetLocalPosition({x, y0 + static_cast<float>(i) * CELL_PITCH, 0});
            go->transform().SetLocalEulerZ(0);
            cell->Init(c, i);
            // A cell back from the pool keeps the looks of its last board.
            cell->OnUnlocked();
            cell->OnDeselected();
            column.cells.push_back(cell);
        }
        colCells.push_back(std::move(column));
    }
}

LevelGD::Cell* LevelDesign::GetCell(int idX, int idY) const {
    if (idX < 0 || idX >= static_cast<int>(colCells.size())) return nullptr;
    const auto& cells = colCells[static_cast<std::size_t>(idX)].cells;
    if (idY < 0 || idY >= static_cast<int>(cells.size())) return nullptr;
    return cells[static_cast<std::size_t>(idY)];
}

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
    if (!message_.empty()) return;
    SpawnElement(*read.asset);
    if (!message_.empty()) return;
    const std::vector<std::string> problems = ValidateLevelData(level, path + ".json");
    if (!problems.empty()) Say("Loaded with " + std::to_string(problems.size()) + " problem(s): " + problems.front());
}

void LevelDesign::SpawnElement(const LevelAsset& asset) {
    const LevelData& level = asset.levelData;
    int missing = 0;
    for (const CellData& locked : level.lockedCells) {
        LevelGD::Cell* cell = GetCell(locked.idX, locked.idY);
        if (!cell) {
            ++missing;
            continue;
        }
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
        character->Init(start && end ? start : nullptr, start && end ? end : nullptr, data.isLockDirection,
                        data.hasLocked, data.hasKey, data.characterLinked, data.idLinked);
        characters.push_back(character);
    }
    for (const StoneData& data : level.stoneDatas) {
        LevelGD::Cell* cell = GetCell(data.cell.idX, data.cell.idY);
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
    for (LevelGD::Character* character : characters) {
        if (!character->HasKey() && !character->HasLocked()) continue;
        const int linked = character->IdCharactedLinked();
        if (linked >= 0 && linked < static_cast<int>(characters.size())) {
            character->charactedLinked = characters[static_cast<std::size_t>(linked)];
        } else {
            DebugLog::Log("Error IdCharactedLinked");
        }
    }
    if (missing > 0) Say(std::to_string(missing) + " piece(s) name cells off the board and are not on it");
}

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
    character->id = templateName;
    character->charactedLinked = nullptr;
    character->Init(nullptr, nullptr, false, false, false, 0, 0);
    character->OnDeselected();
    return character;
}

LevelGD::Stone* LevelDesign::SpawnStone(Transform* parent, Vec3 position) {
    GameObject* go = Pool().Spawn(STONE_TEMPLATE, position, parent);
    LevelGD::Stone* stone = go ? go->GetComponent<LevelGD::Stone>() : nullptr;
    if (!stone) {
        if (go) Pool().Recycle(go);
        return nullptr;
    }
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

void LevelDesign::Lock(LevelGD::Cell* cell) {
    if (!cell->isLocked) lockedCells_.push_back(cell);
    cell->OnLocked();
}

void LevelDesign::Unlock(LevelGD::Cell* cell) {
    std::erase(lockedCells_, cell);
    cell->OnUnlocked();
}

// ---------------------------------------------------------------- the element panel

void LevelDesign::SelectElement(int kind) {
    eTypeElement = kind >= 0 && kind <= 3 ? static_cast<Kind>(kind) : Kind::None;
    SetText(elementTxt, LevelGD::EnumName(eTypeElement) + ":");
    OnElementSelected();
}

void LevelDesign::OnElementSelected() {
    switch (eTypeElement) {
    case Kind::Character:
        Tint(characterBtn, GREEN);
        Tint(cellLockedBtn, WHITE);
        Tint(stoneBtn, WHITE);
        Show(characterInfo, true);
        Show(cellLockedInfo, false);
        Show(stoneInfo, false);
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

void LevelDesign::SetToggles(bool lockDirection, bool locked, bool key) {
    if (isLockDirection) isLockDirection->SetIsOnWithoutNotify(lockDirection);
    if (hasLocked) hasLocked->SetIsOnWithoutNotify(locked);
    if (hasKey) hasKey->SetIsOnWithoutNotify(key);
}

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
        RefreshRemove();
        return;
    case Kind::Character: {
        if (!curCharacter) return Say("Create or pick a capybara first");
        if (!startCell) return Say("Pick the start cell");
        if (!endCell) return Say("Pick the end cell");
        const std::optional<int> linked = ParseInt(InputText(idLinkedCharacter));
        if (!linked) return Say("The link number must be a whole number");
        // A capybara moved keeps everything but its cells (its pair and colour with them); a new
        // one takes the link number typed.
        const bool moving = curCharacter->StartCell() && curCharacter->EndCell();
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
        RefreshPanel();
        RefreshRemove();
        return;
    }
    case Kind::None: return;
    }
}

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

void LevelDesign::SelectCharacterLinked() {
    isSelectingLinked = true;
    Tint(selectLinkedImg, GREEN);
}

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

void LevelDesign::OnEndEditIdLinked(const std::string&) {
    if (!curCharacter) return;
    const std::optional<int> colour = ParseInt(InputText(idLinkedCharacter));
    if (!colour) return Say("The link number must be a whole number");
    const int count = static_cast<int>(std::min(curCharacter->keySprs.size(), curCharacter->lockSprs.size()));
    if (*colour < 0 || *colour >= count) return Say("Key and lock colours run from 0 to " + std::to_string(count - 1));
    Say("");
    curCharacter->idLinked = *colour;
    curCharacter->SetIdLinked();
}

int LevelDesign::GetIDCharacter(const LevelGD::Character* character) const {
    if (!character) return 0;
    const auto it = std::find(characters.begin(), characters.end(), character);
    if (it != characters.end()) return static_cast<int>(it - characters.begin());
    return character->transform().GetSiblingIndex();
}

// ---------------------------------------------------------------- picking

bool LevelDesign::IsPoiterUI() const {
    Engine& engine = Engine::Current();
    if (engine.input().touchCount() == 0) return false;
    return engine.Service<EventSystem>().IsPointerOverGameObject();
}

void LevelDesign::Update() {
    Engine& engine = Engine::Current();
    const Input& input = engine.input();
    ShowHover();
    if (!input.GetMouseButtonDown(0) || IsPoiterUI()) return;
    const Camera* camera = Camera::main();
    if (!camera) return;
    const Vec2 screen = input.mousePosition();
    const Vec2 point = camera->ScreenToWorldPoint({screen.x, screen.y, 0}).xy();
    Physics2D& physics = engine.Service<Physics2D>();

    if (Collider2D* hit = physics.OverlapCircle(point, PICK_RADIUS, layerCharacter))
        if (auto* character = hit->gameObject().GetComponent<LevelGD::Character>()) return PickCharacter(character);
    if (Collider2D* hit = physics.OverlapCircle(point, PICK_RADIUS, layerStone))
        if (auto* stone = hit->gameObject().GetComponent<LevelGD::Stone>()) return PickStone(stone);
    if (Collider2D* hit = physics.OverlapCircle(point, PICK_RADIUS, layerCell))
        if (auto* cell = hit->gameObject().GetComponent<LevelGD::Cell>()) return PickCell(cell);
    PickNothing();
}

std::string LevelDesign::CellText(const LevelGD::Cell* cell) const {
    return std::to_string(cell->idX) + "-" + std::to_string(cell->idY);
}

void LevelDesign::PickCharacter(LevelGD::Character* hit) {
    Say("");
    if (isSelectingLinked) {
        isSelectingLinked = false;
        Tint(selectLinkedImg, WHITE);
        if (!curCharacter) return Say("Pick the capybara to link before pressing the link button");
        if (curCharacter == hit) return Say("A capybara cannot be linked to itself");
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
        SetText(characterLinkedTxt, std::to_string(linkedIndex));
        return;
    }
    if (curCharacter) curCharacter->OnDeselected();
    curCharacter = hit;
    hit->OnSelected();
    isSelectingCharacter = true;
    SelectElement(static_cast<int>(Kind::Character));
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
    if (curStone) curStone->OnDeselected();
    curStone = hit;
    hit->OnSelected();
    isSelectingStone = true;
    SelectElement(static_cast<int>(Kind::Stone));
}

void LevelDesign::PickCell(LevelGD::Cell* hit) {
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
    RefreshRemove();
}

void LevelDesign::PickNothing() {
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
        RefreshPanel();
    } else {
        SetText(startCellTxt, "");
        SetText(endCellTxt, "");
    }
    RefreshRemove();
}

void LevelDesign::RefreshPanel() {
    const LevelGD::Character* c = curCharacter;
    SetToggles(c && c->IsLockDirection(), c && c->HasLocked(), c && c->HasKey());
    SetInput(idLinkedCharacter, std::to_string(c ? c->IdCharactedLinked() : 0));
    SetText(characterLinkedTxt, std::to_string(c ? GetIDCharacter(c->charactedLinked) : 0));
    // Cells picked for a move show over the capybara's own.
    const LevelGD::Cell* start = startCell ? startCell : c ? c->StartCell() : nullptr;
    const LevelGD::Cell* end = endCell ? endCell : c ? c->EndCell() : nullptr;
    SetText(startCellTxt, start ? CellText(start) : "");
    SetText(endCellTxt, end ? CellText(end) : "");
    if (const int option = c ? OptionOfSize(c->Size()) : -1; typeCharacterDropDown && option >= 0)
        typeCharacterDropDown->SetValueWithoutNotify(option);
}

void LevelDesign::RefreshRemove() {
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
        if (curCellSelected && curCellSelected->isLocked) removes = "Unlock cell " + CellText(curCellSelected);
        break;
    case Kind::None: break;
    }
    ShowButton(removeElementOnMapObj, !removes.empty());
    if (!removes.empty()) SetText(removeTxt, removes);

    std::string picked;
    if (curCharacter)
        picked = "Picked: capybara " + index(characters, curCharacter) + ", size " + std::to_string(curCharacter->Size());
    else if (curStone)
        picked = "Picked: stone " + index(stones, curStone);
    else if (curCellSelected)
        picked = "Picked: cell " + CellText(curCellSelected);
    SetText(pickedTxt, picked);
}

void LevelDesign::ShowHover() {
    if (!hoverTxt) return;
    std::string text;
    if (const Camera* camera = Camera::main()) {
        const Vec2 screen = Engine::Current().input().mousePosition();
        const Vec2 point = camera->ScreenToWorldPoint({screen.x, screen.y, 0}).xy();
        if (Collider2D* hit = Engine::Current().Service<Physics2D>().OverlapCircle(point, PICK_RADIUS, layerCell))
            if (const auto* cell = hit->gameObject().GetComponent<LevelGD::Cell>()) text = "Cell " + CellText(cell);
    }
    hoverTxt->text = text;
}

int LevelDesign::OptionOfSize(int size) const {
    if (!typeCharacterDropDown) return -1;
    const auto& options = typeCharacterDropDown->options;
    const auto it = std::find(options.begin(), options.end(), std::to_string(size));
    return it == options.end() ? -1 : static_cast<int>(it - options.begin());
}

// ---------------------------------------------------------------- export

LevelDesign::BoardRecord LevelDesign::BuildLevelData() const {
    if (colCells.empty()) return {std::nullopt, "There is no board to export"};
    LevelData level;
    level.width = width;
    level.height = height;
    level.isCenterHighest = isCenterHighest;
    for (const LevelGD::Cell* cell : lockedCells_)
        if (cell->isLocked) level.lockedCells.emplace_back(cell->idX, cell->idY);
    for (std::size_t i = 0; i < stones.size(); ++i) {
        const LevelGD::Stone* stone = stones[i];
        if (!stone->isPlaced) return {std::nullopt, "Stone " + std::to_string(i) + " is not placed on the board"};
        level.stoneDatas.emplace_back(CellData{stone->idX, stone->idY});
    }
    for (std::size_t i = 0; i < characters.size(); ++i) {
        const LevelGD::Character* c = characters[i];
        const std::string who = "Capybara " + std::to_string(i);
        if (!c->StartCell() || !c->EndCell()) return {std::nullopt, who + " is not placed on the board"};
        if ((c->HasKey() || c->HasLocked()) && c->charactedLinked) {
            const auto it = std::find(characters.begin(), characters.end(), c->charactedLinked);
            const int now = static_cast<int>(it - characters.begin());
            if (it != characters.end() && now != c->IdCharactedLinked())
                return {std::nullopt, who + " links to " + std::to_string(c->IdCharactedLinked()) +
                                          ", but the capybara it was linked with is now " + std::to_string(now) +
                                          "; link them again"};
        }
        level.characterDatas.emplace_back(c->id, CellData{c->StartCell()->idX, c->StartCell()->idY},
                                          CellData{c->EndCell()->idX, c->EndCell()->idY}, c->IsLockDirection(),
                                          c->HasLocked(), c->HasKey(), c->idLinked, c->IdCharactedLinked());
    }
    return {std::move(level), {}};
}

void LevelDesign::ExportLevel() {
    Say("");
    const std::string name = InputText(exportInput);
    if (std::string why = ExportFolder::CheckName(name); !why.empty()) return Say(why);
    const BoardRecord record = BuildLevelData();
    if (!record.level) return Say("Not exported: " + record.error);
    const std::string fileName = ExportFolder::StemOf(name) + ".json";
    const std::vector<std::string> problems = ValidateLevelData(*record.level, fileName);
    if (!problems.empty()) return Say("Not exported: " + problems.front());
    const nlohmann::json asset = LevelAssetToJson(LevelAsset(*record.level));
    std::string warning;
    if (const SolverResult proof = SolveLevel(*record.level); !proof.solved) {
        warning = UnsolvedReason(*record.level, proof);
        // Asked again for the same board under the same name: the designer has read why.
        const std::string text = asset.dump();
        if (text != unprovenAsset_ || name != unprovenName_) {
            unprovenAsset_ = text;
            unprovenName_ = name;
            return Say("Not exported: " + warning + ". Press Export again to write it anyway");
        }
    }
    unprovenAsset_.clear();
    unprovenName_.clear();
    const ExportFolder::WriteResult written = Engine::Current().Service<ExportFolder>().Write(name, asset);
    if (!written.Ok()) return Say("Not exported: " + written.error);
    Say("Exported " + written.file.string() + (warning.empty() ? "" : ", although " + warning));
}

std::string LevelDesign::UnsolvedReason(const LevelData& level, const SolverResult& proof) {
    if (proof.gaveUp) return "it is not proven solvable: " + proof.problem;
    // The capybaras whose absence alone would let the rest be cleared: the knot to untie.
    std::vector<std::size_t> stuck;
    for (std::size_t i = 0; i < level.characterDatas.size(); ++i) {
        LevelData without = level;
        without.characterDatas.erase(without.characterDatas.begin() + static_cast<std::ptrdiff_t>(i));
        const int gone = static_cast<int>(i);
        for (CharacterData& c : without.characterDatas) {
            if ((c.hasKey || c.hasLocked) && c.characterLinked == gone) {
                c.hasKey = false;
                c.hasLocked = false;
                c.characterLinked = 0;
            } else if (c.characterLinked > gone) {
                --c.characterLinked;
            }
        }
        if (SolveLevel(without).solved) stuck.push_back(i);
    }
    std::string reason = "it is not solvable: " + proof.problem;
    if (stuck.empty()) return reason;
    std::string names;
    for (std::size_t k = 0; k < stuck.size(); ++k)
        names += (k == 0 ? "" : k + 1 == stuck.size() ? " and " : ", ") + std::to_string(stuck[k]);
    return reason + "; " + (stuck.size() == 1 ? "capybara " : "capybaras ") + names + " can never leave";
}

// ---------------------------------------------------------------- looks

void LevelDesign::Say(const std::string& text) {
    message_ = text;
    SetText(messageTxt, text);
}

void LevelDesign::ShowButton(GameObject* button, bool shown) { Show(button, shown); }

} // namespace capy
