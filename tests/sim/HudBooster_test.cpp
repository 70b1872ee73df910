#include <gtest/gtest.h>

#include <functional>

#include "SimGame.h"

// Arming Shuffle hides the HUD only behind the booster-in-use screen; where that screen cannot
// open, the player is told and, once past the message, the HUD stays and the booster is spent on
// the next capybara touched.
TEST(SimHudBoosterTest, ArmingShuffleKeepsTheHudWhenNoInUseScreenOpens) {
    sim::Game game;
    game.resources.Remove("UI/ItemUsingMenu.json");
    const std::string intro = "kv set Introduce_Freeze int 1\nkv set Introduce_Shuffle int 1\n";
    SimRun r = SimRun::Run("kv set bestLevel int 9\n" + intro +
                               "start\nadvance 6\nclick MainMenu.PressedPlayBtn\nadvance 2\n"
                               "click IngameMenu.PressedItemShuffleBtn\nclick LoadFault/Panel/ContinueBtn\n"
                               "state\ntap 0\nadvance 0.5\nstate\n",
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

// The HUD's buttons press like the menus': each visible one shrinks itself while held and clicks;
// the hidden developer button stays silent.
TEST(SimHudBoosterTest, EveryVisibleHudButtonShrinksWhileHeldAndClicks) {
    const nlohmann::json hud = ResourceOverlay::ReadReal("UI/IngameMenu.json");
    std::vector<std::string> buttons;
    std::function<void(const nlohmann::json&, const std::string&)> walk = [&](const nlohmann::json& node,
                                                                              const std::string& path) {
        bool isButton = false;
        std::string shrinks;
        for (const auto& c : node.value("components", nlohmann::json::array())) {
            isButton |= c["type"] == "Button";
            if (c["type"] == "AnimatedButton") shrinks = c["fields"].value("tf", "");
        }
        if (isButton && node["name"] != "CheatBtn") {
            buttons.push_back(path);
            EXPECT_EQ(shrinks, path) << path;
        }
        if (isButton && node["name"] == "CheatBtn") {
            EXPECT_TRUE(shrinks.empty());
        }
        for (const auto& child : node.value("children", nlohmann::json::array()))
            walk(child, (path.empty() ? "" : path + "/") + child["name"].get<std::string>());
    };
    walk(hud, "");
    EXPECT_EQ(buttons.size(), 5u); // settings, replay and the three boosters

    sim::Game game;
    SimRun r = SimRun::Run("kv set bestLevel int 4\nstart\nadvance 6\nclick MainMenu.PressedPlayBtn\nadvance 2\nstate\n"
                           "click IngameMenu.PressedItemFreezeBtn\nadvance 0.5\nstate\n",
                           game.store.args() + " " + game.resources.args());
    ASSERT_EQ(r.status, 0) << r.raw.substr(0, 1500);
    const auto s = sim::States(r);
    ASSERT_EQ(s.size(), 2u);
    EXPECT_TRUE(sim::Has(s[1]["log"]["sounds"], "Button"));
}
