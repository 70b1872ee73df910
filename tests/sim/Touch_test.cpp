#include <gtest/gtest.h>

#include <fstream>
#include <iterator>

#include "SimGame.h"

using namespace sim;

namespace {

std::string Repeat(const std::string& lines, int times) {
    std::string s;
    for (int i = 0; i < times; ++i) s += lines;
    return s;
}

// Cell positions of a 5 x 5 board with the centre column highest: columns 0.7967 apart, even
// columns from y = -1.84, odd ones from -1.38, 0.92 a cell.
std::string At(float x, float y) { return std::to_string(x) + " " + std::to_string(y); }

TEST(SimTouchTest, APressOnALockedCapybaraStartsTheTimerAndPicksNothingUp) {
    Game game;
    // Capybara 1 on (2,2)-(2,3) is locked; capybara 0 carries its key.
    game.resources.WriteJson("Levels/2.json", Level(5, 5, true,
                                                    {{"Character2", 0, 1, 0, 0, false, false, true, 1},
                                                     {"Character2", 2, 2, 2, 3, true, false, false, 0}}));
    SimRun r = game.Run(OpenAt(2) + "state\npressw " + At(0, 0.46) + "\nstate\nframes 20\nreleasew " + At(0, 0.46) +
                        "\nframes 2\nstate\n");
    ASSERT_EQ(r.status, 0) << r.raw;
    const auto s = States(r);
    EXPECT_EQ(s[0]["hud"]["isCountDown"], false);
    EXPECT_EQ(s[1]["controller"]["isPlayingGame"], true);
    EXPECT_EQ(s[1]["hud"]["isCountDown"], true);
    EXPECT_EQ(s[1]["controller"]["characterSelected"], -1);
    EXPECT_EQ(s[1]["log"]["haptics"], json::array({"light"}));
    EXPECT_FALSE(Has(s[1]["log"]["sounds"], "Select"));
    const json& locked = s[2]["board"]["characters"][1];
    EXPECT_EQ(locked["animation"], "idle");
    EXPECT_EQ(locked["running"], false);
    EXPECT_EQ(locked["hasLocked"], true);
    EXPECT_FALSE(Has(s[2]["log"]["sounds"], "Place"));
}

TEST(SimTouchTest, ShuffleAndRocketAreSpentOnlyWhenTheyHitACapybara) {
    // Level 13: capybara 0 cannot be turned, capybara 1 is locked behind capybara 2's key and
    // blocked by capybara 3 ahead of it.
    const json level = Level(5, 5, true,
                             {{"Character2", 2, 2, 2, 3, false, true},
                              {"Character2", 4, 1, 4, 2, true, false, false, 2},
                              {"Character2", 0, 1, 0, 0, false, false, true, 1},
                              {"Character2", 4, 3, 4, 4}});
    struct Case {
        const char* what;
        const char* button;
        std::string press; // world point pressed while the booster is armed
        int spentBooster;  // profile key index 2 (Shuffle) or 3 (Rocket), 0 for none
        int hit;           // capybara expected to change, -1 for none
    };
    const Case cases[] = {
        {"Shuffle on empty board", "IngameMenu.PressedItemShuffleBtn", At(-0.8f, 1.38f), 0, -1},
        {"Shuffle on an unturnable capybara", "IngameMenu.PressedItemShuffleBtn", At(0, 0.46f), 2, 0},
        {"Rocket on empty board", "IngameMenu.PressedItemRocketBtn", At(-0.8f, 1.38f), 0, -1},
        {"Rocket on a locked, blocked capybara", "IngameMenu.PressedItemRocketBtn", At(1.59f, 0), 3, 1},
    };
    for (const Case& c : cases) {
        Game game;
        game.resources.WriteJson("Levels/13.json", level);
        // The booster introductions seen, so none covers the HUD.
        SimRun r =
            game.Run("kv set Introduce_Freeze int 1\nkv set Introduce_Shuffle int 1\nkv set Introduce_Rocket int 1\n" +
                     OpenAt(13) + "click " + c.button + "\nstate\npressw " + c.press + "\nreleasew " + c.press +
                     "\nframes 2\nstate\n");
        ASSERT_EQ(r.status, 0) << c.what << r.raw;
        const auto s = States(r);
        EXPECT_EQ(s[0]["controller"]["isUsingItem"], true) << c.what;
        EXPECT_EQ(s[1]["controller"]["isUsingItem"], false) << c.what;
        for (int k : {2, 3}) {
            const std::string key = "amountBooster" + std::to_string(k);
            EXPECT_EQ(s[1]["profile"][key], k == c.spentBooster ? 1 : 2) << c.what << " " << key;
        }
        const json& after = s[1]["board"]["characters"];
        const json& before = s[0]["board"]["characters"];
        for (std::size_t i = 0; i < after.size(); ++i) {
            const bool changed = after[i]["startCell"] != before[i]["startCell"] || after[i]["running"] == true;
            EXPECT_EQ(changed, static_cast<int>(i) == c.hit) << c.what << " capybara " << i;
        }
        if (c.spentBooster) {
            EXPECT_TRUE(Has(s[1]["log"]["events"], "AddItem")) << c.what;
        } else {
            EXPECT_FALSE(Has(s[1]["log"]["events"], "AddItem")) << c.what;
        }
    }
}

TEST(SimTouchTest, AFastSwipeTurnsTenDegreesAFrameAndABlockerBumpsOnce) {
    // Capybara 0 faces up from (2,2); capybara 1 lies on its 30° line's cell to the right, a
    // stone on its 150° line's cell to the left: the body meets either as soon as it turns.
    Game game;
    game.resources.WriteJson("Levels/2.json",
                             Level(5, 5, true, {{"Character2", 2, 2, 2, 3}, {"Character2", 3, 2, 3, 3}}, {{1, 2}}));
    // Each input command runs one frame, so the first answer follows the move's own frame.
    const std::string swipeRight = "movew " + At(0.46f, 0) + "\nstate\n" + Repeat("frames 1\nstate\n", 29);
    const std::string back = "movew " + At(0, 0.46f) + "\nframes 5\n";
    const std::string swipeLeft = "movew " + At(-0.46f, 0) + "\nstate\n" + Repeat("frames 1\nstate\n", 11);
    SimRun r = game.Run(OpenAt(2) + "pressw " + At(0, 0.46f) + "\n" + swipeRight + back + "movew " + At(0.46f, 0) +
                        "\nframes 3\nstate\n" + back + swipeLeft);
    ASSERT_EQ(r.status, 0) << r.raw;
    const auto s = States(r);
    ASSERT_EQ(s.size(), 30u + 1 + 12);

    std::vector<float> turns;
    int bumps = 0;
    std::string previous = "idle";
    for (int i = 0; i < 30; ++i) {
        turns.push_back(s[i]["board"]["characters"][0]["rotation"]);
        const std::string anim = s[i]["board"]["characters"][1]["animation"];
        bumps += anim == "collided" && previous != "collided";
        previous = anim;
    }
    // Held on its line while the pointer stays beyond the blocker: the sweep is refused whole.
    for (int i = 0; i < 30; ++i) EXPECT_FLOAT_EQ(turns[i], 90) << i;
    EXPECT_EQ(bumps, 1);
    EXPECT_EQ(s[29]["board"]["characters"][1]["animation"], "idle");
    // Free steps back clear the memory: the next swipe bumps again.
    EXPECT_EQ(s[30]["board"]["characters"][1]["animation"], "collided");

    // Towards the stone it is held too.
    for (int i = 31; i < 43; ++i) EXPECT_FLOAT_EQ(s[i]["board"]["characters"][0]["rotation"].get<float>(), 90) << i;
}

// A hold released without a turn is a tap however long it lasted: the blocker ahead bumps, and
// there is no "Place" as there is after a turn. Only a quick one shows the tap's ring.
TEST(SimTouchTest, AHoldReleasedWithoutATurnIsATapHoweverLong) {
    // Capybara 0 faces up into capybara 1.
    for (const int heldFrames : {1, 12, 13, 40}) {
        Game game;
        game.resources.WriteJson("Levels/2.json",
                                 Level(5, 5, true, {{"Character2", 2, 0, 2, 1}, {"Character2", 2, 3, 2, 4}}));
        SimRun r =
            game.Run(OpenAt(2) + "state\npressw " + At(0, -1.38f) + "\nframes " + std::to_string(heldFrames - 1) +
                     "\nreleasew " + At(0, -1.38f) + "\nstate\nframes 30\nstate\n");
        ASSERT_EQ(r.status, 0) << r.raw;
        const auto s = States(r);
        const json& released = s.at(1);
        EXPECT_EQ(released["controller"]["characterSelected"], -1) << heldFrames;
        EXPECT_EQ(released["board"]["characters"][1]["animation"], "collided") << heldFrames;
        EXPECT_FALSE(Has(released["log"]["sounds"], "Place")) << heldFrames;
        EXPECT_EQ(released["log"]["haptics"].size(), 1u) << heldFrames;
        EXPECT_EQ(s.at(2)["board"]["characters"][0]["running"], false) << heldFrames;
        EXPECT_EQ(s[2]["board"]["escaped"], 0) << heldFrames;
    }
}

// Turned by hand and let go on the line it started from, a capybara with a free way ahead stays:
// the player was turning it, not sending it off.
TEST(SimTouchTest, ATurnLetGoOnTheOldLineSendsNothingOff) {
    // Capybara 0 lies in column 0 facing up with nothing ahead; a 20° turn and back.
    Game game;
    game.resources.WriteJson("Levels/2.json", Level(5, 5, true, {{"Character2", 0, 0, 0, 1}, {"Character2", 4, 0, 4, 1}}));
    SimRun r = game.Run(OpenAt(2) + "pressw " + At(-1.59f, -1.38f) + "\nmovew " + At(-1.75f, -1.38f) +
                        "\nframes 3\nreleasew " + At(-1.75f, -1.38f) + "\nstate\nframes 30\nstate\n");
    ASSERT_EQ(r.status, 0) << r.raw;
    const auto s = States(r);
    EXPECT_EQ(s.at(0)["board"]["characters"][0]["running"], false);
    EXPECT_FLOAT_EQ(s[0]["board"]["characters"][0]["rotation"].get<float>(), 90);
    EXPECT_FALSE(Has(s[0]["log"]["sounds"], "Place"));
    EXPECT_EQ(s.at(1)["board"]["escaped"], 0);
    EXPECT_EQ(s[1]["controller"]["lastMove"], nullptr);
}

// The board on which a key carrier turned to 150° once passed through its neighbour and could
// never be turned back, so the level was lost: now it turns back and the board is cleared.
TEST(SimTouchTest, AKeyCarrierTurnedAwayTurnsBackAndTheBoardIsCleared) {
    Game game;
    std::ifstream in(std::string(CAPY_SOURCE_DIR) + "/tests/levels/data/key_carrier_trap.json");
    game.resources.Write("Levels/7.json", std::string(std::istreambuf_iterator<char>(in), {}));
    std::string script = "kv set Introduce_Freeze int 1\nkv set Introduce_KeyAndLock int 1\n" + OpenAt(7) +
                         "drag 1 150 40 ccw\nadvance 1.6\nstate\nplay turn 1 90 cw\nadvance 0.1\n";
    for (const char* move : {"tap 2", "tap 1", "tap 0", "tap 5", "tap 4", "tap 3"})
        script += std::string("play ") + move + "\nadvance 1.6\n";
    SimRun r = game.Run(script + "advance 2\nstate\n");
    ASSERT_EQ(r.status, 0) << r.raw;
    const auto s = States(r);
    EXPECT_FLOAT_EQ(s.at(0)["board"]["characters"][1]["rotation"].get<float>(), 150);
    EXPECT_EQ(s.at(1)["board"]["escaped"], 6);
    EXPECT_EQ(s[1]["screens"]["WinMenu"]["active"], true);
}

TEST(SimTouchTest, LevelOneTapTutorialCutsAHoleThatOnlyLetsTheFirstCapybaraThrough) {
    Game game;
    // Frames 2 and 3: the hole is still closing and touches are blocked.
    SimRun r = game.Run("start\nframes 1\ntap 0\nstate\nadvance 0.5\ntap 2\nstate\ntap 0\nstate\n");
    ASSERT_EQ(r.status, 0) << r.raw;
    const auto s = States(r);
    EXPECT_EQ(s[0]["tutorial"]["active"], true);
    EXPECT_EQ(s[0]["tutorial"]["anim"], "TutorialTap");
    EXPECT_EQ(s[0]["controller"]["isPlayingGame"], false);
    // Outside the hole the dark panel takes the touch.
    EXPECT_EQ(s[1]["controller"]["isPlayingGame"], false);
    EXPECT_EQ(s[1]["board"]["characters"][2]["animation"], "idle");
    // Inside it the capybara is picked up and runs, and the overlay goes.
    EXPECT_EQ(s[2]["controller"]["isPlayingGame"], true);
    EXPECT_EQ(s[2]["board"]["characters"][0]["running"], true);
    EXPECT_EQ(s[2]["tutorial"]["active"], false);
}

TEST(SimTouchTest, LevelOneBlockerLastsOnlyWhileTheFirstCapybaraRuns) {
    const std::string script = "start\nadvance 1\ntap 0\nstate\ninspect " + std::string(BLOCK_UI) +
                               "\nadvance 2\nstate\ninspect " + std::string(BLOCK_UI) + "\n";
    {
        // The shipped first level: the first capybara runs, the blocker waits for its escape.
        Game game;
        SimRun r = game.Run(script);
        ASSERT_EQ(r.status, 0) << r.raw;
        const auto s = States(r);
        const auto blocker = Inspections(r);
        EXPECT_EQ(s[0]["board"]["characters"][0]["running"], true);
        EXPECT_EQ(blocker.at(0)["active"], true);
        EXPECT_EQ(s[1]["board"]["escaped"], 1);
        EXPECT_EQ(blocker.at(1)["active"], false);
        EXPECT_EQ(s[1]["tutorial"]["anim"], "TutorialDrag");
    }
    {
        // A first level whose first capybara is blocked: the tap only bumps the one ahead, so the
        // blocker goes at once and the tap tutorial comes back instead of locking the player out.
        Game game;
        game.resources.WriteJson(
            "Levels/1.json",
            Level(5, 6, false, {{"Character3", 4, 1, 4, 3}, {"Character2", 4, 4, 4, 5}, {"Character2", 1, 2, 1, 3}}));
        SimRun r = game.Run(script);
        ASSERT_EQ(r.status, 0) << r.raw;
        const auto s = States(r);
        const auto blocker = Inspections(r);
        EXPECT_EQ(s[0]["board"]["characters"][0]["running"], false);
        EXPECT_EQ(s[0]["board"]["characters"][1]["animation"], "collided");
        EXPECT_EQ(blocker.at(0)["active"], false);
        EXPECT_EQ(s[0]["tutorial"]["active"], true);
        EXPECT_EQ(s[0]["tutorial"]["anim"], "TutorialTap");
        EXPECT_EQ(blocker.at(1)["active"], false);
    }
}

} // namespace

