#include "flow/LevelController.h"

#include <algorithm>
#include <cmath>
#include <iostream>

#include "board/BoardMarks.h"
#include "board/BoardRules.h"
#include "board/Capybara.h"
#include "board/CapybaraCasts.h"
#include "board/Cell.h"
#include "board/ColliderOwner.h"
#include "board/Grid.h"
#include "board/Stone.h"
#include "engine/Camera.h"
#include "engine/Collider2D.h"
#include "engine/Physics2D.h"
#include "engine/Reflect.h"
#include "flow/GameManager.h"
#include "flow/LevelOneTutorial.h"
#include "flow/LevelScreens.h"
#include "flow/LevelTimer.h"
#include "platform/Platform.h"
#include "profile/UserConfig.h"
#include "util/CameraResize.h"
#include "util/SoundHook.h"

namespace capy {

namespace {

Physics2D& Physics() { return Engine::Current().Service<Physics2D>(); }

std::string IntroduceKey(const std::string& name) { return std::string(LevelController::INTRODUCE_KEY) + name; }

} // namespace

void LevelController::Reflect(Reflector& r) {
    r.Field("canDestroyOnLoad", canDestroyOnLoad);
    // Optional, so the pointer may be null; Start, Init and the small board helpers test it before
    // use.
    r.Field("grid", grid, Reflector::eOptional);
}

void LevelController::Start() {
    EventBus& events = Engine::Current().events();
    events.Listen(
        "UseItem", [this] { UseItem(); }, this);
    events.Listen(
        "AddMoreTime", [this] { AddMoreTime(); }, this);
    events.Listen(
        "StartPlayGame", [this] { StartPlayGame(); }, this);

    if (!grid) return;
    grid->onCleared = [] { GameManager::Instance()->EndGame(true, 1.0f); };
    events.Listen(
        "Escape",
        [this] {
            hint.OnEscape();
            if (LevelScreens* screens = LevelScreens::Current())
                LevelOneTutorial::OnEscape(*screens, GetAmountPetEscape());
            // The drag tutorial's arc on the board: the turn that frees the next capybara.
            if (LevelOneTutorial::Active() && GetAmountPetEscape() == 1)
                if (const std::optional<Move> turn = LevelHint::NextMove(*grid); turn && turn->IsTurn())
                    LevelHint::Draw(*grid, *turn, false);
        },
        this);
}

bool LevelController::Init(const LevelAsset& level) {
    isPlayingGame = false;
    characterSelected = nullptr;
    characterCollided = nullptr;
    stoneCollided = nullptr;
    initError.clear();
    hint.Reset(grid);

    const LevelData& data = level.levelData;
    if (!grid) {
        initError = "the level controller has no board";
        return false;
    }
    const GameManager& game = *GameManager::Instance();
    grid->layers = {game.layerCell, game.layerCharacter, game.layerStone};
    // The board trusts what it is given, so the record is checked here, on its way in.
    const ValidLevelResult checked = ValidateForBoard(data, "level record");
    if (!checked.Ok()) {
        grid->RecycleAllElement();
        initError = "Board not built: " + checked.Error();
        std::cerr << initError << '\n';
        return false;
    }
    if (!grid->InitMap(*checked.level)) {
        initError = grid->buildError;
        return false;
    }
    CameraResize::Instance()->SetOrthoSizeCam(std::max(data.width, data.height));
    MeasureScreenEdges();
    CheckShowBoosterAndNewElement();
    return true;
}

void LevelController::MeasureScreenEdges() {
    const Screen& screen = Engine::Current().screen();
    // Stored so that Update measures again only when the revision changes. With no main camera,
    // width and height keep their last values, and the board is still given those.
    edgesScreenRevision = screen.revision;
    if (const Camera* camera = Camera::main()) {
        width = camera->ScreenToWorldPoint({static_cast<float>(screen.width), 0, 0}).x;
        height = camera->ScreenToWorldPoint({0, static_cast<float>(screen.height), 0}).y;
    }
    if (grid) {
        grid->screenRight = width;
        grid->screenTop = height;
    }
}

void LevelController::CheckShowBoosterAndNewElement() {
    const int c = UserConfig::Instance().CurLevel();
    KeyValueStore& store = Platform::Store();
    LevelScreens* screens = LevelScreens::Current();
    const GameManager& game = *GameManager::Instance();

    struct BoosterRow {
        int unlockLevel;
        eBooster booster;
    };
    // Booster rows hold for the unlock level and every later one, so a player who skipped them
    // sees one per level start until all are shown.
    for (const BoosterRow& row : {BoosterRow{GameConfig::LEVEL_UNLOCK_BOOSTER_FREEZE, eBooster::Freeze},
                                  BoosterRow{GameConfig::LEVEL_UNLOCK_BOOSTER_SHUFFLE, eBooster::Shuffle},
                                  BoosterRow{GameConfig::LEVEL_UNLOCK_BOOSTER_ROCKET, eBooster::Rocket}}) {
        const std::string key = IntroduceKey(EnumName(row.booster));
        if (c < row.unlockLevel || store.HasKey(key)) continue;
        // Relaxed play has no clock to freeze: the introduction waits until it has one.
        if (row.booster == eBooster::Freeze && UserConfig::Instance().Relaxed()) continue;
        // Seen only once its screen is up: a screen that cannot open leaves the introduction
        // for a later level start.
        if (screens && screens->ShowNewBoosterMenu(row.booster)) store.SetInt(key, 1);
        return;
    }
    for (eTypeElement element :
         {eTypeElement::KeyAndLock, eTypeElement::LockedCell, eTypeElement::Stone, eTypeElement::LockDirection}) {
        const std::string key = IntroduceKey(EnumName(element));
        if (c != game.GetLevelUnlockNewElement(element) || store.HasKey(key)) continue;
        if (screens && screens->ShowNewElementMenu(element)) store.SetInt(key, 1);
        return;
    }
}

void LevelController::Update() {
    // After a resize the camera sees more or less of the world; runs must still leave the view.
    if (edgesScreenRevision >= 0 && edgesScreenRevision != Engine::Current().screen().revision) {
        CameraResize::Instance()->Refit();
        MeasureScreenEdges();
    }
    const Input& input = Engine::Current().input();
    const GameManager* game = GameManager::InstanceIfAlive();
    UpdateHint(game, input.GetMouseButtonDown(0));
    if (!game || !game->canControl) return;
    const Camera* camera = Camera::main();
    if (!camera) return;

    const Vec2 screen = input.mousePosition();
    const Vec2 point = camera->ScreenToWorldPoint({screen.x, screen.y, 0}).xy();

    LevelScreens* screens = LevelScreens::Current();
    const bool overUI = screens && screens->IsPoiterUI();
    if (!overUI) {
        if (input.GetMouseButtonDown(0)) {
            Press(point);
            return;
        }
        if (input.GetMouseButton(0) && characterSelected) {
            if (!characterSelected->IsLockDirection()) Turn(point);
            else if (IsSweptAway(point)) characterSelected->OnRefused();
        }
    }
    // A release over a button still ends the hold.
    if (input.GetMouseButtonUp(0) && characterSelected) Release(point);
}

void LevelController::UpdateHint(const GameManager* game, bool touched) {
    if (!grid) return;
    if (touched) hint.Hide(grid);
    LevelScreens* screens = LevelScreens::Current();
    const bool open = game && game->canControl && !isUsingItem && UserConfig::Instance().Hints() &&
                      !(screens && screens->IsBoardCovered()) && grid->GetAmountPetEscape() < static_cast<int>(grid->characters.size());
    bool settled = !characterSelected;
    for (const Capybara* capybara : grid->characters) settled = settled && !capybara->IsRunning();
    hint.Tick(*grid, Engine::Current().time().deltaTime(), open, settled);
}

void LevelController::ShowHeldPath() {
    BoardRules* rules = grid ? grid->Rules() : nullptr;
    const int index = grid && characterSelected ? grid->IndexOf(characterSelected) : -1;
    const int facing = index >= 0 ? grid->FacingOf(*characterSelected) : -1;
    if (!rules || facing < 0) return;
    const BoardPosition position = grid->Position();
    const bool leaves = rules->CanRun(position, index);
    const std::vector<CellData> cells = leaves ? rules->LineAhead(index, facing) : rules->BlockedLine(position, index);
    grid->Marks().ShowPath(grid->CellPositions(cells), leaves);
}

void LevelController::Press(Vec2 point) {
    if (!isPlayingGame) {
        isPlayingGame = true;
        LevelTimer::Instance()->StartOnFirstTouch();
    }
    Platform::Haptics().Light();

    Collider2D* hit = Physics().OverlapCircle(point, PICK_RADIUS, GameManager::Instance()->layerCharacter);
    Capybara* capybara = ColliderOwner<Capybara>(hit);
    if (!capybara) {
        if (isUsingItem) DisarmBooster();
        return;
    }
    if (isUsingItem) {
        UseBooster(*capybara);
        return;
    }
    if (capybara->HasLocked()) {
        capybara->OnLockedPress();
        return;
    }
    PickUp(*capybara, point);
}

void LevelController::UseBooster(Capybara& capybara) {
    UserConfig& profile = UserConfig::Instance();
    EventBus& events = Engine::Current().events();
    // Boosters work on locked and unturnable capybaras too.
    if (idItem == static_cast<int>(eBooster::Rocket)) {
        profile.SetAmountRocket(profile.AmountRocket() - 1);
        events.Emit("AddItem", static_cast<int>(eBooster::Rocket));
        capybara.Rescue();
    } else if (idItem == static_cast<int>(eBooster::Shuffle)) {
        profile.SetAmountShuffle(profile.AmountShuffle() - 1);
        events.Emit("AddItem", static_cast<int>(eBooster::Shuffle));
        capybara.Shuffle();
    } else {
        return; // no booster of that number: it stays armed
    }
    DisarmBooster();
}

void LevelController::DisarmBooster() {
    isUsingItem = false;
    if (LevelScreens* screens = LevelScreens::Current()) screens->HideItemUsingMenu();
}

void LevelController::PickUp(Capybara& capybara, Vec2 point) {
    characterSelected = &capybara;
    const Vec2 start = capybara.StartCell()->transform().position().xy();
    lastAngle = Mathf::Facing(start, point);
    if (Cell* end = capybara.EndCell()) end->OnCanPlace();
    capybara.OnSelected();
    timeTap = Engine::Current().time().time();
    pickUpFacing = grid ? grid->FacingOf(capybara) : -1;
    turnSweep = 0;
    acceptedSweep = 0;
    ShowHeldPath();
    // The first level's drag arc goes with its tutorial.
    if (LevelOneTutorial::Active() && !hint.shown && grid) grid->Marks().HideHint();

    if (LevelScreens* screens = LevelScreens::Current()) LevelOneTutorial::OnPickUp(*screens, GetAmountPetEscape());
    PlaySound("Select");
}

TurnCandidate LevelController::ComputeTurn(float a, float z, float last) {
    const float c = ((a < 0 && z > 90) || (z >= 180 && a > 0 && a < 90)) ? z - 360 : z;
    float L = last;
    if ((a < 0 && L > 90) || (a > 0 && a < 90 && L >= 180)) L -= 360;
    else if (a > 0 && L < -90) L += 360;
    // The shorter way to the pointer: the unwrapping above misses a reference of exactly 90°
    // with the pointer past the back, which turned the body away from the finger.
    float towards = std::fmod(a - L, 360.0f);
    if (towards > 180) towards -= 360;
    if (towards <= -180) towards += 360;
    return {L, c + Mathf::Clamp(towards, -MAX_TURN_STEP, MAX_TURN_STEP)};
}

float LevelController::NormalizeRotation(float degrees) {
    // fmod keeps the sign of its input, so -30 stays -30 and becomes 330 below. A tiny negative
    // value can round to exactly 360 when 360 is added; the last line maps that to 0 to keep the
    // range half-open.
    float z = std::fmod(degrees, 360.0f);
    if (z < 0) z += 360;
    return z >= 360 ? 0 : z;
}

namespace {

// Degrees in (-180, 180].
float WrapDegrees(float degrees) {
    float d = std::fmod(degrees, 360.0f);
    if (d > 180) d -= 360;
    if (d <= -180) d += 360;
    return d;
}

} // namespace

void LevelController::Turn(Vec2 point) {
    Capybara& held = *characterSelected;
    const Vec2 start = held.StartCell()->transform().position().xy();
    const float a = Mathf::Facing(start, point);
    if (a == lastAngle) {
        // The pointer is back on the body: nothing is pushed, so the next push bumps again.
        characterCollided = nullptr;
        stoneCollided = nullptr;
        return;
    }

    const float z = held.transform().localEulerZ();
    const TurnCandidate step = ComputeTurn(a, NormalizeRotation(z), lastAngle);
    lastAngle = step.lastAngle;
    BoardRules* rules = grid ? grid->Rules() : nullptr;
    const int index = grid ? grid->IndexOf(&held) : -1;
    const int facing = grid ? grid->FacingOf(held) : -1;
    if (!rules || index < 0 || facing < 0) return;

    // The body turns about the accepted end cell's line, never past a step the rules refuse.
    const BoardPosition position = grid->Position();
    const BoardRules::Occupancy taken = rules->Occupy(position);
    const TurnReach reach = rules->Reach(position, taken, index);
    const float restAngle = static_cast<float>(DirectionAngle(facing));
    const float offset = turnSweep - acceptedSweep;
    const float wanted = offset + WrapDegrees(step.theta - z);
    constexpr float STEP = 360.0f / HEX_DIRECTION_COUNT;
    const float low = reach.full ? -720.0f : -STEP * static_cast<float>(reach.cw);
    const float high = reach.full ? 720.0f : STEP * static_cast<float>(reach.ccw);
    const float allowed = Mathf::Clamp(wanted, low, high);

    if (allowed != wanted) {
        // Pushed against a blocker: the piece in the refused step bumps, once until a free step.
        const int side = wanted > allowed ? 1 : -1;
        const int edge = side > 0 ? facing + reach.ccw : facing - reach.cw;
        if (const std::optional<Blocker> blocker = rules->SweepBlocker(taken, index, edge, side)) {
            bool bumped = false;
            if (blocker->kind == Blocker::eKind::Capybara) {
                Capybara* other = grid->characters[static_cast<std::size_t>(blocker->capybara)];
                if (other != characterCollided) {
                    characterCollided = other;
                    other->OnCollided();
                    bumped = true;
                }
            } else if (const Cell* cell = grid->GetCell(blocker->cell.idX, blocker->cell.idY); cell && cell->stone) {
                if (cell->stone != stoneCollided) {
                    stoneCollided = cell->stone;
                    stoneCollided->OnCollided();
                    bumped = true;
                }
            }
            // The side that stops the turn lights with the bump, once a push.
            if (bumped)
                grid->Marks().Flash(grid->CellPositions(rules->SweptToBlocker(taken, index, edge, side)), "turn");
        }
        if (allowed == offset) return;
    } else {
        characterCollided = nullptr;
        stoneCollided = nullptr;
    }

    const float moved = allowed - offset;
    turnSweep += moved;
    lastAngle = step.theta - (wanted - allowed);
    held.transform().SetLocalEulerZ(restAngle + allowed);
    held.CheckOverlapCell();
    // The end cell follows the grid line nearest the body.
    const int nearest = static_cast<int>(std::lround(allowed / STEP));
    if (nearest != 0) {
        const int to = ((facing + nearest) % HEX_DIRECTION_COUNT + HEX_DIRECTION_COUNT) % HEX_DIRECTION_COUNT;
        Cell* cell = grid->EndCellAt(held, to);
        if (cell) held.CheckCanPlaceEndCell(cell);
        if (cell && held.EndCell() == cell) acceptedSweep += STEP * static_cast<float>(nearest);
    } else if (Cell* end = held.EndCell()) {
        end->OnCanPlace(); // the marker stays while the body lies over its end cell
    }
    ShowHeldPath();
}

bool LevelController::PlayMove(const Move& move, bool tap) {
    if (!grid || move.character < 0 || move.character >= static_cast<int>(grid->characters.size())) return false;
    Capybara& capybara = *grid->characters[static_cast<std::size_t>(move.character)];
    if (move.IsTurn() && move.facing != grid->FacingOf(capybara)) {
        Cell* end = grid->EndCellAt(capybara, move.facing);
        if (!end) return false;
        capybara.CheckCanPlaceEndCell(end);
        if (capybara.EndCell() != end) return false;
    }
    lastMove = move;
    capybara.OnEndDrag(tap);
    return true;
}

bool LevelController::IsSweptAway(Vec2 point) const {
    const Vec2 start = characterSelected->StartCell()->transform().position().xy();
    float sweep = std::fabs(Mathf::Facing(start, point) - lastAngle);
    // Takes the short way round: from 175 to -175 the raw difference is 350, but the sweep is 10
    // and stays under the limit.
    if (sweep > 180) sweep = 360 - sweep;
    return sweep > REFUSE_SWEEP;
}

void LevelController::Release(Vec2 point) {
    Capybara& held = *characterSelected;
    characterSelected = nullptr;
    if (grid) grid->Marks().HidePath();
    const double elapsed = Engine::Current().time().time() - timeTap;
    // Game time is a multiple of the frame step: a release 12 frames after the press is a tap
    // even when the subtraction lands a hair above 0.2.
    const bool quick = elapsed <= TAP_TIME + Time::EPSILON;
    if (quick) {
        if (GameObject* vfx = GameManager::Instance()->InstantiateTemplate(CLICK_VFX)) {
            vfx->transform().SetPosition({point.x, point.y, 0});
            vfx->transform().SetLocalScale({0.8f, 0.8f, 1});
        }
    }
    // The move the gesture made: the accepted facing, and the way round the body went to it.
    Move move;
    move.character = grid ? grid->IndexOf(&held) : -1;
    move.facing = grid ? grid->FacingOf(held) : -1;
    const bool turned = move.facing != pickUpFacing;
    move.side = turned ? (turnSweep >= 0 ? 1 : -1) : 0;
    if (BoardRules* rules = grid ? grid->Rules() : nullptr; rules && move.character >= 0 && move.facing >= 0) {
        BoardPosition position = grid->Position();
        position.facings[static_cast<std::size_t>(move.character)] = static_cast<uint8_t>(move.facing);
        move.runs = rules->CanRun(position, move.character);
    }
    if (turned) {
        Platform::Haptics().Light();
        if (!PlayMove(move, false)) held.OnEndDrag(false);
        PlaySound("Place");
    } else if (turnSweep != 0) {
        // Turned by hand and let go on the old line: the player was turning, not sending it off.
        held.SettleBack();
    } else {
        // Held without a turn, however long: a tap, which runs or bumps what is in the way.
        if (!PlayMove(move, true)) held.OnEndDrag(true);
    }
    if (LevelScreens* screens = LevelScreens::Current())
        LevelOneTutorial::OnRelease(*screens, held, GetAmountPetEscape());
}

void LevelController::UseItem() {
    isUsingItem = true;
    // The listener takes no argument, so the payload is read from the bus while the event is being
    // handled.
    idItem = Engine::Current().events().CurrentInt();
}

void LevelController::AddMoreTime() { isPlayingGame = false; }

// The timer restarts its own countdown after a Freeze. With the flag set, the next press does not
// restart it and lose the part of a second already waited.
void LevelController::StartPlayGame() { isPlayingGame = true; }

void LevelController::Shuffle() {
    if (grid) grid->Shuffle();
}

int LevelController::GetAmountPetEscape() const { return grid ? grid->GetAmountPetEscape() : 0; }

void LevelController::RecycleLevel() {
    characterSelected = nullptr;
    hint.Reset(grid);
    // A booster armed in the old attempt would otherwise be spent by the first tap of the next.
    if (isUsingItem) DisarmBooster();
    if (grid) grid->RecycleAllElement();
}

// Leaves isPlayingGame as it is; Init clears it, and only then does a press start the timer again.
void LevelController::StopLevelTimer() {
    if (LevelTimer* timer = LevelTimer::InstanceIfAlive()) timer->StopCountDown();
}

void LevelController::Revive() {}

int LevelController::SelectedIndex() const {
    if (!characterSelected || !grid) return -1;
    const auto& list = grid->characters;
    const auto it = std::find(list.begin(), list.end(), characterSelected);
    // A held capybara that is not in the board's list also gives -1.
    return it == list.end() ? -1 : static_cast<int>(it - list.begin());
}

} // namespace capy
