#pragma once
#include <string>

#include "engine/Routine.h"
#include "ui/UIMenu.h"
#include "util/GameConfig.h"

namespace capy {

class Button;
class GameObject;
class Image;
class Text;
class TutorialUI;

/// The play screen: level label, the 300 s countdown, the three booster buttons, replay and
/// settings, and the hidden cheat button. Owns the countdown (started by the level controller
/// on the first touch) and the Freeze booster, which pauses it for 18 s.
class IngameMenu : public UIMenu {
public:
    /// Seconds of one attempt.
    static constexpr int TIME_LEVEL = 300;
    /// Seconds one Freeze holds the countdown.
    static constexpr float TIME_FREEZE = 18;

    TutorialUI* tutorialUI = nullptr;
    /// Full-screen touch blocker of the first level's tutorial; hidden by Show.
    GameObject* blockUI = nullptr;
    /// Timer, buttons and labels; hidden while a booster is aimed.
    GameObject* content = nullptr;
    Text* levelTxt = nullptr;
    Text* timeTxt = nullptr;

    Text* amountFreezeTxt = nullptr;
    GameObject* iconAddFreeze = nullptr;
    GameObject* lockFreeze = nullptr;
    GameObject* unlockFreeze = nullptr;
    Text* levelUnlockFreezeTxt = nullptr;

    Text* amountShuffleTxt = nullptr;
    GameObject* iconAddShuffle = nullptr;
    GameObject* lockShuffle = nullptr;
    GameObject* unlockShuffle = nullptr;
    Text* levelUnlockShuffleTxt = nullptr;

    Text* amountRocketTxt = nullptr;
    GameObject* iconAddRocket = nullptr;
    GameObject* lockRocket = nullptr;
    GameObject* unlockRocket = nullptr;
    Text* levelUnlockRocketTxt = nullptr;

    /// Frost overlay while Freeze runs.
    Image* freezeImg = nullptr;
    /// Its fill shows the Freeze time left.
    Image* countDownFreeze = nullptr;

    /// The buttons whose clicks run the handlers below.
    Button* replayBtn = nullptr;
    Button* settingBtn = nullptr;
    Button* itemFreezeBtn = nullptr;
    Button* itemShuffleBtn = nullptr;
    Button* itemRocketBtn = nullptr;
    Button* cheatBtn = nullptr;
    /// Optional: a control that toggles `content`.
    Button* activeUIBtn = nullptr;

    /// Seconds left in this attempt.
    int time = TIME_LEVEL;
    /// Countdown seconds elapsed (nothing reads it).
    int timeCount = 0;
    /// A countdown is meant to run.
    bool isCountDown = false;
    /// Freeze is running; the level controller then leaves the countdown alone.
    bool isFreeze = false;
    /// Replay, settings and booster buttons respond.
    bool canControlUI = true;

    std::string TypeName() const override { return "IngameMenu"; }
    void Reflect(Reflector& r) override;

    /// Base start step, the event listeners ("EndGame", "LoadLevel", "AddItem", "Revive"), the
    /// button bindings and the lock badges "Lv 5", "Lv 9", "Lv 13".
    void Start() override;
    void OnDestroy() override;

    /// Starts an attempt: 05:00 with no countdown or Freeze running, buttons refreshed, the level
    /// label, the level 1 tap tutorial, the hard-level notice 0.5 s later on a hard level.
    /// A countdown or Freeze left over from the previous attempt (a replay) is ended here.
    void Show() override;
    /// Base hide, then deactivates the HUD (its routines stop with it).
    void Hide() override;

    /// (Re)starts the countdown; `isFirst` pulses the timer label. Called by the level controller
    /// on the first touch of an attempt and by the end of Freeze.
    void CountDown(bool isFirst);
    /// Ends the running countdown, if any, and clears `isCountDown`.
    void StopCountDown();
    /// Adds `timeAdd` seconds, gives control back and emits "AddMoreTime".
    void AddMoreTime(int timeAdd);
    /// Shows or hides `content`.
    void ActiveUI(bool active);

    /// Button handlers (bound as "IngameMenu.<name>").
    void PressedReplayBtn();
    void PressedSettingBtn();
    void PressedItemFreezeBtn();
    void PressedItemShuffleBtn();
    void PressedItemRocketBtn();
    void PressedActiveUI();
    void PressedCheatBtn();

    /// The replay itself: the attempt is given up at once (its countdown stops and it can no
    /// longer end), then behind the screen fade the level is loaded again and the HUD shown.
    /// Ignored while `canControlUI` is false.
    void ReplayLevel();
    /// The lose screen closed without a replay: the lost board stays under the HUD, whose replay
    /// and settings respond again (the boosters wait for a level in play), with the level 1
    /// tutorial and its blocker put away so that they cover neither button.
    void ShowLostLevel();
    /// Opens the hard-level notice.
    void ShowNoticeHardLevel();

    /// Refreshes one booster button from the profile (lock, count badge, add icon).
    void RefreshBooster(eBooster booster);

private:
    struct BoosterButton {
        Text* amountTxt;
        GameObject* iconAdd;
        GameObject* lockObj;
        GameObject* unlockObj;
        Text* levelUnlockTxt;
        int unlockLevel;
    };
    BoosterButton BoosterOf(eBooster booster) const;
    Routine CountDownRoutine();
    /// Closes the screens that must not outlive the attempt, then loses the level.
    void TimeUp();
    /// Shuffle and Rocket: arm the booster for the next capybara touched.
    void PressedAimedBooster(eBooster booster);
    void BindButtons();
    void ShowTime();
    void EndFreeze();

    RoutineHandle countDownRoutine_;
};

} // namespace capy
