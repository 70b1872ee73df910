/*
 * Runs the in-game HUD: time label, booster buttons, replay, tutorial hand and the hidden tap
 * counter. LevelTimer owns the countdown; the HUD passes commands on to it and keeps a copy of its
 * values for display. Show prepares an attempt from the profile and the timer, and a replay comes
 * back to it after stopping, recycling and reloading the level behind a fade. `canControlUI` gates
 * the settings, booster and replay actions: "EndGame" and a replay clear it, "LoadLevel" and
 * "Revive" set it. Booster counts are read from the profile on each refresh, so the profile has to
 * be written before "AddItem" is sent.
 */
#include "menus/IngameMenu.h"

#include "engine/Button.h"
#include "engine/Engine.h"
#include "engine/Image.h"
#include "engine/Reflect.h"
#include "engine/RectTransform.h"
#include "engine/Text.h"
#include "engine/TweenGraphic.h"
#include "engine/TweenTransform.h"
#include "flow/GameManager.h"
#include "flow/LevelController.h"
#include "flow/LevelOneTutorial.h"
#include "flow/LevelTimer.h"
#include "menus/EconomyMenu.h"
#include "menus/NewBoosterMenu.h"
#include "menus/UIManager.h"
#include "platform/Platform.h"
#include "profile/UserConfig.h"
#include "ui/FadeMenu.h"
#include "ui/TutorialUI.h"
#include "util/SoundHook.h"
#include "util/SoundManager.h"
#include "util/TimeProcess.h"

