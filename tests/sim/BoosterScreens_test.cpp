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
        SimRun r = game.Run(OpenWithNone(9, "amountBooster2", c.coins) + "click IngameMenu.PressedItemShuffleBtn\n"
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
    const std::string visit = "click IngameMenu.PressedItemRocketBtn\nadvance 0.6\nclick BuyItemMenu.PressedBuyRewardBtn\n"
                              "advance 0.6\nstate\n";
    SimRun r = game.Run(OpenWithNone(13, "amountBooster3", 0) + visit +
                        "click IngameMenu.PressedItemRocketBtn\nstate\ninspect " + BG_ITEM + "\nadvance 0.3\nstate\n"
                        "inspect " + BG_ITEM + "\ntap 0\nstate\ninspect " + BG_ITEM + "\n" + visit);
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
        SimRun r = game.Run(SeenBoostersBelow(c.level - 1) + OpenAt(c.level) + "state\nclick NewBoosterMenu.Hide\n"
                            "advance 0.5\nstate\ninspect " + HAND + "\n");
        ASSERT_EQ(r.status, 0) << r.raw.substr(0, 2000);
        const auto s = States(r);
        ASSERT_EQ(s.size(), 2u);
        const json& intro = Screen(s[0], "NewBoosterMenu");
        EXPECT_EQ(intro["active"], true);
        EXPECT_EQ(intro["texts"]["nameTxt"], c.name);
        EXPECT_EQ(intro["texts"]["contentTxt"], c.content);
        EXPECT_EQ(Screen(s[1], "NewBoosterMenu")["active"], false);
        EXPECT_EQ(s[1]["tutorial"]["active"], true);
        EXPECT_EQ(s[1]["tutorial"]["anim"], "TutorialTap");
        const json hand = Inspections(r).at(0);
        EXPECT_EQ(hand["activeInHierarchy"], true);
        const json& at = hand["components"][0]["fields"]["anchoredPosition"];
        EXPECT_NEAR(at[0].get<float>(), c.handX, 0.01);
        heights.push_back(at[1].get<float>());
    }
    // On the reference screen, with no safe-area inset.
    for (float y : heights) EXPECT_NEAR(y, -0.5f * 1920 + 228.14f, 0.01);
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
    SimRun again = SimRun::Run(OpenAt(5) + "state\n", broken.store.args() + " " + whole.resources.args() + " --scene game");
    ASSERT_EQ(again.status, 0) << again.raw.substr(0, 2000);
    EXPECT_EQ(Screen(States(again).at(0), "NewBoosterMenu")["active"], true);
    EXPECT_EQ(Screen(States(again).at(0), "NewBoosterMenu")["texts"]["nameTxt"], "FREEZE");
}

} // namespace
