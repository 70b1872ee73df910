#pragma once
#include <optional>
#include <string>

#include "board/LevelAsset.h"
#include "board/Move.h"
#include "engine/Math.h"
#include "flow/LevelHint.h"
#include "util/GameConfig.h"
#include "util/Singleton.h"

namespace capy {

class Capybara;
class GameManager;
class Grid;
class Stone;

/// One frame of the turning gesture worked out from angles alone: the orientation to try and
/// the reference angle it is measured from, both unwrapped so that crossing ±180° does not make
/// the capybara spin the long way round.
struct TurnCandidate {
    /// The reference angle after unwrapping (stored back as `lastAngle`).
    float lastAngle = 0;
    /// The orientation to try: the current one moved towards the pointer by at most 10°.
    float theta = 0;
};

/// Runs one level on the board: sets it up from a level asset, sizes the camera, measures the
/// screen edges in world units, shows at most one introduction screen, and turns the primary
/// pointer into pick-up, turn, tap and release of capybaras and the use of the Shuffle and
/// Rocket boosters. The first press of the board starts the level timer.
class LevelController : public Singleton<LevelController> {
public:
    /// A release within this many seconds of the press is a tap.
    static constexpr float TAP_TIME = 0.2f;
    /// The most a capybara turns in one frame, in degrees.
    static constexpr float MAX_TURN_STEP = 10;
    static constexpr float PICK_RADIUS = 0.1f;
    /// Degrees a drag sweeps a capybara that cannot turn before it shakes its head.
    static constexpr float REFUSE_SWEEP = 15.0f;
    static constexpr const char* CLICK_VFX = "VFX/VFX_Click";
    static constexpr const char* INTRODUCE_KEY = "Introduce_";

    /// World y of the top edge of the screen, measured when the level is set up.
    float height = 0;
    /// World x of the right edge of the screen, measured when the level is set up.
    float width = 0;
    /// The Screen::revision the edges were measured on (-1 before the first level); a resize
    /// measures them again.
    int edgesScreenRevision = -1;
    Grid* grid = nullptr;
    /// Reference angle of the gesture: the pointer's angle at the press, then the last
    /// orientation accepted.
    float lastAngle = 0;
    Capybara* characterSelected = nullptr;
    /// The capybara and the stone last bumped while turning, so each bumps once.
    Capybara* characterCollided = nullptr;
    Stone* stoneCollided = nullptr;
    /// A booster is armed and waits for a capybara to be touched.
    bool isUsingItem = false;
    /// The level timer has been started.
    bool isPlayingGame = false;
    /// Game time of the press that picked up characterSelected.
    double timeTap = 0;
    /// The armed booster: 1 Shuffle, 2 Rocket.
    int idItem = 0;
    /// The held capybara's facing when it was picked up, and the degrees it has been turned
    /// since (counter-clockwise positive), which give the way round of the move it makes.
    int pickUpFacing = -1;
    float turnSweep = 0;
    /// Where the accepted end cell's line lies in those same degrees: the body's offset from it
    /// is their difference, kept unwrapped so that a long turn never jumps back.
    float acceptedSweep = 0;
    /// The hint of a stuck player.
    LevelHint hint;
    /// The last move the touch handling played, for the headless driver and the tests.
    std::optional<Move> lastMove;
    /// Why the last Init built no board; empty after a board was built.
    std::string initError;

    std::string TypeName() const override { return "LevelController"; }
    void Reflect(Reflector& r) override;

    /// Listens to "UseItem", "AddMoreTime" and "StartPlayGame", makes the board's win end the
    /// level, and takes each escape to the first level's tutorial.
    void Start() override;
    /// The touch state machine.
    void Update() override;

    /// Sets the level up on the board (the caller recycled the previous one): timer waiting,
    /// board built with the game manager's masks, camera sized, screen edges measured and handed
    /// to the board, an introduction screen if one is due.
    /// False, with initError set, when the board has no grid or refused the record.
    bool Init(const LevelAsset& level);
    /// Shows the first introduction screen that is due (at most one) and marks it seen.
    void CheckShowBoosterAndNewElement();

    /// Handler of "UseItem": arms the booster named by the event's integer payload.
    void UseItem();
    /// Handler of "AddMoreTime": the next press starts the timer again.
    void AddMoreTime();
    /// Handler of "StartPlayGame" (end of a Freeze): the timer runs.
    void StartPlayGame();
    /// Reverses every capybara (nothing in the game calls it).
    void Shuffle();
    /// Capybaras escaped so far; 0 without a board.
    int GetAmountPetEscape() const;
    /// Drops the held capybara, puts an armed booster away unspent and gives the board back to
    /// the pool.
    void RecycleLevel();
    /// Stops the level timer that the first touch started; the next attempt's first touch
    /// starts it afresh.
    void StopLevelTimer();
    /// Keeps playing after the out-of-space screen; nothing to do on the board.
    void Revive();

    /// The held capybara's index on the board, -1 when none.
    int SelectedIndex() const;

    /// The unwrapping and clamping of one turn step: `pointerAngle` is the pointer's angle about
    /// the start cell in (-180, 180], `rotationZ` the capybara's orientation in [0, 360),
    /// `lastAngle` the reference angle.
    static TurnCandidate ComputeTurn(float pointerAngle, float rotationZ, float lastAngle);
    /// An orientation as the engine reports it: in [0, 360).
    static float NormalizeRotation(float degrees);
    /// One turn step of the held capybara towards the pointer at world `point`: at most 10°, and
    /// only as far as the board's rules let its body sweep; the re-marking of covered cells and
    /// the end cell nearest the body. A push against a blocker bumps it once. Needs a held
    /// capybara (Update calls it while the pointer is down; benchmarks call it alone).
    void Turn(Vec2 point);
    /// Plays one move on the board, the one place a move is applied: the capybara is let go on
    /// the move's facing and runs when its way is free; otherwise a tap (`tap`) bumps the blocker.
    /// False when the move names no capybara on the board or a facing it cannot take.
    bool PlayMove(const Move& move, bool tap);

private:
    void MeasureScreenEdges();
    /// Counts towards the next hint, shows it when due, and takes it away at a touch.
    void UpdateHint(const GameManager* game, bool touched);
    /// The faint path the held capybara would run if let go now.
    void ShowHeldPath();
    void Press(Vec2 point);
    void UseBooster(Capybara& capybara);
    void PickUp(Capybara& capybara, Vec2 point);
    void Release(Vec2 point);
    /// The held capybara's drag has swept more than REFUSE_SWEEP from where it was picked up.
    bool IsSweptAway(Vec2 point) const;
    void DisarmBooster();
};

} // namespace capy
