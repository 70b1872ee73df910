#pragma once
#include <optional>
#include <string>
#include <vector>

#include "board/LevelAsset.h"
#include "board/LevelSolver.h"
#include "editor/LevelGDCharacter.h"
#include "editor/LevelGDColCell.h"
#include "editor/LevelGDStone.h"
#include "editor/LevelGDTypeElement.h"
#include "engine/Component.h"
#include "engine/Math.h"

namespace capy {

class Dropdown;
class GameObject;
class Image;
class InputField;
class Text;
class Toggle;
class Transform;

/// The level editor's controller, in a scene of its own: lays out an empty board or shows a
/// stored level, creates capybaras and stones and places them on cells, locks cells, links a
/// key carrier with a locked capybara, removes any of these, and exports the board as a level
/// asset. Its pieces are the display-only LevelGD pieces from the object pool.
class LevelDesign : public Component {
public:
    /// The largest board side the editor lays out: the largest the board camera is tuned for.
    static constexpr int MAX_BOARD_SIDE = 14;
    static constexpr const char* CELL_TEMPLATE = "LevelDesign/Cell";
    static constexpr const char* STONE_TEMPLATE = "LevelDesign/Stone";
    static constexpr const char* TEMPLATE_FOLDER = "LevelDesign/";
    /// A new capybara's template: "LevelDesign/" + this + the dropdown option's text.
    static constexpr const char* CHARACTER_NAME = "Character";
    static constexpr const char* LEVEL_FOLDER = "Levels/";

    int layerCharacter = 0;
    int layerCell = 0;
    int layerStone = 0;
    std::vector<LevelGD::ColCell> colCells;
    std::vector<LevelGD::Character*> characters;
    std::vector<LevelGD::Stone*> stones;
    Transform* cellParentTF = nullptr;
    Transform* characterParentTF = nullptr;
    Transform* stoneParentTF = nullptr;
    Transform* tempTF = nullptr;
    InputField* levelInput = nullptr;
    InputField* widthInput = nullptr;
    InputField* heightInput = nullptr;
    InputField* idLinkedCharacter = nullptr;
    /// Name of the file ExportLevel writes.
    InputField* exportInput = nullptr;
    Image* characterBtn = nullptr;
    Image* cellLockedBtn = nullptr;
    Image* stoneBtn = nullptr;
    Text* elementTxt = nullptr;
    GameObject* characterInfo = nullptr;
    GameObject* cellLockedInfo = nullptr;
    GameObject* stoneInfo = nullptr;
    GameObject* createBtn = nullptr;
    GameObject* createElementOnMapObj = nullptr;
    GameObject* removeElementOnMapObj = nullptr;
    Text* startCellTxt = nullptr;
    Text* endCellTxt = nullptr;
    Text* characterLinkedTxt = nullptr;
    Toggle* isLockDirection = nullptr;
    Toggle* hasLocked = nullptr;
    Toggle* hasKey = nullptr;
    Image* selectLinkedImg = nullptr;
    Dropdown* typeCharacterDropDown = nullptr;
    /// The editor's one line to the developer: refusals and what a missing selection lacks.
    Text* messageTxt = nullptr;
    /// What the remove button removes ("Remove capybara 2", "Unlock cell 3-1").
    Text* removeTxt = nullptr;
    /// What is picked, since a picked capybara differs from the others only by its animation.
    Text* pickedTxt = nullptr;
    /// The cell under the pointer ("Cell 3-1"), so a designer knows the addresses.
    Text* hoverTxt = nullptr;
    GameObject* loadLevelBtn = nullptr;
    GameObject* createMapBtn = nullptr;
    GameObject* clearLevelBtn = nullptr;
    GameObject* saveLevelBtn = nullptr;
    GameObject* exportLevelBtn = nullptr;

    int width = 0;
    int height = 0;
    /// Column layout of the board shown: set for a board laid out here, the level's own for a
    /// loaded level.
    bool isCenterHighest = true;
    bool isSelectingLinked = false;
    bool isSelectingCharacter = false;
    bool isSelectingStone = false;
    LevelGD::eTypeElement eTypeElement = LevelGD::eTypeElement::Character;
    LevelGD::Character* curCharacter = nullptr;
    LevelGD::Stone* curStone = nullptr;
    LevelGD::Cell* curCellSelected = nullptr;
    LevelGD::Cell* startCell = nullptr;
    LevelGD::Cell* endCell = nullptr;

