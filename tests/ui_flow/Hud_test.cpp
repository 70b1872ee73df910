/*
 * Drives the in-game HUD through its button handlers and engine events, and checks booster
 * buttons, replay, the cheat taps, the hard-level notice, the tutorial and the state dumps. A
 * typical test stores a level and booster counts, shows the HUD again so that it reads them, then
 * clicks or emits and looks at the screens, the event log and the analytics log. Both logs are
 * emptied by reading, so the order of reads decides which actions a check covers. Time passes only
 * through frames, 60 to the second.
 */
#include "UiFlowFixture.h"
#include "menus/UiState.h"
#include "platform/Analytics.h"
#include "ui/FadeMenu.h"

using namespace capy;
using namespace capy::test;

namespace {

class HudTest : public UiFlowTest {
public:
    // Clearing the log comes last, after the level load, the HUD and one frame have added their
    // events.
    void SetUp() override {
        UiFlowTest::SetUp();
        game->LoadLevel();
        ui->ShowIngameMenu();
        engine.Frame();
        EventNames();
    }
    // Showing the HUD again makes it take up the new level and the stored counts, so SetCounts has
    // to come before this call.
    void ShowLevel(int value) {
        SetLevel(value);
        ui->ShowIngameMenu();
    }
    // Changes the stored counts only. Labels already on screen keep their old text until the HUD
    // is shown again or an AddItem event arrives.
    static void SetCounts(int freeze, int shuffle, int rocket) {
        UserConfig::Instance().SetAmountFreeze(freeze);
        UserConfig::Instance().SetAmountShuffle(shuffle);
        UserConfig::Instance().SetAmountRocket(rocket);
    }
    ProbeScreen* Screen(Handle<UIMenu> UIManager::*field) { return UIManager::As<ProbeScreen>(ui->*field); }
    // The cast is to a reference, so it throws std::bad_cast if the active analytics object is not
    // a LocalAnalytics.
    LocalAnalytics& Reports() { return dynamic_cast<LocalAnalytics&>(Platform::Analytics()); }
};

// Builds the expected state of one button. The rows below use three forms: locked with no text or
// icon, unlocked with its amount, and unlocked with an add icon in place of the amount.
nlohmann::json Booster(bool locked, const char* amount, bool addIcon) {
    return {{"locked", locked}, {"amountTxt", amount}, {"addIcon", addIcon}};
}

} // namespace

TEST_F(HudTest, BoosterButtonsFollowTheUnlockLevelsAndTheCounts) {
    struct Row {
        int level, freeze, shuffle, rocket;
        nlohmann::json expected;
    };
    // Levels 4, 5, 9 and 13 step across the unlock levels 5, 9 and 13. At level 4 a count of 3
    // stays hidden behind the lock, and at level 13 a Rocket count of -1 must look the same as 0.
    const std::vector<Row> rows = {
        {4,
         3,
         3,
         3,
         {{"Freeze", Booster(true, "", false)},
          {"Shuffle", Booster(true, "", false)},
          {"Rocket", Booster(true, "", false)}}},
        {5,
         3,
         3,
         3,
         {{"Freeze", Booster(false, "3", false)},
          {"Shuffle", Booster(true, "", false)},
          {"Rocket", Booster(true, "", false)}}},
        {9,
         0,
         12,
         3,
         {{"Freeze", Booster(false, "", true)},
          {"Shuffle", Booster(false, "12", false)},
          {"Rocket", Booster(true, "", false)}}},
        {13,
         1,
         0,
         -1,
         {{"Freeze", Booster(false, "1", false)},
          {"Shuffle", Booster(false, "", true)},
          {"Rocket", Booster(false, "", true)}}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.level);
        SetCounts(row.freeze, row.shuffle, row.rocket);
        ShowLevel(row.level);
        EXPECT_EQ(HudState()["boosters"], row.expected);
    }
    EXPECT_EQ(hud->levelUnlockFreezeTxt->text, "Lv 5");
    EXPECT_EQ(hud->levelUnlockShuffleTxt->text, "Lv 9");
    EXPECT_EQ(hud->levelUnlockRocketTxt->text, "Lv 13");
}

