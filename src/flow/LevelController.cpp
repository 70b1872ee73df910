/*
 * Runs the play of one level: Init checks the record, builds the board and fits the camera, and
 * Update then turns pointer input into presses, turns and releases. A press either goes to the
 * armed booster or makes a capybara the held one; characterSelected, lastAngle and timeTap carry
 * that gesture across frames until the release. Events set two flags that steer the next press:
 * isPlayingGame decides whether it starts the timer, isUsingItem whether it goes to a booster.
 * Init does not disarm a booster, so RecycleLevel belongs before the next one.
 */
#include "flow/LevelController.h"

#include <algorithm>
#include <cmath>
#include <iostream>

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

    // Without a board the three handlers above still work, but there is no win to report and no
    // escape to pass to the tutorial.
    if (!grid) return;
    grid->onCleared = [] { GameManager::Instance()->EndGame(true, 1.0f); };
    events.Listen(
        "Escape",
        [this] {
            if (LevelScreens* screens = LevelScreens::Current())
                LevelOneTutorial::OnEscape(*screens, GetAmountPetEscape());
        },
        this);
}

bool LevelController::Init(const LevelAsset& level) {
    isPlayingGame = false;
    characterSelected = nullptr;
    characterCollided = nullptr;
    stoneCollided = nullptr;
    initError.clear();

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
    // The camera is sized first because the edges measured next are converted through it. The
    // longer side decides: a 6 by 9 board is sized by 9.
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
        // Seen only once its screen is up: a screen that cannot open leaves the introduction
        // for a later level start.
        if (screens && screens->ShowNewBoosterMenu(row.booster)) store.SetInt(key, 1);
        // The first due row ends the search even if its screen did not open, so a level start
        // never brings up two introductions, and the elements below wait until no booster is due.
        return;
    }
    for (eTypeElement element :
         {eTypeElement::KeyAndLock, eTypeElement::LockedCell, eTypeElement::Stone, eTypeElement::LockDirection}) {
        const std::string key = IntroduceKey(EnumName(element));
        // Unlike boosters, an element is due only on its exact unlock level. If a booster row took
        // this start, the element gets another chance only when the same level starts again.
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
    const GameManager* game = GameManager::InstanceIfAlive();
    if (!game || !game->canControl) return;
    const Camera* camera = Camera::main();
    if (!camera) return;

    const Input& input = Engine::Current().input();
    const Vec2 screen = input.mousePosition();
    const Vec2 point = camera->ScreenToWorldPoint({screen.x, screen.y, 0}).xy();

    LevelScreens* screens = LevelScreens::Current();
    const bool overUI = screens && screens->IsPoiterUI();
    if (!overUI) {
        if (input.GetMouseButtonDown(0)) {
            Press(point);
            // The frame of the press ends here, so turning begins on a later frame.
            return;
        }
        if (input.GetMouseButton(0) && characterSelected) {
            // A capybara with a locked direction never reaches Turn, so lastAngle keeps the angle
            // of the press and the sweep is measured from there.
            if (!characterSelected->IsLockDirection()) Turn(point);
            else if (IsSweptAway(point)) characterSelected->OnRefused();
        }
    }
    // A release over a button still ends the hold.
    if (input.GetMouseButtonUp(0) && characterSelected) Release(point);
}

