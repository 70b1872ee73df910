#include <gtest/gtest.h>

#include <cmath>

#include "SimGame.h"

using namespace sim;

// The booster screens reached as a player reaches them: a booster button with none left, an
// armed booster, and the first level start at or past a booster's unlock level.
namespace {

const char* HAND = "GameCanvas/Canvas/Screens/IngameMenu/TutorialUI/Hand";
const char* BG_ITEM = "GameCanvas/BGItem";

/// Store lines marking the introductions of the boosters below `level` as seen.
std::string SeenBoostersBelow(int level) {
    std::string s;
    for (auto [name, unlock] : {std::pair{"Freeze", 5}, {"Shuffle", 9}, {"Rocket", 13}})
        if (level >= unlock) s += std::string("kv set Introduce_") + name + " int 1\n";
    return s;
}

/// Opens `level` with every booster introduction seen, `coins` coins and none of `booster` left.
std::string OpenWithNone(int level, const std::string& amountKey, int coins) {
    return SeenBoostersBelow(level) + "kv set coin int " + std::to_string(coins) + "\nkv set " + amountKey +
           " int 0\n" + OpenAt(level);
}

const json& Screen(const json& state, const std::string& name) { return state["screens"][name]; }

bool Reported(const json& state, const std::string& name, int value) {
    for (const json& a : state["log"]["analytics"])
        if (a.value("name", "") == name && a.value("value", -1) == value) return true;
    return false;
}

// One coin short changes nothing and keeps the screen up; exactly the price leaves no coin,
// three Shuffles on the HUD's button and the purchase reported.
TEST(SimBoosterScreensTest, ShufflePurchaseAtThePriceAndOneCoinShort) {
    const json prices = ResourceOverlay::ReadReal("UI/BuyItemMenu.json")["components"][1]["fields"]["prices"];
    const int price = prices.at(1);
    struct Case {
        int coins;
        bool buys;
    };
    for (const Case c : {Case{price - 1, false}, Case{price, true}}) {
        SCOPED_TRACE(c.coins);
        Game game;
        SimRun r = game.Run(OpenWithNone(9, "amountBooster2", c.coins) +
                            "click IngameMenu.PressedItemShuffleBtn\n"
                            "advance 0.6\nstate\nclick BuyItemMenu.PressedBuyCoinBtn\nadvance 0.6\nstate\n");
        ASSERT_EQ(r.status, 0) << r.raw.substr(0, 2000);
        const auto s = States(r);
        ASSERT_EQ(s.size(), 2u);
        const json& open = Screen(s[0], "BuyItemMenu");
        EXPECT_EQ(open["active"], true);
        EXPECT_EQ(open["texts"]["contentTxt"], "Shuffle a capybara");
        EXPECT_EQ(open["texts"]["priceTxt"], std::to_string(price));
        EXPECT_EQ(s[0]["wallet"]["shown"], true);
        EXPECT_TRUE(Reported(s[0], "show_buy_booster", 9));

        const json& after = s[1];
        EXPECT_EQ(after["profile"]["coin"], c.buys ? 0 : c.coins);
        EXPECT_EQ(after["profile"]["amountBooster2"], c.buys ? 3 : 0);
        EXPECT_EQ(Screen(after, "BuyItemMenu")["active"], !c.buys);
        EXPECT_EQ(after["hud"]["boosters"]["Shuffle"]["amountTxt"], c.buys ? "3" : "");
        EXPECT_EQ(after["hud"]["boosters"]["Shuffle"]["addIcon"], !c.buys);
        EXPECT_EQ(Reported(after, "buy_booster_Shuffle", 9), c.buys);
        EXPECT_EQ(after["wallet"]["shown"], !c.buys);
    }
}

// Wings for free, spent on a capybara, and free again on the next visit: one each time, the
// HUD's count following. While Wings is armed the board lies under the dark backdrop and the
// HUD's content is hidden, until the capybara is touched.
TEST(SimBoosterScreensTest, TheFreeButtonOnTwoVisitsAndTheArmedWingsBetween) {
    Game game;
    const std::string visit =
        "click IngameMenu.PressedItemRocketBtn\nadvance 0.6\nclick BuyItemMenu.PressedBuyRewardBtn\n"
        "advance 0.6\nstate\n";
    SimRun r = game.Run(OpenWithNone(13, "amountBooster3", 0) + visit +
                        "click IngameMenu.PressedItemRocketBtn\nstate\ninspect " + BG_ITEM +
                        "\nadvance 0.3\nstate\n"
                        "inspect " +
                        BG_ITEM + "\ntap 0\nstate\ninspect " + BG_ITEM + "\n" + visit);
    ASSERT_EQ(r.status, 0) << r.raw.substr(0, 2000);
    const auto s = States(r);
    const auto bg = Inspections(r);
    ASSERT_EQ(s.size(), 5u);
    ASSERT_EQ(bg.size(), 3u);

    for (const json* visited : {&s[0], &s[4]}) {
        EXPECT_EQ((*visited)["profile"]["amountBooster3"], 1);
        EXPECT_EQ((*visited)["profile"]["coin"], 0);
        EXPECT_EQ((*visited)["hud"]["boosters"]["Rocket"]["amountTxt"], "1");
        EXPECT_EQ(Screen(*visited, "BuyItemMenu")["active"], false);
        EXPECT_TRUE(Has((*visited)["log"]["sounds"], "GetReward"));
    }

    for (const json* armed : {&s[1], &s[2]}) {
        EXPECT_EQ((*armed)["controller"]["isUsingItem"], true);
        EXPECT_EQ((*armed)["hud"]["content"], false);
        EXPECT_EQ(Screen(*armed, "ItemUsingMenu")["active"], true);
        EXPECT_EQ(Screen(*armed, "ItemUsingMenu")["texts"]["nameTxt"], "Wings");
        EXPECT_EQ(Screen(*armed, "ItemUsingMenu")["texts"]["contentTxt"], "Tap on a capybare to escape it");
        EXPECT_EQ((*armed)["profile"]["amountBooster3"], 1);
    }
    EXPECT_EQ(bg[0]["activeInHierarchy"], true);
    EXPECT_NEAR(bg[1]["components"][0]["fields"]["color"][3].get<double>(), 0.85, 1e-4);

    const json& spent = s[3];
    EXPECT_EQ(spent["controller"]["isUsingItem"], false);
    EXPECT_EQ(spent["profile"]["amountBooster3"], 0);
    EXPECT_EQ(spent["board"]["characters"][0]["running"], true);
    EXPECT_EQ(spent["hud"]["content"], true);
    EXPECT_EQ(spent["hud"]["boosters"]["Rocket"]["addIcon"], true);
    EXPECT_EQ(Screen(spent, "ItemUsingMenu")["active"], false);
    EXPECT_EQ(bg[2]["activeInHierarchy"], false);
}

// Closing each introduction points the hand at that booster's button, all at one height.
TEST(SimBoosterScreensTest, EachIntroductionShowsItsBoosterAndLeavesTheHandOverItsButton) {
    struct Case {
        int level;
        const char* name;
        const char* content;
        float handX;
    };
    const Case cases[] = {{5, "FREEZE", "Freeze a time for a short period!", -240},
                          {9, "SHUFFLE", "Shuffle a capybara", 0},
                          {13, "WINGS", "Rescue a capybara", 240}};
    std::vector<float> heights;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.level);
        Game game;
        // A touch of the board below it starts the countdown, which Freeze's hand waits for.
        SimRun r = game.Run(SeenBoostersBelow(c.level - 1) + OpenAt(c.level) +
                            "state\nclick NewBoosterMenu.Hide\n"
                            "advance 0.5\npress 540 340\nrelease 540 340\nframes 2\nstate\ninspect " +
                            HAND + "\n");
        ASSERT_EQ(r.status, 0) << r.raw.substr(0, 2000);
        const auto s = States(r);
        ASSERT_EQ(s.size(), 2u);
        const json& intro = Screen(s[0], "NewBoosterMenu");
        EXPECT_EQ(intro["active"], true);
        EXPECT_EQ(intro["texts"]["nameTxt"], c.name);
        EXPECT_EQ(intro["texts"]["contentTxt"], c.content);
        EXPECT_EQ(Screen(s[1], "NewBoosterMenu")["active"], false);
        EXPECT_EQ(s[1]["tutorial"]["active"], true);
        EXPECT_EQ(s[1]["tutorial"]["anim"], "TutorialTapDown");
        const json hand = Inspections(r).at(0);
        EXPECT_EQ(hand["activeInHierarchy"], true);
        const json& at = hand["components"][0]["fields"]["anchoredPosition"];
        EXPECT_NEAR(at[0].get<float>(), c.handX, 0.01);
        heights.push_back(at[1].get<float>());
    }
    // On the reference screen, with no safe-area inset.
    for (float y : heights) EXPECT_NEAR(y, -0.5f * 1920 + 265.0f, 0.01);
}