TEST_F(HudTest, AddItemRefreshesOnlyTheBoosterItNames) {
    SetCounts(1, 1, 1);
    ShowLevel(13);
    SetCounts(4, 5, 6);
    // Payload 1 names Shuffle. The 7 matches no booster and the last event has no payload, so
    // neither may refresh anything: Freeze and Rocket still show 1 although 4 and 6 are stored.
    engine.events().Emit("AddItem", 1);
    engine.events().Emit("AddItem", 7);
    engine.events().Emit("AddItem");
    const nlohmann::json boosters = HudState()["boosters"];
    EXPECT_EQ(boosters["Freeze"]["amountTxt"], "1");
    EXPECT_EQ(boosters["Shuffle"]["amountTxt"], "5");
    EXPECT_EQ(boosters["Rocket"]["amountTxt"], "1");
}

TEST_F(HudTest, ABoosterPressIsRefusedByLockAndOpensThePurchaseScreenWithNoneLeft) {
    struct Row {
        const char* button;
        int level;
        const char* notice; // nullptr: the purchase screen opens instead
        int booster;
    };
    // Each booster is tried one level below its unlock, where the notice must open, and at the
    // unlock level with a count of 0, where the purchase screen must.
    const std::vector<Row> rows = {
        {"Freeze", 4, "Unlock item at level 5", 0},
        {"Shuffle", 8, "Unlock item at level 9", 1},
        {"Rocket", 12, "Unlock item at level 13", 2},
        {"Freeze", 5, nullptr, 0},
        {"Shuffle", 9, nullptr, 1},
        {"Rocket", 13, nullptr, 2},
    };
    SetCounts(0, 0, 0);
    for (const Row& row : rows) {
        SCOPED_TRACE(std::string(row.button) + " " + std::to_string(row.level));
        ShowLevel(row.level);
        // Closes what the previous row opened, since a screen left open would satisfy this row's
        // check without the click doing anything. The handles are empty until a screen is first
        // opened, hence the guards.
        if (ui->noticeMenu) ui->noticeMenu->Hide();
        if (ui->buyItemMenu) ui->buyItemMenu->Hide();
        Click(std::string("IngameMenu.PressedItem") + row.button + "Btn");
        if (row.notice) {
            ASSERT_TRUE(ui->noticeMenu && ui->noticeMenu->gameObject().activeSelf());
            EXPECT_EQ(Screen(&UIManager::noticeMenu)->content, row.notice);
            EXPECT_FALSE(Screen(&UIManager::noticeMenu)->checkInternet);
        } else {
            ASSERT_TRUE(ui->buyItemMenu && ui->buyItemMenu->gameObject().activeSelf());
            EXPECT_EQ(Screen(&UIManager::buyItemMenu)->eBooster, row.booster);
        }
        EXPECT_FALSE(hud->isFreeze);
    }
    EXPECT_TRUE(EventNames().empty()); // nothing armed
}

// Level 9 arms Shuffle, booster 1, and level 13 arms Rocket, booster 2. Both counts must stay at
// 2, because pressing the button only announces the use and opens the item screen.
TEST_F(HudTest, ShuffleAndRocketArmTheBoosterWithoutSpendingIt) {
    for (int level : {9, 13}) {
        const bool rocket = level == 13;
        SCOPED_TRACE(level);
        SetCounts(1, 2, 2);
        ShowLevel(level);
        // Puts the tutorial on screen so that the press has something to hide.
        hud->tutorialUI->ShowHandTutorial("TutorialTap", "", {0, 0}, {}, {}, {});
        if (rocket) hud->PressedItemRocketBtn();
        else hud->PressedItemShuffleBtn();
        // Reads the raw log instead of EventNames because the payload is checked too;
        // std::get<int> throws if the payload holds another type.
        const auto events = engine.events().DrainLog();
        ASSERT_EQ(events.size(), 1u);
        EXPECT_EQ(events[0].name, "UseItem");
        EXPECT_EQ(std::get<int>(events[0].payload), rocket ? 2 : 1);
        EXPECT_EQ(Screen(&UIManager::itemUsingMenu)->eBooster, rocket ? 2 : 1);
        EXPECT_FALSE(hud->content->activeSelf());
        EXPECT_FALSE(hud->tutorialUI->gameObject().activeSelf());
        EXPECT_EQ(UserConfig::Instance().AmountShuffle(), 2);
        EXPECT_EQ(UserConfig::Instance().AmountRocket(), 2);
    }
}

