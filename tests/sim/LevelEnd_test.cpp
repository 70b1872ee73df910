// What a level's ending does to the popups around it: a win cannot be thrown away from the
// settings, popups opened during the last run or before time ran out close with the level, a
// hard-level notice waits for the introduction before it, and a catch-up introduction's hand
// goes with the first press of its booster.
#include <gtest/gtest.h>

#include "SimGame.h"

using namespace sim;

namespace {

const char* BG_ITEM = "GameCanvas/BGItem";
const char* UI_MANAGER = "GameCanvas/Canvas/UIManager";

const std::string SEEN_ALL =
    "kv set Introduce_Freeze int 1\nkv set Introduce_Shuffle int 1\nkv set Introduce_Rocket int 1\n"
    "kv set Introduce_KeyAndLock int 1\nkv set Introduce_LockedCell int 1\nkv set Introduce_Stone int 1\n"
    "kv set Introduce_LockDirection int 1\n";

// Capybara 1 runs off upwards; capybara 0 lies behind it and can run once 1 has gone.
json TwoInARow() { return Level(5, 5, true, {{"Character2", 2, 0, 2, 1}, {"Character2", 2, 3, 2, 4}}); }

bool Active(const json& state, const std::string& screen) {
    return state["screens"].contains(screen) && state["screens"][screen]["active"] == true;
}

int Count(const json& list, const std::string& name) {
    int n = 0;
    for (const json& e : list) n += e == name || (e.is_object() && e.value("name", "") == name);
    return n;
}

// The player's last capybara is running and a popup is opened over the board: run frames until
// the level ends ("EndGame"), then `afterEnd`. Returns the states from the end on.
std::vector<json> PlayTheLastRun(const Game& game, int level, const std::string& seed, const std::string& open,
                                 const std::string& afterEnd) {
    SimSession session(game.args());
    session.Send(SEEN_ALL + seed + OpenAt(level) + "tap 1\nadvance 2\ntap 0\n" + open + "\n");
    std::vector<json> out;
    for (int frame = 0; frame < 600; ++frame) {
        json s = session.State("frames 1\n");
        if (!s.is_object()) break;
        if (Has(s["log"]["events"], "EndGame")) {
            out.push_back(s);
            break;
        }
    }
    if (out.empty()) return out;
    out.push_back(session.State(afterEnd));
    out.push_back(session.State("advance 3\n"));
    out.push_back(session.State("click WinMenu.PressedNextBtn\nadvance 2\n"));
    return out;
}

} // namespace

// Home pressed between the ending's start and the win screen changes nothing: the win is
// booked, paid and reported once.
TEST(SimLevelEndTest, HomeInTheSettingsAfterTheLastEscapeKeepsTheWin) {
    Game game;
    game.resources.WriteJson("Levels/7.json", TwoInARow());
    const auto s = PlayTheLastRun(game, 7, "kv set coin int 0\n", "click IngameMenu.PressedSettingBtn",
                                  "click SettingMenu.PressedHomeBtn\n");
    ASSERT_EQ(s.size(), 4u) << "the level never ended";
    const json& won = s[2];
    EXPECT_TRUE(Active(won, "WinMenu"));
    EXPECT_FALSE(Active(won, "MainMenu"));
    EXPECT_EQ(won["profile"]["winLevel"], 1);
    EXPECT_EQ(won["profile"]["curLevel"], 8);
    EXPECT_GT(won["profile"]["coin"].get<int>(), 0);
    for (const json& st : s)
        for (const json& report : st["log"]["analytics"])
            EXPECT_NE(report.value("completed", true), false) << report;
    ASSERT_TRUE(s[3].is_object());
    EXPECT_EQ(s[3]["game"]["level"], 8);
}