// A profile that reached level 13 without seeing any booster introduction meets one per level
// start, Freeze first.
TEST(SimBoosterScreensTest, ASkippedPlayerCatchesUpOneBoosterIntroductionPerLevelStart) {
    Game game;
    const std::string closeAndReplay =
        "click NewBoosterMenu.Hide\nadvance 0.5\nclick IngameMenu.PressedReplayBtn\nadvance 2\nstate\n";
    SimRun r = game.Run(OpenAt(13) + "state\n" + closeAndReplay + closeAndReplay + closeAndReplay);
    ASSERT_EQ(r.status, 0) << r.raw.substr(0, 2000);
    const auto s = States(r);
    ASSERT_EQ(s.size(), 4u);
    const char* expected[] = {"FREEZE", "SHUFFLE", "WINGS"};
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(Screen(s[i], "NewBoosterMenu")["active"], true) << i;
        EXPECT_EQ(Screen(s[i], "NewBoosterMenu")["texts"]["nameTxt"], expected[i]) << i;
    }
    EXPECT_EQ(Screen(s[3], "NewBoosterMenu")["active"], false);
}

// An introduction whose screen cannot open stays unseen, and opens at the next level start
// that can show it.
TEST(SimBoosterScreensTest, AnIntroductionThatCouldNotOpenIsNotUsedUp) {
    Game broken;
    broken.resources.Remove("UI/NewBoosterMenu.json");
    SimRun first = SimRun::Run(OpenAt(5) + "state\n", broken.args());
    ASSERT_EQ(first.status, 0) << first.raw.substr(0, 2000);
    EXPECT_FALSE(States(first).at(0)["screens"].contains("NewBoosterMenu"));

    Game whole;
    SimRun again =
        SimRun::Run(OpenAt(5) + "state\n", broken.store.args() + " " + whole.resources.args() + " --scene game");
    ASSERT_EQ(again.status, 0) << again.raw.substr(0, 2000);
    EXPECT_EQ(Screen(States(again).at(0), "NewBoosterMenu")["active"], true);
    EXPECT_EQ(Screen(States(again).at(0), "NewBoosterMenu")["texts"]["nameTxt"], "FREEZE");
}

} // namespace