namespace capy {

namespace {

void SetActive(GameObject* go, bool active) {
    if (go) go->SetActive(active);
}

/// `format` with "{0}" replaced by `value`.
std::string Fill(std::string format, int value) {
    // Replaces the first placeholder, three characters long: "Lv {0}" with 5 gives "Lv 5". A text
    // without one comes back unchanged.
    if (auto at = format.find("{0}"); at != std::string::npos) format.replace(at, 3, std::to_string(value));
    return format;
}

// A booster acts on the board, so it needs a level in play, not only a HUD that responds.
bool LevelInPlay() {
    const GameManager* game = GameManager::InstanceIfAlive();
    return game && game->canControl;
}

// The longest pause allowed between two taps in a row, in seconds, not the time for the whole
// series.
constexpr float CHEAT_TAP_INTERVAL = 1.0f;
constexpr int CHEAT_TAPS = 5;

} // namespace

void IngameMenu::Reflect(Reflector& r) {
    UIMenu::Reflect(r);
    r.Field("tutorialUI", tutorialUI);
    r.Field("blockUI", blockUI);
    r.Field("content", content);
    r.Field("levelTxt", levelTxt);
    r.Field("timeTxt", timeTxt);
    r.Field("amountFreezeTxt", amountFreezeTxt);
    r.Field("iconAddFreeze", iconAddFreeze);
    r.Field("lockFreeze", lockFreeze);
    r.Field("unlockFreeze", unlockFreeze);
    r.Field("levelUnlockFreezeTxt", levelUnlockFreezeTxt);
    r.Field("amountShuffleTxt", amountShuffleTxt);
    r.Field("iconAddShuffle", iconAddShuffle);
    r.Field("lockShuffle", lockShuffle);
    r.Field("unlockShuffle", unlockShuffle);
    r.Field("levelUnlockShuffleTxt", levelUnlockShuffleTxt);
    r.Field("amountRocketTxt", amountRocketTxt);
    r.Field("iconAddRocket", iconAddRocket);
    r.Field("lockRocket", lockRocket);
    r.Field("unlockRocket", unlockRocket);
    r.Field("levelUnlockRocketTxt", levelUnlockRocketTxt);
    r.Field("freezeImg", freezeImg);
    r.Field("countDownFreeze", countDownFreeze);
    r.Field("replayBtn", replayBtn);
    r.Field("settingBtn", settingBtn);
    r.Field("itemFreezeBtn", itemFreezeBtn);
    r.Field("itemShuffleBtn", itemShuffleBtn);
    r.Field("itemRocketBtn", itemRocketBtn);
    r.Field("cheatBtn", cheatBtn);
    r.Field("activeUIBtn", activeUIBtn, Reflector::eOptional);
}

// Connects the HUD to the timer, whose values ShowTimer copies for display.
void IngameMenu::Awake() { Timer().SetView(this, this); }

// Asks for the timer with InstanceIfAlive rather than Timer(), because the HUD can also be
// disabled during teardown, when the timer may already be gone.
void IngameMenu::OnDisable() {
    // The countdown runs under the HUD: put away, it takes the attempt's ticking with it.
    if (LevelTimer* timer = LevelTimer::InstanceIfAlive()) timer->Stop();
}

void IngameMenu::Start() {
    UIMenu::Start();
    // The listeners are registered under `this`, the key by which OnDestroy takes them off again.
    EventBus& events = Engine::Current().events();
    events.Listen(
        "EndGame", [this] { canControlUI = false; }, this);
    events.Listen(
        "LoadLevel", [this] { canControlUI = true; }, this);
    events.Listen(
        "AddItem",
        [this, &events] {
            // The range is checked before the cast, and the fallback of -1 fails that check, so an
            // event without a usable number refreshes nothing.
            const int value = events.CurrentInt(-1);
            if (value >= 0 && value <= 2) RefreshBooster(static_cast<eBooster>(value));
        },
        this);
    events.Listen(
        "Revive",
        [this] {
            // Both flags are needed: the booster buttons refuse a press unless the game's
            // `canControl` and the HUD's `canControlUI` are set.
            GameManager::Instance()->canControl = true;
            canControlUI = true;
        },
        this);
    for (eBooster booster : {eBooster::Freeze, eBooster::Shuffle, eBooster::Rocket}) {
        const BoosterButton b = BoosterOf(booster);
        if (b.levelUnlockTxt) b.levelUnlockTxt->text = Fill("Lv {0}", b.unlockLevel);
    }
    BindButtons();
}

void IngameMenu::OnDestroy() {
    EventBus& events = Engine::Current().events();
    // Has to name the same events as Start; one left out would keep a lambda pointing at a
    // destroyed HUD.
    for (const char* name : {"EndGame", "LoadLevel", "AddItem", "Revive"}) events.StopListening(name, this);
}

void IngameMenu::BindButtons() {
    auto bind = [](capy::Button* button, const char* name, std::function<void()> call) {
        // A button missing from the layout is skipped, so the rest are still bound.
        if (button) button->onClick.AddListener(name, std::move(call));
    };
    bind(replayBtn, "IngameMenu.PressedReplayBtn", [this] { PressedReplayBtn(); });
    bind(settingBtn, "IngameMenu.PressedSettingBtn", [this] { PressedSettingBtn(); });
    bind(itemFreezeBtn, "IngameMenu.PressedItemFreezeBtn", [this] { PressedItemFreezeBtn(); });
    bind(itemShuffleBtn, "IngameMenu.PressedItemShuffleBtn", [this] { PressedItemShuffleBtn(); });
    bind(itemRocketBtn, "IngameMenu.PressedItemRocketBtn", [this] { PressedItemRocketBtn(); });
    bind(cheatBtn, "IngameMenu.PressedCheatBtn", [this] { PressedCheatBtn(); });
    bind(activeUIBtn, "IngameMenu.PressedActiveUI", [this] { PressedActiveUI(); });
}

// Gathers the widgets and unlock level of one booster, so that the refresh and the press logic
// need not be written once per booster. The values are positional and must keep the order of
// BoosterButton's fields.
IngameMenu::BoosterButton IngameMenu::BoosterOf(eBooster booster) const {
    switch (booster) {
    case eBooster::Freeze:
        return {amountFreezeTxt, iconAddFreeze,        lockFreeze,
                unlockFreeze,    levelUnlockFreezeTxt, GameConfig::LEVEL_UNLOCK_BOOSTER_FREEZE};
    case eBooster::Shuffle:
        return {amountShuffleTxt, iconAddShuffle,        lockShuffle,
                unlockShuffle,    levelUnlockShuffleTxt, GameConfig::LEVEL_UNLOCK_BOOSTER_SHUFFLE};
    case eBooster::Rocket:
        return {amountRocketTxt, iconAddRocket,        lockRocket,
                unlockRocket,    levelUnlockRocketTxt, GameConfig::LEVEL_UNLOCK_BOOSTER_ROCKET};
    }
    // For a value outside the enum: the null widgets are skipped by the null checks in
    // RefreshBooster, and level 0 counts as unlocked.
    return {nullptr, nullptr, nullptr, nullptr, nullptr, 0};
}

void IngameMenu::Show() {
    UIMenu::Show();
    // A replay while the timer or a Freeze was running: the new attempt starts clean at 05:00
    // and waits for its first touch.
    Timer().ResetAttempt();
    // A drain left over from the previous attempt would go on moving the fill during this one.
    if (countDownFreeze) Tweens().Kill(countDownFreeze);
    if (freezeImg) {
        Tweens().Kill(freezeImg);
        freezeImg->gameObject().SetActive(false);
    }

    if (EconomyMenu* wallet = EconomyMenu::Instance()) wallet->Hide();
    SetActive(blockUI, false);
    if (content && !content->activeSelf()) content->SetActive(true);

    UserConfig& profile = UserConfig::Instance();
    GameManager* game = GameManager::Instance();
    // Runs after the timer's reset and before the time and the boosters are drawn, so those show
    // the state this call leaves behind.
    LevelOneTutorial::OnAttemptStart(*this);

    if (timeTxt) {
        // A pulse from OnCountDown may have been caught halfway. Killing it leaves the label at
        // the scale it had reached, so the scale is put back by hand.
        Tweens().Kill(&timeTxt->transform());
        timeTxt->transform().SetLocalScale({1, 1, 1});
    }
    ShowTime();

    RefreshBooster(eBooster::Freeze);
    RefreshBooster(eBooster::Shuffle);
    RefreshBooster(eBooster::Rocket);

    // A notice still waiting from the previous attempt belongs to that one.
    CancelInvoke(&IngameMenu::ShowNoticeHardLevel);
    if (game->GetTypeLevel(profile.CurLevel()) != eTypeLevel::Normal) Invoke(&IngameMenu::ShowNoticeHardLevel, 0.5f);
    if (levelTxt) levelTxt->text = "Lv " + std::to_string(profile.CurLevel());
    // Counts each showing of the HUD, replays included.
    ++profile.amountPlay;
}

void IngameMenu::Hide() {
    UIMenu::Hide();
    CancelInvoke(&IngameMenu::ShowNoticeHardLevel);
    // Switching the object off also brings on OnDisable, which stops the timer.
    gameObject().SetActive(false);
}

// Draws one booster button in one of three states: locked, unlocked with a count on its badge, or
// unlocked with the add icon. It reads the profile and the timer afresh, so it can be called at
// any time after either has changed.
void IngameMenu::RefreshBooster(eBooster booster) {
    const BoosterButton b = BoosterOf(booster);
    UserConfig& profile = UserConfig::Instance();
    if (booster == eBooster::Freeze && itemFreezeBtn) {
        // Without a countdown there is nothing to freeze: the button is not offered.
        const LevelTimer* timer = LevelTimer::InstanceIfAlive();
        // With no live timer the button stays on offer. Visibility and bar position are written on
        // both outcomes, so the first normal attempt after a relaxed one brings back the button
        // and moves the bar to 0.
        const bool offered = !(timer && timer->isRelaxed);
        itemFreezeBtn->gameObject().SetActive(offered);
        // The two buttons left stand in the middle of the bar.
        if (Transform* bar = itemFreezeBtn->transform().parent())
            if (RectTransform* rect = bar->gameObject().GetComponent<RectTransform>())
                rect->anchoredPosition.x = offered ? 0.0f : RELAXED_BAR_SHIFT;
    }
    // Reaching the unlock level is enough: with an unlock level of 10, level 9 shows the lock and
    // level 10 the button.
    if (profile.CurLevel() < b.unlockLevel) {
        SetActive(b.unlockObj, false);
        SetActive(b.lockObj, true);
        return;
    }
    SetActive(b.unlockObj, true);
    SetActive(b.lockObj, false);
    const int count = profile.AmountBooster(booster);
    GameObject* badge = nullptr;
    // The badge is the parent object of the amount label, so it is found through the label and
    // needs no field of its own.
    if (b.amountTxt && b.amountTxt->transform().parent()) badge = &b.amountTxt->transform().parent()->gameObject();
    SetActive(badge, count > 0);
    if (b.amountTxt) {
        b.amountTxt->gameObject().SetActive(count > 0);
        if (count > 0) b.amountTxt->text = std::to_string(count);
    }
    if (badge && count > 0) {
        // One digit on the round badge; more widen it into a pill, so a count never wraps.
        const std::size_t digits = std::to_string(count).size();
        // A count of 7 keeps the badge square at BADGE_SIZE; 12 adds one BADGE_DIGIT_WIDTH and 100
        // adds two. The count is above 0 here, so there is at least one digit and the subtraction
        // cannot go below zero.
        if (RectTransform* rect = badge->GetComponent<RectTransform>())
            rect->sizeDelta = {BADGE_SIZE + BADGE_DIGIT_WIDTH * static_cast<float>(digits - 1), BADGE_SIZE};
        if (Image* image = badge->GetComponent<Image>()) image->sprite = digits > 1 ? BADGE_WIDE_SPRITE : BADGE_SPRITE;
    }
    // The opposite of the badge's condition, so the two are not shown together. A press in this
    // state opens the purchase screen.
    SetActive(b.iconAdd, count <= 0);
}

void IngameMenu::ShowTime() {
    if (!timeTxt) return;
    // A relaxed attempt has no time to show.
    const LevelTimer* timer = LevelTimer::InstanceIfAlive();
    timeTxt->text = timer && timer->isRelaxed ? NO_TIME_TEXT : TimeProcess::ConvertSecondToMinute(static_cast<float>(time));
}

// The timer has to be relaxed first, because RefreshBooster and ShowTime read its `isRelaxed` to
// hide the Freeze button and replace the time.
void IngameMenu::Relax() {
    Timer().Relax();
    if (freezeImg) {
        Tweens().Kill(freezeImg);
        freezeImg->gameObject().SetActive(false);
    }
    if (countDownFreeze) Tweens().Kill(countDownFreeze);
    RefreshBooster(eBooster::Freeze);
    ShowTime();
}

void IngameMenu::CountDown(bool isFirst) { Timer().CountDown(isFirst); }

void IngameMenu::StopCountDown() { Timer().StopCountDown(); }

void IngameMenu::AddMoreTime(int timeAdd) {
    // The end of a level took control away from the HUD; more time means play goes on, so it is
    // given back.
    canControlUI = true;
    Timer().AddMoreTime(timeAdd);
}

// Copies the timer's state one way. Changing these fields on the HUD does not change the timer,
// and `time` must be copied before ShowTime, which prints it.
void IngameMenu::ShowTimer(const LevelTimer& timer) {
    time = timer.time;
    timeCount = timer.timeCount;
    isCountDown = timer.isCountDown;
    isFreeze = timer.isFreeze;
    ShowTime();
}

void IngameMenu::OnCountDown(bool isFirst) {
    if (pendingHand) {
        // Copied out first, because the reset destroys the stored value. Clearing it before
        // ShowHand means a later countdown does not show the same hand again.
        const eBooster booster = *pendingHand;
        pendingHand.reset();
        NewBoosterMenu::ShowHand(booster);
    }
    if (!isFirst || !timeTxt) return;
    Transform& label = timeTxt->transform();
    Tweens().Kill(&label);
    label.SetLocalScale({1, 1, 1});
    // Two yoyo loops of 0.2 s make one pulse: up to 1.2 and back to 1 in 0.4 s.
    DOScale(label, Vec3{1.2f, 1.2f, 1}, 0.2f).SetEase(Ease::Linear).SetLoops(2, LoopType::Yoyo);
}

void IngameMenu::OnFreezeEnd() {
    if (freezeImg) freezeImg->gameObject().SetActive(false);
}

void IngameMenu::OnFreezeRun() {
    // The fill only shows the Freeze running out; the timer ends it.
    if (!countDownFreeze) return;
    // Ends a drain still running, so that two tweens do not write the same fill.
    Tweens().Kill(countDownFreeze);
    countDownFreeze->SetFillAmount(1);
    // Linear, so the fill is the share of the Freeze still left: 0.5 at half of TIME_FREEZE.
    DOFillAmount(*countDownFreeze, 0, TIME_FREEZE).SetEase(Ease::Linear);
}

void IngameMenu::ShowHandTutorial(const HandTutorialRequest& r) {
    // A new hand belongs to no booster until ShowBoosterHand says so. That call therefore has to
    // come after this one, or its record is wiped here.
    handBooster.reset();
    if (tutorialUI)
        tutorialUI->ShowHandTutorial(r.animName, r.content, r.sizeUnmask, r.pointUnmask, r.contentPos, r.handAnchorPos);
}

void IngameMenu::HideTutorial() {
    handBooster.reset();
    if (tutorialUI) tutorialUI->Hide();
}

void IngameMenu::SetBlockUI(bool shown) { SetActive(blockUI, shown); }

// Dereferences the instance without a check; code that may run while there is no timer asks
// InstanceIfAlive instead.
LevelTimer& IngameMenu::Timer() const { return *LevelTimer::Instance(); }

void IngameMenu::ActiveUI(bool active) { SetActive(content, active); }

void IngameMenu::PressedActiveUI() {
    if (content) content->SetActive(!content->activeSelf());
}

void IngameMenu::PressedSettingBtn() {
    if (canControlUI) UIManager::Instance()->ShowSettingMenu();
}

// The checks run in order: control, unlock level, stock. A locked booster thus gives the notice
// even when the count is 0, and the purchase screen opens only for an unlocked one.
void IngameMenu::PressedItemFreezeBtn() {
    if (!canControlUI || !LevelInPlay()) return;
    UserConfig& profile = UserConfig::Instance();
    if (profile.CurLevel() < GameConfig::LEVEL_UNLOCK_BOOSTER_FREEZE) {
        UIManager::Instance()->ShowNoticeMenu(Fill("Unlock item at level {0}", GameConfig::LEVEL_UNLOCK_BOOSTER_FREEZE),
                                              false);
        return;
    }
    if (profile.AmountFreeze() <= 0) {
        UIManager::Instance()->ShowBuyItemMenu(eBooster::Freeze);
        return;
    }
    Timer().UseFreeze();
    // Follows UseFreeze, so the badge shows the count as that call leaves it.
    RefreshBooster(eBooster::Freeze);

    PlaySound("Freeze");
    if (freezeImg) {
        freezeImg->gameObject().SetActive(true);
        // Made transparent before the fade, so the picture comes in from nothing over half a
        // second.
        freezeImg->color = {1, 1, 1, 0};
        DOFade(*freezeImg, 1, 0.5f).SetEase(Ease::Linear);
    }
    // Full until its seconds run (a Freeze used before the first touch waits for it); once they
    // run, OnFreezeRun drains it.
    if (countDownFreeze && Timer().isFreezeWaiting) {
        Tweens().Kill(countDownFreeze);
        countDownFreeze->SetFillAmount(1);
    }
    HideBoosterHand(eBooster::Freeze);
}

void IngameMenu::PressedItemShuffleBtn() { PressedAimedBooster(eBooster::Shuffle); }

void IngameMenu::PressedItemRocketBtn() { PressedAimedBooster(eBooster::Rocket); }

// The shared press of the two boosters that are aimed at the board. It does not write the count
// itself: it announces "UseItem", opens the in-use screen and puts the HUD's content away behind
// it.
void IngameMenu::PressedAimedBooster(eBooster booster) {
    if (!canControlUI || !LevelInPlay()) return;
    const BoosterButton b = BoosterOf(booster);
    UserConfig& profile = UserConfig::Instance();
    UIManager* ui = UIManager::Instance();
    if (profile.CurLevel() < b.unlockLevel) {
        ui->ShowNoticeMenu(Fill("Unlock item at level {0}", b.unlockLevel), false);
        return;
    }
    if (profile.AmountBooster(booster) <= 0) {
        ui->ShowBuyItemMenu(booster);
        return;
    }
    HideBoosterHand(booster);
    Engine::Current().events().Emit("UseItem", static_cast<int>(booster));
    ui->ShowItemUsingMenu(booster);
    // The in-use screen gives the HUD back when it closes; without one the HUD must stay.
    if (ui->itemUsingMenu && ui->itemUsingMenu->gameObject().activeInHierarchy()) SetActive(content, false);
}

void IngameMenu::PressedReplayBtn() {
    // The escape count is read while the level still stands; ReplayLevel stops and recycles it.
    Platform::Analytics().LevelFinished(false, LevelController::Instance()->GetAmountPetEscape(),
                                        UserConfig::Instance().CurLevel());
    ReplayLevel();
}

void IngameMenu::ReplayLevel() {
    if (!canControlUI) return;
    if (SoundManager* sound = SoundManager::instance) sound->StopSoundMedium();
    // Makes a second replay press during the fade do nothing; the "LoadLevel" event sets the flag
    // again.
    canControlUI = false;
    GameManager::Instance()->StopLevel();
    Engine::Current().events().Emit("RecycleLevel");
    FadeMenu::Instance()->Fade([this] {
        // Loading waits for the fade's callback, and the HUD starts a new attempt only when the
        // level did load.
        if (GameManager::Instance()->LoadLevel()) Show();
    });
}

void IngameMenu::ShowLostLevel() {
    // Without this a replay from the lost level would return at once, since "EndGame" has cleared
    // the flag.
    canControlUI = true;
    SetActive(blockUI, false);
    HideTutorial();
}

// Each pause is measured from the tap before it, so taps at 0, 0.9, 1.8, 2.7 and 3.6 s count as
// five and open the screen. A pause of more than a second starts again at 1. The test is for
// exactly five, so a sixth quick tap does not open it again.
void IngameMenu::PressedCheatBtn() {
    GameManager* game = GameManager::Instance();
    const float now = static_cast<float>(Engine::Current().time().time());
    if (now - game->startTimeCheat > CHEAT_TAP_INTERVAL) {
        game->tapCheat = 1;
    } else {
        ++game->tapCheat;
        if (game->tapCheat == CHEAT_TAPS) UIManager::Instance()->ShowCheatMenu();
    }
    game->startTimeCheat = now;
}

void IngameMenu::ShowBoosterHand(eBooster booster) { handBooster = booster; }

void IngameMenu::HideBoosterHand(eBooster booster) {
    // The booster is being used already, so a hand still waiting for the countdown has nothing
    // left to teach.
    if (pendingHand == booster) pendingHand.reset();
    // The hand may point at this button on any later level too, after a catch-up introduction.
    if (handBooster != booster && UserConfig::Instance().CurLevel() != BoosterOf(booster).unlockLevel) return;
    // Reached when the hand was recorded for this booster, or on the booster's own unlock level
    // even without a record.
    HideTutorial();
}

void IngameMenu::ShowNoticeHardLevel() {
    UIManager* ui = UIManager::Instance();
    // One popup after the other: a notice opened now would lie beneath the introduction.
    if (ui->IsIntroductionShown()) {
        // Asks again after each step until the introduction has gone. Show and Hide cancel this
        // wait too, since it is scheduled under the same method.
        Invoke(&IngameMenu::ShowNoticeHardLevel, NOTICE_WAIT_STEP);
        return;
    }
    ui->ShowNoticeHardMenu();
}

} // namespace capy
