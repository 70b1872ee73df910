#pragma once
#include <string>
#include <vector>

#include "board/BoardLayers.h"
#include "board/CharacterData.h"
#include "engine/Component.h"
#include "engine/Math.h"
#include "engine/Tween.h"

namespace capy {

class Cell;
class Collider2D;
class GameObject;
class Grid;
class MeshRenderer;
class ParticleSystem;
class SkeletonAnimation;
class SpriteRenderer;
class Stone;
class Transform;

/// Where a run leaves the screen, chosen by the facing.
enum class eExitSide { Right, Up, Down, Left };

/// The two waypoints of a run off the screen and how far each lies along the facing.
struct RunPath {
    eExitSide side = eExitSide::Right;
    float t0 = 0, t1 = 0;
    Vec3 p0, p1;
};

/// The playing piece: lies on `size` cells from its start cell (the pivot) to its end cell (its
/// facing), turns about the start cell, runs off the screen along its facing when nothing lies
/// ahead, and bumps when it is in another's way. Spawned from "Gameplay/" + id, reused through
/// the object pool; Init resets what a previous level changed.
class Capybara : public Component {
public:
    static constexpr float BUMP_HEIGHT = 0.2f;
    static constexpr float BUMP_TIME = 0.1f;
    static constexpr float KEY_FLIGHT_TIME = 0.5f;
    /// Seconds of run per world unit: 10 units a second.
    static constexpr float RUN_TIME_PER_UNIT = 0.1f;
    static constexpr float FIRST_MARKING_DELAY = 0.1f;
    /// A run starts with a short crouch (the body squashed along its length), then stretches out.
    static constexpr float CROUCH_TIME = 0.12f;
    static constexpr Vec2 CROUCH_SCALE{0.86f, 1.1f};
    static constexpr float STRETCH_TIME = 0.18f;
    static constexpr Vec2 STRETCH_SCALE{1.1f, 0.94f};
    /// How far inside the screen's edge the exit puff lands.
    static constexpr float PUFF_INSET = 0.9f;
    /// The head shake of a capybara that cannot do what was asked: peak angle and length.
    static constexpr float REFUSE_ANGLE = 16.0f;
    static constexpr float REFUSE_TIME = 0.42f;
    /// The puzzled tilt of a capybara whose tap is refused: angle held, and the whole length.
    static constexpr float PUZZLED_ANGLE = 22.0f;
    static constexpr float PUZZLED_TIME = 0.6f;
    /// The padlock's wiggle when a locked capybara is pressed.
    static constexpr float LOCK_WIGGLE_ANGLE = 14.0f;
    static constexpr float LOCK_WIGGLE_TIME = 0.4f;

    GameObject* graphic = nullptr;
    int size = 2;
    SkeletonAnimation* headAnim = nullptr;
    SkeletonAnimation* tailAnim = nullptr;
    SkeletonAnimation* bodyAnim = nullptr;
    GameObject* wingObj = nullptr;
    ParticleSystem* dustVFX = nullptr;
    GameObject* lockObj = nullptr;
    GameObject* lockDirectionObj = nullptr;
    GameObject* beltObj = nullptr;
    Transform* keyTF = nullptr;
    SpriteRenderer* keyRender = nullptr;
    std::vector<std::string> keySprs;
    SpriteRenderer* lockRender = nullptr;
    std::vector<std::string> lockSprs;
    /// The belt's picture follows the key's pair, as the key and lock do.
    SpriteRenderer* beltRender = nullptr;
    std::vector<std::string> beltSprs;
    MeshRenderer* headRenderer = nullptr;
    MeshRenderer* tailRenderer = nullptr;
    MeshRenderer* bodyRenderer = nullptr;
    GameObject* pointCheck = nullptr;
    Collider2D* col2D = nullptr;
    bool isLockDirection = false;
    bool hasLocked = false;
    bool hasKey = false;
    bool hasEscape = false;
    Cell* startCell = nullptr;
    Cell* endCell = nullptr;
    /// The cells this capybara marks as covered.
    std::vector<Cell*> cells;
    Capybara* characterLinked = nullptr;
    int idCharactedLinked = 0;
    Vec3 startPosKey;
    bool onCollided = false;
    /// The board it lies on: its query masks, the screen edges a run leaves by, and the object
    /// a flying key is handed to. Set by the board before Init.
    Grid* grid = nullptr;

    std::string TypeName() const override { return "Capybara"; }
    void Reflect(Reflector& r) override;
    /// Records the key's authored place and takes the object's collider (on waking, because the
    /// first Init comes before the first Start).
    void Awake() override;