namespace {

const char* NOTICE_TITLE = "GameCanvas/Canvas/ParentUI1/NoticeHardMenu/Popup/NameTxt";

// A hard level's notice opens 0.5 s after the HUD, shows its title once grown (0.5 s), starts
// closing 1.25 s after it opened and is gone at 1.5 s, with no input; it plays "Warning" once and
// records the level for the remove-ads offer.
TEST(SimBoosterScreensTest, TheHardNoticeComesAndGoesByItself) {
    const std::string open =
        SeenBoostersBelow(6) + "kv set bestLevel int 6\nstart\nadvance 1\nclick MainMenu.PressedPlayBtn\nstate\n";
    std::string watch;
    for (int i = 0; i < 100; ++i) watch += "frames 2\nstate\n";
    Game game;
    SimRun r = game.Run(open + watch);
    ASSERT_EQ(r.status, 0) << r.raw.substr(0, 2000);
    const auto s = States(r);
    const long long clicked = s.at(0)["frame"];
    long long opened = -1, closed = -1;
    int warnings = 0;
    for (const json& st : s) {
        for (const json& sound : st["log"]["sounds"]) warnings += sound == "Warning";
        const bool active =
            st["screens"].contains("NoticeHardMenu") && st["screens"]["NoticeHardMenu"]["active"] == true;
        if (active && opened < 0) opened = st["frame"];
        if (!active && opened >= 0 && closed < 0) closed = st["frame"];
        if (active) {
            EXPECT_EQ(st["screens"]["NoticeHardMenu"]["texts"]["nameTxt"], "HARD LEVEL");
        }
    }
    ASSERT_GE(opened, 0);
    ASSERT_GE(closed, 0);
    EXPECT_NEAR(static_cast<double>(closed - opened), 90, 2); // 1.5 s at 60 frames a second
    EXPECT_EQ(warnings, 1);
    EXPECT_EQ(s.back()["profile"]["levelShowRemoveAds"], 6);

    // The same start again, looking at the title just before and just after the popup has grown.
    const long long toOpen = opened - clicked;
    Game again;
    SimRun title = again.Run(open + "frames " + std::to_string(toOpen + 26) + "\ninspect " + NOTICE_TITLE +
                             "\nframes 4\ninspect " + NOTICE_TITLE + "\n");
    ASSERT_EQ(title.status, 0) << title.raw.substr(0, 2000);
    const auto seen = Inspections(title);
    ASSERT_EQ(seen.size(), 2u);
    EXPECT_EQ(seen[0]["active"], false);
    EXPECT_EQ(seen[1]["active"], true);
}

// Two element levels in one sitting: level 7 introduces the key and lock; won, it leads to level
// 8, here the locked cell's first level, whose introduction replaces the picture.
TEST(SimBoosterScreensTest, TwoElementIntroductionsLeaveOnePicture) {
    Game game;
    json table = ResourceOverlay::ReadReal("LevelInfoTable.json");
    for (json& info : table["levelInfos"])
        if (info["eTypeElement"] == 2) info["eTypeElement"] = 0;
    table["levelInfos"][7]["eTypeElement"] = 2;
    game.resources.WriteJson("LevelInfoTable.json", table);
    game.resources.WriteJson("Levels/7.json", Level(5, 5, true, {{"Character2", 0, 1, 0, 0}}));
    const std::string holder = "GameCanvas/Canvas/ParentUI2/NewElementMenu/Popup/Showcase/Holder/";
    SimRun r =
        game.Run(SeenBoostersBelow(8) + OpenAt(7) + "state\ninspect " + holder +
                 "KeyAndLock\n"
                 "click NewElementMenu.Hide\nadvance 0.5\ntap 0\nadvance 4\nclick WinMenu.PressedNextBtn\nadvance 3\n"
                 "state\ninspect " +
                 holder + "LockedCell\ninspect " + holder + "KeyAndLock\n");
    const auto s = States(r);
    ASSERT_EQ(s.size(), 2u) << r.raw.substr(0, 2000);
    EXPECT_EQ(s[0]["screens"]["NewElementMenu"]["texts"]["nameTxt"], "Key and Lock");
    EXPECT_EQ(s[1]["game"]["level"], 8);
    EXPECT_EQ(s[1]["screens"]["NewElementMenu"]["active"], true);
    EXPECT_EQ(s[1]["screens"]["NewElementMenu"]["texts"]["nameTxt"], "Locked Cell");
    EXPECT_EQ(s[1]["screens"]["NewElementMenu"]["texts"]["contentTxt"], "Can't place the capybaras on locked cells");
    const auto pictures = Inspections(r);
    ASSERT_EQ(pictures.size(), 2u);
    EXPECT_EQ(pictures[1]["activeInHierarchy"], true);
    // The key and lock picture went back to the pool: the last look-up finds nothing there.
    EXPECT_EQ(r.status, 2);
    EXPECT_TRUE(r.lines.back().contains("error"));
}

} // namespace
