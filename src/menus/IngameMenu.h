#pragma once
#include <optional>
#include <string>

#include "flow/LevelTimer.h"
#include "flow/TutorialOverlay.h"
#include "ui/UIMenu.h"
#include "util/GameConfig.h"

namespace capy {

class Button;
class GameObject;
class Image;
class Text;
class TutorialUI;

/// The play screen: level label, the 300 s countdown, the three booster buttons, replay and
/// settings, and the hidden cheat button. It shows the level timer (LevelTimer, which holds the
/// countdown and the Freeze booster) and drives it through its own operations; it is also the
/// overlay the first level's tutorial shows on.
class IngameMenu : public UIMenu, public LevelTimer::View, public TutorialOverlay {
public:
    static constexpr int TIME_LEVEL = LevelTimer::TIME_LEVEL;
    static constexpr float TIME_FREEZE = LevelTimer::TIME_FREEZE;
    /// The clock of an attempt played without the countdown.
    static constexpr const char* NO_TIME_TEXT = "--:--";
    /// The count badge of a booster: round for one digit, a pill that widens by a digit's width
    /// for each more.
    static constexpr float BADGE_SIZE = 66;
    static constexpr float BADGE_DIGIT_WIDTH = 26;
    static constexpr const char* BADGE_SPRITE = "Sprites/UI/Badge";
    static constexpr const char* BADGE_WIDE_SPRITE = "Sprites/UI/BadgeWide";
    /// Half the spacing of the booster buttons: without Freeze the bar moves left by it.
    static constexpr float RELAXED_BAR_SHIFT = -120.0f;
    /// How often a hard-level notice looks again whether the introduction before it has closed.
    static constexpr float NOTICE_WAIT_STEP = 0.1f;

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

    /// The level timer as last shown: seconds left, countdown seconds elapsed, a countdown meant
    /// to run, Freeze running. The timer's own fields are the ones that count.
    int time = TIME_LEVEL;
    int timeCount = 0;
    bool isCountDown = false;
    bool isFreeze = false;
    /// Replay, settings and booster buttons respond.
    bool canControlUI = true;
    /// The booster whose button the tutorial hand points at; none while it shows anything else.
    std::optional<eBooster> handBooster;
    /// A booster hand that waits for the countdown to run: Freeze holds nothing before it.
    std::optional<eBooster> pendingHand;


    std::string TypeName() const override { return "IngameMenu"; }
    void Reflect(Reflector& r) override;

    /// Becomes the level timer's view.
    void Awake() override;
    /// Base start step, the event listeners ("EndGame", "LoadLevel", "AddItem", "Revive"), the
    /// button bindings and the lock badges "Lv 5", "Lv 9", "Lv 13".
    void Start() override;
    void OnDestroy() override;
    /// The HUD put away ends the attempt's countdown and Freeze.
    void OnDisable() override;

    /// Starts an attempt: the timer reset to 05:00 with no countdown or Freeze running (one left
    /// from a replay ends here), buttons refreshed, the level label, the first level's tutorial,
    /// the hard-level notice 0.5 s later on a hard level.
    void Show() override;
    /// Base hide, then deactivates the HUD (its routines stop with it).
    void Hide() override;

    /// The level timer's CountDown: (re)starts the countdown; `isFirst` pulses the timer label.
    void CountDown(bool isFirst);
    /// The level timer's StopCountDown.
    void StopCountDown();
    /// The buttons respond again, and the level timer adds `timeAdd` seconds, gives control back
    /// and emits "AddMoreTime".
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
    /// Opens the hard-level notice, once no introduction is on screen (it waits for one to close).
    void ShowNoticeHardLevel();
    /// The tutorial hand now points at `booster`'s button (a booster introduction closed).
    void ShowBoosterHand(eBooster booster);
    /// Hides the tutorial when its hand points at `booster`'s button, or on `booster`'s unlock level.
    void HideBoosterHand(eBooster booster);

    /// Refreshes one booster button from the profile (lock, count badge, add icon).
    void RefreshBooster(eBooster booster);

    /// The level timer's view: copies its state and shows the time; pulses the label when the
    /// attempt's ticking starts; takes the frost away when a Freeze runs out.
    void ShowTimer(const LevelTimer& timer) override;
    void OnCountDown(bool isFirst) override;
    void OnFreezeEnd() override;
    void OnFreezeRun() override;
    /// The rest of this attempt is played without the countdown: the clock shows no time and
    /// Freeze is put away.
    void Relax();
    /// The tutorial overlay (`tutorialUI`) and the touch blocker (`blockUI`).
    void ShowHandTutorial(const HandTutorialRequest& request) override;
    void HideTutorial() override;
    void SetBlockUI(bool shown) override;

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
    LevelTimer& Timer() const;
    /// Shuffle and Rocket: arm the booster for the next capybara touched.
    void PressedAimedBooster(eBooster booster);
    void BindButtons();
    void ShowTime();
};

} // namespace capy
