#include <gtest/gtest.h>

#include "SimGame.h"

// Arming Shuffle hides the HUD only behind the booster-in-use screen; where that screen cannot
// open, the HUD stays, and the booster is spent on the next capybara touched.
TEST(SimHudBoosterTest, ArmingShuffleKeepsTheHudWhenNoInUseScreenOpens) {
    sim::Game game;
    game.resources.Remove("UI/ItemUsingMenu.json");
    const std::string intro = "kv set Introduce_Freeze int 1\nkv set Introduce_Shuffle int 1\n";
    SimRun r = SimRun::Run("kv set bestLevel int 9\n" + intro +
                               "start\nadvance 6\nclick MainMenu.PressedPlayBtn\nadvance 2\n"
                               "click IngameMenu.PressedItemShuffleBtn\nstate\ntap 0\nadvance 0.5\nstate\n",
                           game.store.args() + " " + game.resources.args());
    ASSERT_EQ(r.status, 0) << r.raw.substr(0, 1500);
    ASSERT_EQ(r.lines.size(), 2u);
    const auto& armed = r.lines[0];
    EXPECT_EQ(armed["controller"]["isUsingItem"], true);
    EXPECT_EQ(armed["controller"]["idItem"], 1);
    EXPECT_EQ(armed["hud"]["content"], true);
    const auto& spent = r.lines[1];
    EXPECT_EQ(spent["controller"]["isUsingItem"], false);
    EXPECT_EQ(spent["profile"]["amountBooster2"], 1);
    EXPECT_EQ(spent["hud"]["content"], true);
}
