#pragma once
#include <string>
#include <vector>

#include "engine/Component.h"

namespace capy {
class GameObject;
class SkeletonAnimation;
class SpriteRenderer;
class Transform;
} // namespace capy

namespace capy::LevelGD {

class Cell;

/// A capybara as the editor shows it: where it lies, its lock, key, belt and lock-direction
/// markers in the colour of its key/lock pair, and its idle or picked animation. Spawned from
/// "LevelDesign/" + template name; it never runs, turns or collides.
class Character : public Component {
public:
    /// Cells covered; fixed by the template.
    int size = 2;
    GameObject* lockObj = nullptr;
    GameObject* lockDirectionObj = nullptr;
    GameObject* beltObj = nullptr;
    Transform* keyTF = nullptr;
    SpriteRenderer* keyRender = nullptr;
    SpriteRenderer* lockRender = nullptr;
    std::vector<std::string> keySprs;
    std::vector<std::string> lockSprs;
    /// The belt is drawn in its key's colour, as on the game board.
    SpriteRenderer* beltRender = nullptr;
    std::vector<std::string> beltSprs;
    SkeletonAnimation* headAnim = nullptr;
    SkeletonAnimation* tailAnim = nullptr;
    SkeletonAnimation* bodyAnim = nullptr;

    bool isLockDirection = false;
    bool hasLocked = false;
    bool hasKey = false;
    /// Index in the editor's list of the capybara this one is linked to.
    int idCharactedLinked = 0;
    Cell* startCell = nullptr;
    Cell* endCell = nullptr;
    /// Colour of the key/lock pair: index into keySprs and lockSprs.
    int idLinked = 0;
    Character* charactedLinked = nullptr;
    /// The template name the record stores as `id` ("Character3"); set by whoever spawns it.
    std::string id;

    std::string TypeName() const override { return "LevelGD.Character"; }
    void Reflect(Reflector& r) override;

    bool IsLockDirection() const { return isLockDirection; }
    void SetIsLockDirection(bool value) { isLockDirection = value; }
    bool HasLocked() const { return hasLocked; }
    void SetHasLocked(bool value) { hasLocked = value; }
    bool HasKey() const { return hasKey; }
    void SetHasKey(bool value) { hasKey = value; }
    Cell* StartCell() const { return startCell; }
    void SetStartCell(Cell* cell) { startCell = cell; }
    Cell* EndCell() const { return endCell; }
    void SetEndCell(Cell* cell) { endCell = cell; }
    int Size() const { return size; }
    void SetSize(int value) { size = value; }
    int IdCharactedLinked() const { return idCharactedLinked; }
    void SetIdCharactedLinked(int value) { idCharactedLinked = value; }

    /// Plays "idle", looping, on the three parts.
    void Start() override;

    /// Shows the markers, stores the record's values and lies from `startCell` towards
    /// `endCell`. Neither the run's length nor the cells' being free is checked. With a cell
    /// missing it keeps its place and turn.
    void Init(Cell* startCell, Cell* endCell, bool isLockDirection, bool hasLocked, bool hasKey, int idCharacterLinked,
              int idLinked);
    /// "drag", looping, at once.
    void OnSelected();
    /// "idle", looping, at once.
    void OnDeselected();
    /// Puts the key, belt and lock pictures of colour `idLinked` in place, shown or not.
    void SetIdLinked();
    void SetLock();
    void SetLockDirection();
    void SetKey();
    void SetCharacterLinked(Character* character) { charactedLinked = character; }
    /// Whether the picked animation is playing.
    bool IsSelected() const;

private:
    void Play(const std::string& name);
    void PutLockSprite();
    void PutKeySprite();
};

} // namespace capy::LevelGD