void LevelController::Press(Vec2 point) {
    // The first press counts even if it hits no capybara. During a Freeze the timer ignores it,
    // yet the flag can stay set because the end of the Freeze starts the countdown itself.
    if (!isPlayingGame) {
        isPlayingGame = true;
        LevelTimer::Instance()->StartOnFirstTouch();
    }
    Platform::Haptics().Light();

    Collider2D* hit = Physics().OverlapCircle(point, PICK_RADIUS, GameManager::Instance()->layerCharacter);
    Capybara* capybara = ColliderOwner<Capybara>(hit);
    if (!capybara) {
        // Touching the board away from the capybaras puts the booster away unspent.
        if (isUsingItem) DisarmBooster();
        return;
    }
    if (isUsingItem) {
        UseBooster(*capybara);
        return;
    }
    if (capybara->HasLocked()) {
        capybara->OnRefused();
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
    // The reference is the pointer's angle, not the capybara's orientation, so picking it up
    // off-axis turns nothing until the pointer's angle changes.
    lastAngle = Mathf::Facing(start, point);
    if (Cell* end = capybara.EndCell()) end->OnCanPlace();
    capybara.OnSelected();
    timeTap = Engine::Current().time().time();

    if (LevelScreens* screens = LevelScreens::Current()) LevelOneTutorial::OnPickUp(*screens, GetAmountPetEscape());
    PlaySound("Select");
}

// Brings orientation and reference onto the same side of the ±180° seam as the pointer, then adds
// the clamped difference. With a = -170, z = 170 and last = 170, both z and last become -190; the
// difference of 20 is clamped to 10, giving theta -180, a short step across the seam. Without
// unwrapping, the difference would be -340 and the turn would go backwards. The result may lie
// outside [0, 360), which is why Turn normalizes the orientation before passing it in.
TurnCandidate LevelController::ComputeTurn(float a, float z, float last) {
    const float c = ((a < 0 && z > 90) || (z >= 180 && a > 0 && a < 90)) ? z - 360 : z;
    float L = last;
    if ((a < 0 && L > 90) || (a > 0 && a < 90 && L >= 180)) L -= 360;
    else if (a > 0 && L < -90) L += 360;
    return {L, c + Mathf::Clamp(a - L, -MAX_TURN_STEP, MAX_TURN_STEP)};
}

float LevelController::NormalizeRotation(float degrees) {
    // fmod keeps the sign of its input, so -30 stays -30 and becomes 330 below. A tiny negative
    // value can round to exactly 360 when 360 is added; the last line maps that to 0 to keep the
    // range half-open.
    float z = std::fmod(degrees, 360.0f);
    if (z < 0) z += 360;
    return z >= 360 ? 0 : z;
}

void LevelController::Turn(Vec2 point) {
    Capybara& held = *characterSelected;
    const Vec2 start = held.StartCell()->transform().position().xy();
    const float a = Mathf::Facing(start, point);
    // The pointer has not moved around the start cell since the press, or the capybara already
    // faces it, so the casts can be skipped.
    if (a == lastAngle) return;

    const TurnCandidate step = ComputeTurn(a, NormalizeRotation(held.transform().localEulerZ()), lastAngle);
    lastAngle = step.lastAngle;
    const float theta = step.theta;
    const Vec2 direction = Mathf::Direction(theta);
    const float reach = static_cast<float>(held.Size()) * static_cast<float>(GameConfig::SPACE_CELL);
    const GameManager& game = *GameManager::Instance();

    bool blocked = false;
    // The centre of the circle stops one radius short of the capybara's length, so its far edge
    // ends at that length.
    for (const RaycastHit2D& hit :
         Physics().CircleCastAll(start, CapybaraCasts::TURN_CAST_RADIUS, direction,
                                 reach - CapybaraCasts::TURN_CAST_RADIUS, game.layerCharacter)) {
        Capybara* other = ColliderOwner<Capybara>(hit.collider);
        // The cast starts at the held capybara's own start cell, so its own collider can be among
        // the hits.
        if (other == &held) continue;
        // A hit without a Capybara owner blocks as well; it just has nobody to bump.
        blocked = true;
        if (other && other != characterCollided) {
            characterCollided = other;
            other->OnCollided();
        }
        break;
    }

    // Stones are tested even when a capybara already blocks the way, so both can react to the same
    // step.
    const std::vector<RaycastHit2D> stones =
        Physics().BoxCastAll(start, {CapybaraCasts::TURN_STONE_BOX, CapybaraCasts::TURN_STONE_BOX}, theta, direction,
                             reach, game.layerStone);
    if (!stones.empty()) {
        blocked = true;
        Stone* stone = ColliderOwner<Stone>(stones.front().collider);
        if (stone && stone != stoneCollided) {
            stoneCollided = stone;
            stone->OnCollided();
        }
    }
    // A blocked step changes neither the orientation nor the covered cells; only the unwrapped
    // reference was stored, so the next frame can try again. The bumped pair is forgotten only
    // after a free step, which keeps a steady push from bumping the same neighbour every frame.
    if (blocked) return;

    characterCollided = nullptr;
    stoneCollided = nullptr;
    // From here the reference equals the orientation, so later steps head for the pointer's own
    // angle and the offset of the grab disappears. Orientation 90, pressed at 80 and dragged to
    // 85, goes to 95 first and to 85 on the next step.
    lastAngle = theta;
    held.transform().SetLocalEulerZ(theta);
    held.CheckOverlapCell();
    if (Cell* cell = held.CellUnderTip()) held.CheckCanPlaceEndCell(cell);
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
    const double elapsed = Engine::Current().time().time() - timeTap;
    // Game time is a multiple of the frame step: a release 12 frames after the press is a tap
    // even when the subtraction lands a hair above 0.2.
    if (elapsed <= TAP_TIME + Time::EPSILON) {
        if (GameObject* vfx = GameManager::Instance()->InstantiateTemplate(CLICK_VFX)) {
            vfx->transform().SetPosition({point.x, point.y, 0});
            vfx->transform().SetLocalScale({0.8f, 0.8f, 1});
        }
        held.OnEndDrag(true);
    } else {
        Platform::Haptics().Light();
        held.OnEndDrag(false);
        PlaySound("Place");
    }
    // Cleared only after OnEndDrag; the tutorial call below still uses the reference, and asks
    // whether the capybara is running once the drag has ended.
    characterSelected = nullptr;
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

// Lets go of the held capybara before the board takes its elements back, so Update cannot turn or
// release a recycled one.
void LevelController::RecycleLevel() {
    characterSelected = nullptr;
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