TEST_F(HudTest, AfterTheLevelEndsTheButtonsStopAndLoadingTheNextLevelRestoresThem) {
    SetCounts(2, 2, 2);
    ShowLevel(13);
    // Only the event is emitted, without game->EndGame, so the HUD's own reaction to it is what
    // blocks the buttons.
    engine.events().Emit("EndGame");
    EventNames();
    for (const char* handler : {"IngameMenu.PressedItemFreezeBtn", "IngameMenu.PressedItemShuffleBtn",
                                "IngameMenu.PressedItemRocketBtn", "IngameMenu.PressedSettingBtn"})
        Click(handler);
    // The two handles are expected to be empty, not just inactive: neither screen has been opened
    // in this test.
    EXPECT_FALSE(hud->isFreeze);
    EXPECT_FALSE(ui->settingMenu);
    EXPECT_FALSE(ui->itemUsingMenu);
    EXPECT_TRUE(EventNames().empty());

    // Cleared by hand so that the check below proves Revive sets it again.
    game->canControl = false;
    engine.events().Emit("Revive");
    EXPECT_TRUE(hud->canControlUI);
    EXPECT_TRUE(game->canControl);
    // Blocks the buttons a second time, so the working click afterwards is owed to LoadLevel and
    // not to the earlier Revive.
    engine.events().Emit("EndGame");
    engine.events().Emit("LoadLevel");
    Click("IngameMenu.PressedSettingBtn");
    EXPECT_TRUE(ui->settingMenu && ui->settingMenu->gameObject().activeSelf());
}

TEST_F(HudTest, ReplayReportsTheAttemptAndReloadsTheLevelBehindTheFade) {
    Reports().DrainLog();
    const int plays = UserConfig::Instance().amountPlay;
    // Two seconds of countdown move the timer off its starting value; without them the later 05:00
    // could not show a reset.
    hud->CountDown(true);
    Run(120);
    Click("IngameMenu.PressedReplayBtn");
    // The report is sent at the click, before any further frame. RecycleLevel is also logged at
    // once, but LoadLevel has to wait until the fade is under way.
    const std::vector<nlohmann::json> reports = Reports().DrainLog();
    ASSERT_EQ(reports.size(), 1u);
    EXPECT_EQ(reports[0]["type"], "LevelFinished");
    EXPECT_EQ(reports[0]["completed"], false);
    EXPECT_EQ(reports[0]["score"], 0);
    EXPECT_EQ(reports[0]["level"], 2);
    EXPECT_FALSE(hud->canControlUI);
    EXPECT_EQ(FadeState()["active"], true);
    std::vector<std::string> names = EventNames();
    EXPECT_EQ(Count(names, "RecycleLevel"), 1);
    EXPECT_EQ(Count(names, "LoadLevel"), 0);

    // By now the level has loaded once, the play count has gone up by one and the buttons work
    // again, all within a second of the click.
    Run(60);
    names = EventNames();
    EXPECT_EQ(Count(names, "LoadLevel"), 1);
    EXPECT_TRUE(hud->canControlUI);
    EXPECT_EQ(UserConfig::Instance().amountPlay, plays + 1);
    EXPECT_EQ(hud->timeTxt->text, "05:00");
    EXPECT_FALSE(hud->isCountDown);
    // The fade is finished 90 frames after the click, and its ending must not load the level a
    // second time.
    Run(30);
    EXPECT_EQ(FadeState()["active"], false);
    EXPECT_EQ(Count(EventNames(), "LoadLevel"), 0);
}

// With the HUD blocked by EndGame, the press still sends its one report but starts no fade and
// emits no event.
TEST_F(HudTest, ReplayAfterTheLevelEndedOnlyReportsTheAttempt) {
    engine.events().Emit("EndGame");
    EventNames();
    Reports().DrainLog();
    hud->PressedReplayBtn();
    EXPECT_EQ(Reports().DrainLog().size(), 1u);
    EXPECT_TRUE(EventNames().empty());
    EXPECT_EQ(FadeState()["active"], false);
}