// Every popup the HUD opens over the board during the last run is gone under the win screen
// and in the next level.
TEST(SimLevelEndTest, PopupsOpenedDuringTheLastRunCloseWithTheLevel) {
    struct Case {
        const char* name;
        std::string seed, open, screen;
    };
    const std::vector<Case> cases = {
        {"settings", "", "click IngameMenu.PressedSettingBtn", "SettingMenu"},
        {"purchase", "kv set amountBooster1 int 0\n", "click IngameMenu.PressedItemFreezeBtn", "BuyItemMenu"},
        {"in use", "kv set amountBooster2 int 1\n", "click IngameMenu.PressedItemShuffleBtn", "ItemUsingMenu"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Game game;
        game.resources.WriteJson("Levels/13.json", TwoInARow());
        const auto s = PlayTheLastRun(game, 13, c.seed, c.open, "");
        ASSERT_EQ(s.size(), 4u) << "the level never ended";
        const json& won = s[2];
        EXPECT_TRUE(Active(won, "WinMenu"));
        EXPECT_FALSE(Active(won, c.screen));
        EXPECT_FALSE(Active(won, "NoticePanel"));
        EXPECT_EQ(won["wallet"]["shown"], true);
        const json& next = s[3];
        ASSERT_TRUE(next.is_object());
        EXPECT_EQ(next["game"]["level"], 14);
        EXPECT_FALSE(Active(next, c.screen));
        EXPECT_EQ(next["hud"]["content"], true);
    }
}

// The backdrop of the in-use screen goes with it.
TEST(SimLevelEndTest, TheInUseBackdropLeavesTheBoardWithTheWin) {
    Game game;
    game.resources.WriteJson("Levels/13.json", TwoInARow());
    SimSession session(game.args());
    session.Send(SEEN_ALL + "kv set amountBooster2 int 1\n" + OpenAt(13) +
                 "tap 1\nadvance 2\ntap 0\nclick IngameMenu.PressedItemShuffleBtn\nadvance 4\ninspect " + BG_ITEM +
                 "\n");
    const json bg = session.Answer();
    ASSERT_TRUE(bg.is_object());
    EXPECT_EQ(bg["activeInHierarchy"], false) << bg.dump();
    EXPECT_TRUE(Active(session.State(), "WinMenu"));
}

// A "Not enough coin" notice over the purchase screen goes when time runs out, with the screen
// under it, so the lose screen is the one on show.
TEST(SimLevelEndTest, ANoticeOpenWhenTimeRunsOutClosesWithTheLevel) {
    Game game;
    // Nose to nose: neither can run, so the countdown runs out.
    game.resources.WriteJson("Levels/13.json",
                             Level(5, 5, true, {{"Character2", 2, 1, 2, 2}, {"Character2", 2, 4, 2, 3}}));
    SimRun r = game.Run(SEEN_ALL + "kv set coin int 0\nkv set amountBooster1 int 0\n" + OpenAt(13) +
                        "tap 0\nadvance 1\nclick IngameMenu.PressedItemFreezeBtn\nadvance 0.6\n"
                        "click BuyItemMenu.PressedBuyCoinBtn\nadvance 0.6\nstate\nadvance 302\nstate\n");
    ASSERT_EQ(r.status, 0) << r.raw.substr(0, 2000);
    const auto s = States(r);
    ASSERT_EQ(s.size(), 2u);
    EXPECT_TRUE(Active(s[0], "NoticePanel"));
    EXPECT_EQ(s[0]["screens"]["NoticePanel"]["texts"]["contentTxt"], "Not enough coin");
    EXPECT_TRUE(Active(s[1], "LoseMenu"));
    EXPECT_FALSE(Active(s[1], "NoticePanel"));
    EXPECT_FALSE(Active(s[1], "BuyItemMenu"));
}

// Level 11 is hard; a player who has not seen the Shuffle introduction meets it there. The hard
// notice and its "Warning" wait until the introduction is closed.
TEST(SimLevelEndTest, TheHardNoticeWaitsForTheCatchUpIntroduction) {
    Game game;
    SimRun r = game.Run("kv set Introduce_Freeze int 1\n" + OpenAt(11) + "state\n" +
                        "click NewBoosterMenu.Hide\nadvance 0.5\nstate\nadvance 0.6\nstate\nadvance 1.5\nstate\n");
    ASSERT_EQ(r.status, 0) << r.raw.substr(0, 2000);
    const auto s = States(r);
    ASSERT_EQ(s.size(), 4u);
    EXPECT_TRUE(Active(s[0], "NewBoosterMenu"));
    EXPECT_FALSE(Active(s[0], "NoticeHardMenu"));
    EXPECT_EQ(Count(s[0]["log"]["sounds"], "Warning"), 0);
    EXPECT_FALSE(Active(s[1], "NewBoosterMenu"));
    EXPECT_TRUE(Active(s[1], "NoticeHardMenu"));
    EXPECT_EQ(Count(s[1]["log"]["sounds"], "Warning"), 1);
    EXPECT_EQ(s[2]["screens"]["NoticeHardMenu"]["texts"]["nameTxt"], "HARD LEVEL");
    EXPECT_FALSE(Active(s[3], "NoticeHardMenu"));
    EXPECT_EQ(Count(s[2]["log"]["sounds"], "Warning") + Count(s[3]["log"]["sounds"], "Warning"), 0);
}

// After a catch-up introduction the hand over the booster's button goes once that booster is
// pressed, as it does on the booster's own level.
TEST(SimLevelEndTest, ACatchUpIntroductionsHandGoesWhenItsBoosterIsPressed) {
    struct Case {
        int level;
        std::string seen, amountKey, press;
    };
    const std::vector<Case> cases = {
        {8, "", "amountBooster1", "IngameMenu.PressedItemFreezeBtn"},
        {10, "kv set Introduce_Freeze int 1\n", "amountBooster2", "IngameMenu.PressedItemShuffleBtn"},
        {14, "kv set Introduce_Freeze int 1\nkv set Introduce_Shuffle int 1\n", "amountBooster3",
         "IngameMenu.PressedItemRocketBtn"},
        {9, "kv set Introduce_Freeze int 1\n", "amountBooster2", "IngameMenu.PressedItemShuffleBtn"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.level);
        Game game;
        // Freeze's hand waits for the clock: a touch of the board (below it) sets it going.
        const std::string touch = c.amountKey == "amountBooster1" ? "press 540 340\nrelease 540 340\nframes 2\n" : "";
        SimRun r = game.Run(c.seen + "kv set " + c.amountKey + " int 2\n" + OpenAt(c.level) +
                            "click NewBoosterMenu.Hide\nadvance 0.5\n" + touch + "state\nclick " + c.press + "\nstate\n");
        ASSERT_EQ(r.status, 0) << r.raw.substr(0, 2000);
        const auto s = States(r);
        ASSERT_EQ(s.size(), 2u);
        EXPECT_EQ(s[0]["tutorial"]["active"], true);
        EXPECT_EQ(s[1]["tutorial"]["active"], false);
        EXPECT_EQ(s[1]["profile"][c.amountKey], c.amountKey == "amountBooster1" ? 1 : 2) << "pressed, not bought";
    }
}

// The screen manager's every screen field is reflected, so a script finds the screen it holds.
TEST(SimLevelEndTest, TheScreenManagerShowsEveryScreenField) {
    Game game;
    SimRun r = game.Run("kv set bestLevel int 3\nstart\nadvance 6\ninspect " + std::string(UI_MANAGER) +
                        "\nclick MainMenu.PressedSettingBtn\nadvance 1\ninspect " + UI_MANAGER + "\n");
    ASSERT_EQ(r.status, 0) << r.raw.substr(0, 2000);
    const auto seen = Inspections(r);
    ASSERT_EQ(seen.size(), 2u);
    json fields;
    for (const json& c : seen[1]["components"])
        if (c["type"] == "UIManager") fields = c["fields"];
    for (const char* name :
         {"ingameMenu", "mainMenu", "winMenu", "rateMenu", "noticeMenu", "adsLoadingMenu", "settingMenu",
          "buyItemMenu", "itemUsingMenu", "loseMenu", "rewardMenu", "cheatMenu", "noticeHardMenu", "newBoosterMenu",
          "newElementMenu", "outOfSpaceMenu"})
        EXPECT_TRUE(fields.contains(name)) << name;
    EXPECT_NE(fields["settingMenu"].dump().find("ParentUI1/SettingMenu"), std::string::npos) << fields["settingMenu"];
    EXPECT_TRUE(fields["winMenu"].is_null()) << fields["winMenu"];
}