// The capybara that cannot do what the player asked says so: a locked one's padlock wiggles when
// it is pressed, an anchored one shakes its head when dragged, a blocked one tilts its head when
// tapped. The board itself does not change.
TEST(SimTouchTest, ACapybaraThatCannotGoOrTurnShakesItsHead) {
    Game game;
    // 7 x 7, centre highest: even columns from y = -2.76, odd from -2.3; columns 0.7967 apart.
    // Capybara 1 (the only size 3) is locked, 2 (the only size 4) cannot be turned, 3 (the only
    // size 5) faces capybara 4 and capybara 5 stands ahead of 2.
    game.resources.WriteJson("Levels/2.json", Level(7, 7, true,
                                                    {{"Character2", 0, 1, 0, 0, false, false, true, 1},
                                                     {"Character3", 2, 2, 2, 4, true, false, false, 0},
                                                     {"Character4", 4, 0, 4, 3, false, true},
                                                     {"Character5", 6, 6, 6, 2},
                                                     {"Character2", 6, 0, 6, 1},
                                                     {"Character2", 4, 5, 4, 6}}));
    struct Case {
        const char* what;
        const char* head;
        std::string gesture;
    };
    const Case cases[] = {
        {"pressed while locked", "Board/Character3/Graphic/Body/Lock", "pressw " + At(-0.797f, 0) + "\n"},
        {"dragged while anchored", "Board/Character4/Graphic/Head",
         "pressw " + At(0.797f, -1.38f) + "\nframes 2\nmovew " + At(1.684f, -1.703f) + "\n"},
        {"tapped while blocked", "Board/Character5/Graphic/Head", "tap 3\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const std::string inspect = std::string("inspect ") + c.head + "\n";
        SimRun r = game.Run(OpenAt(2) + "state\n" + c.gesture + "frames 6\n" + inspect + "releasew 0 4\nadvance 0.6\n" +
                            inspect + "state\n");
        ASSERT_EQ(r.status, 0) << r.raw;
        const auto heads = Inspections(r);
        ASSERT_EQ(heads.size(), 2u);
        // The padlock is kept upright on its turned capybara: it moves about where it rests.
        const float rest = c.head == std::string("Board/Character3/Graphic/Body/Lock")
                               ? heads[1]["transform"]["rotation"].get<float>()
                               : 0.0f;
        EXPECT_GT(std::fabs(heads[0]["transform"]["rotation"].get<float>() - rest), 3.0f);
        EXPECT_EQ(heads[1]["transform"]["rotation"].get<float>(), rest);
        const auto s = States(r);
        EXPECT_EQ(s[1]["board"]["characters"], s[0]["board"]["characters"]);
    }
}