    std::string TypeName() const override { return "LevelDesign"; }
    void Reflect(Reflector& r) override;

    /// Binds the controls, chooses the Character kind and hides the remove button.
    void Start() override;
    /// Picks what lies under a fresh press outside the interface.
    void Update() override;

    /// Clears the board and lays out a new one from widthInput and heightInput.
    void CreateMap();
    /// Shows the level named in levelInput ("Levels/" + text).
    void LoadLevel();
    /// Does nothing: the board leaves the editor only through ExportLevel.
    void SaveLevel();
    /// Gives every cell, capybara and stone back to the pool.
    void ClearLevel();
    /// Chooses the kind of element being edited (an eTypeElement value).
    void SelectElement(int eTypeElement);
    /// A new capybara or stone at the spawn anchor.
    void CreateElement();
    /// Places the current element on the board.
    void CreateElementOnMap();
    /// Removes the current element, or unlocks the picked cell.
    void RemoveElementOnMap();
    /// Link mode: the next capybara picked is linked with the current one.
    void SelectCharacterLinked();
    void OnValueLockDirectionChanged(bool isOn);
    void OnValueLockedChanged(bool isOn);
    void OnValueKeyChanged(bool isOn);
    void OnEndEditIdLinked(const std::string& txt);
    /// Writes the board as a level asset named by exportInput into the export folder, when
    /// the level checks would accept it and the solver proves it can be cleared. A board not
    /// proven is refused with the reason; pressing again for the same board and name writes it
    /// with the warning kept.
    void ExportLevel();
    /// Whether the first touch is over the interface; false with no touch.
    bool IsPoiterUI() const;

    /// The level record of the board being edited, or why it cannot become one (a piece not
    /// placed, a link out of date). The level invariants are not checked here.
    struct BoardRecord {
        std::optional<LevelData> level;
        std::string error;
    };
    BoardRecord BuildLevelData() const;
    /// Index of `character` in `characters`; failing that, its place among its parent's children.
    int GetIDCharacter(const LevelGD::Character* character) const;
    /// The last line shown to the developer ("" when none).
    const std::string& Message() const { return message_; }
    /// The cells locked, in the order they were locked (the order an export keeps).
    const std::vector<LevelGD::Cell*>& LockedCells() const { return lockedCells_; }
    LevelGD::Cell* GetCell(int idX, int idY) const;

private:
    void SpawnElement(const LevelAsset& asset);
    void OnElementSelected();
    /// Lays out the board with the given column layout (the body of CreateMap).
    void LayOut(int width, int height, bool isCenterHighest);
    void ReturnBoard();
    /// Why the editor cannot show a board of this size ("" when it can).
    static std::string CheckSize(int width, int height);
    void PickCharacter(LevelGD::Character* hit);
    void PickStone(LevelGD::Stone* hit);
    void PickCell(LevelGD::Cell* hit);
    void PickNothing();
    LevelGD::Character* SpawnCharacter(const std::string& templateName, Transform* parent, Vec3 position);
    LevelGD::Stone* SpawnStone(Transform* parent, Vec3 position);
    void Say(const std::string& text);
    void ShowButton(GameObject* button, bool shown);
    void SetToggles(bool lockDirection, bool locked, bool key);
    void Lock(LevelGD::Cell* cell);
    void Unlock(LevelGD::Cell* cell);
    void ForgetSelections();
    std::string CellText(const LevelGD::Cell* cell) const;
    /// The panel from the current selection: toggles, link number, start and end, the type.
    void RefreshPanel();
    /// The remove button shown exactly when it has something to remove, named on its label;
    /// the picked line with it.
    void RefreshRemove();
    void ShowHover();
    /// Why the solver could not prove the board, naming the capybaras that cannot leave.
    static std::string UnsolvedReason(const LevelData& level, const SolverResult& proof);
    /// The dropdown option naming capybaras of `size`; -1 when there is none.
    int OptionOfSize(int size) const;

    std::vector<LevelGD::Cell*> lockedCells_;
    std::string message_;
    /// The asset text and file name of an export refused as not proven, which a second press
    /// writes anyway.
    std::string unprovenAsset_;
    std::string unprovenName_;
};

} // namespace capy