// The limit applies to the gap between taps, not to the whole series. The first four taps are
// followed by a 70-frame pause, which resets the count. The next five come 50 frames apart and
// span 200 frames in total, yet still open the screen. If the pause had not reset the count, the
// first tap after it would have been the fifth.
TEST_F(HudTest, FiveQuickTapsOnTheHiddenButtonOpenTheCheatScreen) {
    for (int i = 0; i < 4; ++i) {
        Click("IngameMenu.PressedCheatBtn");
        Run(40);
    }
    EXPECT_FALSE(ui->cheatMenu);
    Run(30); // more than a second since the last tap: the count starts again
    for (int i = 0; i < 4; ++i) {
        Click("IngameMenu.PressedCheatBtn");
        Run(50);
    }
    EXPECT_FALSE(ui->cheatMenu);
    Click("IngameMenu.PressedCheatBtn");
    ASSERT_TRUE(ui->cheatMenu);
    EXPECT_TRUE(ui->cheatMenu->gameObject().activeSelf());
}

TEST_F(HudTest, AHardLevelOpensItsNoticeHalfASecondAfterTheHudShows) {
    // Level 5 must come first: its check needs an empty handle, and level 6 fills that handle on
    // frame 30.
    for (int value : {5, 6}) {
        SCOPED_TRACE(value);
        ShowLevel(value);
        Run(29);
        EXPECT_FALSE(ui->noticeHardMenu);
        Run(1);
        EXPECT_EQ(static_cast<bool>(ui->noticeHardMenu), value == 6);
    }
    EXPECT_EQ(hud->levelTxt->text, "Lv 6");
}

// Uses the new-player fixture, whose setup already leaves the tutorial showing, so the state is
// read without any action first.
TEST_F(UiFlowNewPlayerTest, LevelOneShowsTheTapTutorialOverTheFirstCapybara) {
    const nlohmann::json tutorial = TutorialState();
    EXPECT_EQ(tutorial["active"], true);
    EXPECT_EQ(tutorial["content"], "TAP to move capybaras");
    EXPECT_EQ(tutorial["anim"], "TutorialTap");
    // World (1.6, -0.45) through a camera at y -0.35 with half-height 5.25, on the 1080 x 1920 canvas.
    const float unitsToCanvas = 1920 / (2 * 5.25f);
    // The camera sees 10.5 world units over 1920 canvas units, about 182.86 each. The hole is
    // therefore near (292.6, -18.3) from the canvas centre, the y coming from -0.45 - (-0.35) =
    // -0.1.
    const Vec2 hole = hud->tutorialUI->unmaskRect->anchoredPosition;
    EXPECT_NEAR(hole.x, 1.6f * unitsToCanvas, 0.01f);
    EXPECT_NEAR(hole.y, -0.1f * unitsToCanvas, 0.01f);
    EXPECT_EQ(hud->tutorialUI->handRect->anchoredPosition, hole);

    SetLevel(2);
    ui->ShowIngameMenu();
    EXPECT_EQ(TutorialState()["active"], false);
}

TEST_F(HudTest, TheStateSectionsDescribeTheHudAndEveryScreen) {
    const nlohmann::json hudState = HudState();
    for (const char* key :
         {"active", "time", "timeTxt", "levelTxt", "isFreeze", "isCountDown", "canControlUI", "content", "boosters"})
        EXPECT_TRUE(hudState.contains(key)) << key;
    // Together with the key loop this fixes the exact set of sections, so adding one to the HUD
    // state means updating this test.
    EXPECT_EQ(hudState.size(), 9u);
    EXPECT_EQ(hudState["timeTxt"], "05:00");
    EXPECT_EQ(hudState["levelTxt"], "Lv 2");

    // Opens a second screen so that the dump has to list it beside the HUD; it appears under the
    // name ProbeScreen.
    ui->ShowNoticeMenu("Not enough coin", false);
    const nlohmann::json screens = ScreensState();
    EXPECT_EQ(screens["IngameMenu"]["active"], true);
    EXPECT_EQ(screens["IngameMenu"]["texts"]["timeTxt"], "05:00");
    EXPECT_EQ(screens["IngameMenu"]["texts"]["levelUnlockRocketTxt"], "Lv 13");
    EXPECT_EQ(screens["ProbeScreen"]["active"], true);
    EXPECT_EQ(FadeState(), (nlohmann::json{{"active", false}}));
}
