/*
 * Shows the home screen at chosen levels and compares its row of level badges with what the
 * current level and the level table call for. The badges are a sliding window around the current
 * level, reused whenever the screen is shown again. A test sets the level through ShowAt and then
 * describes single badges to Expect. The last test follows the play button through the fade into
 * the level.
 */
#include <gtest/gtest.h>

#include "ScreenScene.h"
#include "engine/Image.h"
#include "menus/LevelInfoUI.h"
#include "menus/MainMenu.h"
#include "menus/MenuState.h"

using namespace capy;
using namespace capy::menutest;

namespace {

// Levels 8 and 10 hard, 12 super hard, 40 super hard.
std::vector<LevelInfo> Table() {
    std::vector<LevelInfo> levels = NormalLevels(40);
    // Index 7 is level 8; the table counts from zero.
    levels[7].eTypeLevel = eTypeLevel::Hard;
    levels[9].eTypeLevel = eTypeLevel::Hard;
    levels[11].eTypeLevel = eTypeLevel::SuperHard;
    levels[39].eTypeLevel = eTypeLevel::SuperHard;
    return levels;
}

// The defaults describe an unmarked badge at full size whose line is not passed, so a case names
// just what differs.
struct BadgeWant {
    int badge;
    const char* number; // nullptr: the badge is switched off
    int picture = 0;
    float scale = 1;
    bool hard = false, superHard = false;
    bool passedLine = false;
};

class MainMenuTest : public ::testing::Test {
protected:
    void SetUp() override {
        GameObject* go = s.Load("UI/MainMenu");
        ASSERT_NE(go, nullptr);
        home = go->GetComponent<MainMenu>();
        // The UI manager is given this loaded screen, so that ShowMainMenu acts on the same object
        // the tests inspect.
        s.ui->mainMenu = home;
        s.Frames(1);
    }
    void ShowAt(int current) {
        UserConfig::Instance().SetCurLevel(current);
        s.ui->ShowMainMenu();
    }
    void Expect(const BadgeWant& want) {
        SCOPED_TRACE("badge " + std::to_string(want.badge));
        // A failed assertion leaves this helper but not the test that called it.
        ASSERT_LT(want.badge, static_cast<int>(home->levelInfoUIs.size()));
        LevelInfoUI* b = home->levelInfoUIs[want.badge];
        EXPECT_EQ(b->gameObject().activeSelf(), want.number != nullptr);
        // For a badge that is switched off nothing else is compared, as its text and picture do
        // not matter.
        if (!want.number) return;
        EXPECT_EQ(b->levelTxt->text, want.number);
        EXPECT_EQ(b->boardImg->sprite, b->boardSprs[want.picture]);
        EXPECT_FLOAT_EQ(b->boardImg->transform().localScale().x, want.scale);
        EXPECT_FLOAT_EQ(b->boardImg->transform().localScale().y, want.scale);
        EXPECT_FLOAT_EQ(b->boardImg->transform().localScale().z, 1);
        // Native size of the badge pictures.
        EXPECT_FLOAT_EQ(b->boardImg->rectTransform()->size().x, 200);
        const bool marked = want.hard || want.superHard;
        // The number sits 7 units higher when the badge carries a hard or super hard mark.
        EXPECT_FLOAT_EQ(b->levelRect->anchoredPosition.y, marked ? -18 : -25);
        EXPECT_EQ(b->hardObj->activeSelf(), want.hard);
        EXPECT_EQ(b->superHardObj->activeSelf(), want.superHard);
        // Colour 1 is for a line already passed, colour 0 for one still ahead.
        EXPECT_EQ(b->lineImg->color, b->lineColors[want.passedLine ? 1 : 0]);
    }

    ScreenScene s{Table()};
    MainMenu* home = nullptr;
};

TEST_F(MainMenuTest, AtLevel2OnlyThePassedFirstLevelLeadsToTheCurrentBadge) {
    // Badge i stands for level current - 4 + i, so badge 4 is the current one. At level 2, badge 3
    // is level 1, and badges 0 to 2 would fall below level 1 and are switched off.
    ShowAt(2);
    EXPECT_TRUE(home->gameObject().activeSelf());
    EXPECT_TRUE(home->bgObj->activeSelf());
    EXPECT_TRUE(s.wallet->isShowing);
    Expect({0, nullptr});
    Expect({1, nullptr});
    Expect({2, nullptr});
    Expect({3, "1", LevelInfoUI::SPR_PASSED, 1, false, false, true});
    Expect({4, "2", LevelInfoUI::SPR_CURRENT, 1});
    Expect({5, "3", LevelInfoUI::SPR_AHEAD, 0.8f});

    // The driver's screen texts carry the badge numbers, empty for the badges switched off.
    const nlohmann::json texts = MenuScreenTexts(*home);
    EXPECT_EQ(texts["levelInfoUIs[2]"], "");
    EXPECT_EQ(texts["levelInfoUIs[4]"], "2");
    // 2 - 4 + 7 = 5.
    EXPECT_EQ(texts["levelInfoUIs[7]"], "5");
}

TEST_F(MainMenuTest, HardAndSuperHardLevelsKeepTheirColoursAndMarksAlongThePath) {
    ShowAt(10);
    // A passed hard level keeps its hard picture instead of the passed one; only its full size and
    // the line colour tell that it is behind the player.
    Expect({2, "8", LevelInfoUI::SPR_HARD, 1, true, false, true});
    Expect({3, "9", LevelInfoUI::SPR_PASSED, 1, false, false, true});
    Expect({4, "10", LevelInfoUI::SPR_HARD_CURRENT, 1, true});
    Expect({5, "11", LevelInfoUI::SPR_AHEAD, 0.8f});
    Expect({6, "12", LevelInfoUI::SPR_SUPER_HARD, 0.8f, false, true});

    // A badge reused for another level drops the marks it had.
    ShowAt(12);
    Expect({2, "10", LevelInfoUI::SPR_HARD, 1, true, false, true});
    Expect({4, "12", LevelInfoUI::SPR_SUPER_HARD_CURRENT, 1, false, true});
    // Badge 6 showed the super hard level 12 before and now shows the normal level 14, so both
    // marks must be off.
    Expect({6, "14", LevelInfoUI::SPR_AHEAD, 0.8f});

    // Beyond the hand-made levels every badge is a normal one.
    ShowAt(41);
    Expect({3, "40", LevelInfoUI::SPR_SUPER_HARD, 1, false, true, true});
    // The table ends at level 40, so levels 41 and 42 have no entry to take a type from.
    Expect({4, "41", LevelInfoUI::SPR_CURRENT, 1});
    Expect({5, "42", LevelInfoUI::SPR_AHEAD, 0.8f});
}

TEST_F(MainMenuTest, PlayHidesTheHomeScreenAndLoadsTheLevelBehindTheFade) {
    ShowAt(6);
    s.Events();
    ScreenScene::Click(home->playBtn);
    // The press alone leaves the home screen up; it is hidden once the fade has covered it.
    EXPECT_TRUE(home->gameObject().activeSelf());
    s.FinishFadeIn();
    EXPECT_FALSE(home->gameObject().activeSelf());
    EXPECT_FALSE(home->bgObj->activeSelf());
    // Kept in a variable because reading empties the list, and the search needs both ends of the
    // same one.
    const auto events = s.Events();
    EXPECT_NE(std::find(events.begin(), events.end(), "LoadLevel"), events.end());
    EXPECT_TRUE(s.hud->gameObject().activeSelf());
    EXPECT_FALSE(s.wallet->isShowing);
}

} // namespace