    /// Cells covered (template value).
    int Size() const { return size; }
    /// Cannot be turned by dragging.
    bool IsLockDirection() const { return isLockDirection; }
    /// Locked: shows its lock and cannot be picked up.
    bool HasLocked() const { return hasLocked; }
    /// Carries a key for its linked capybara.
    bool HasKey() const { return hasKey; }
    /// Has left the board for the rest of the level.
    bool HasEscape() const { return hasEscape; }
    /// The pivot cell.
    Cell* StartCell() const { return startCell; }
    /// The cell it faces.
    Cell* EndCell() const { return endCell; }
    /// The lock picture the flying key aims at.
    GameObject* LockObj() const { return lockObj; }
    /// Index of the linked capybara in the board's list.
    int IdCharactedLinked() const { return idCharactedLinked; }
    /// Between the start of a run and its end.
    bool IsRunning() const { return runTween.IsActive(); }
    /// Name of the animation playing on the body, "" when none.
    std::string CurrentAnimation() const;

    /// Set-up for a new level from its record, lying on the two cells of the board that the
    /// record's start and end cells name (the board resolves characterLinked afterwards). Marks
    /// the covered cells 0.1 s later, once every piece of the level exists.
    void Init(const CharacterData& data, Cell* startCell, Cell* endCell);
    /// Re-marks the covered cells for the current orientation.
    void CheckOverlapCell();
    /// Makes `candidate` the end cell when it lies size - 1 steps from the start cell along one
    /// of the six grid lines, is not locked and the straight way to it meets no other capybara
    /// and no stone; shows its can-place marker then.
    void CheckCanPlaceEndCell(Cell* candidate);
    /// Of the cells under the tip (`pointCheck`), the one nearest to it that lies size - 1
    /// steps from the start cell along a grid line, or nullptr. For the turn step.
    Cell* CellUnderTip() const;
    /// Looks of a capybara picked up ("drag").
    void OnSelected();
    /// Looks of a capybara at rest ("idle").
    void OnDeselected();
    /// The player let go: snaps onto the end cell, then runs when nothing lies ahead; otherwise,
    /// for a tap (`checkCollider`), the nearest blocker bumps. The capybara itself never bumps.
    void OnEndDrag(bool checkCollider);
    /// The player turned it and let go on the line it started from: it settles back onto its
    /// end cell and shakes its head; nothing is sent off.
    void SettleBack();
    /// Opens the lock (effect at the lock).
    void Unlock();
    /// Reverses the facing in place; nothing once escaped.
    void Shuffle();
    /// Flies away with wings over anything in the way, drawn above the resting capybaras.
    void Rescue();

    /// The first other capybara anywhere ahead on the line of the facing, or nullptr.
    Capybara* CheckCharacterCollided() const;
    /// The first stone anywhere ahead on the line of the facing, or nullptr.
    Stone* CheckStoneCollided() const;
    /// Leaves the board: key flight, "run", collider off, cells freed, path off the screen;
    /// emits "Escape" at the end.
    void Run();
    /// Waypoint callback of the run: at the first given waypoint, "EndSub" and a dust puff.
    void OnWayPointChange(int index);
    /// The bump of a blocker; ignored while one runs.
    void OnCollided();
    /// Shakes its head, so the player sees this one cannot go or turn (blocked, locked or unable
    /// to turn); a shake already under way carries on. Looks only: nothing of the board changes.
    void OnRefused();
    /// A tap it cannot obey: it tilts its head, puzzled, and the line to what stops it lights.
    void OnPuzzled();
    /// Pressed while locked: the padlock wiggles with a soft "Locked".
    void OnLockedPress();
    /// A head shake or tilt is under way.
    bool IsRefusing() const { return refuseTween.IsActive(); }
    /// The reaction on show: "shake", "puzzled" or "locked"; empty when none.
    std::string Reaction() const;
    /// Stops what a level left running (the delayed marking, run, key flight, bump); for the
    /// board when it gives the capybara back.
    void OnRecycle();

    /// The run's exit side and waypoints from start cell `start` along the unit facing `u`
    /// with facing angle `facing` (degrees), for screen edges `width`, `height` and camera y `cameraY`.
    static RunPath ComputeRunPath(Vec2 start, Vec2 u, float facing, float width, float height, float cameraY);

private:
    float Facing() const;
    BoardLayers Layers() const;
    bool IsEndCellPlace(const Cell* cell) const;
    void SetAnimation(const std::string& name, bool loop, float timeScale, bool zeroMix);
    void SetOrders(int head, int body, int tail);
    void ResetKey();
    static void Show(GameObject* object, bool shown);

    Tween runTween;
    Tween keyTween;
    Tween refuseTween;
    Tween lockTween;
    Vec3 puffAt_;
    std::string reaction_;
    float startRotKey = 0;
    Vec3 startScaleKey{1, 1, 1};
};

} // namespace capy
