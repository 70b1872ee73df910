/*
 * Runs short scripts through the simulator and reads back the JSON lines it prints, to pin what
 * the script commands do to a running game. A test either wants status 0 and compares the states
 * around a command, or wants status 2 and an error that names the script line. The difference in
 * frame numbers between two states tells how many frames a command took. The last test needs no
 * run and checks the folding of angles directly.
 */
#include <cmath>
#include <fstream>
#include <vector>

#include <gtest/gtest.h>

#include "SimGame.h"
#include "app/SimState.h"

using namespace sim;

namespace {

TEST(SimCommandsTest, AScreenshotIsAPngOfTheScreen) {
    TempStore store;
    const std::string file = (store.dir / "shot.png").string();
    SimRun r =
        SimRun::Run("start\nadvance 1\nscreenshot " + file + "\n", store.args() + " --scene game --screen 540x960");
    ASSERT_EQ(r.status, 0) << r.raw;
    std::ifstream in(file, std::ios::binary);
    // The first 24 bytes of a PNG reach to the end of its size: 8 bytes of signature, 8 for the
    // first chunk's length and type, then width at 16 and height at 20, 4 bytes each.
    std::string head(24, '\0');
    in.read(head.data(), 24);
    // A read that comes up short also fails the stream, so this catches a truncated file as well
    // as a missing one.
    ASSERT_TRUE(in) << "no picture at " << file;
    EXPECT_EQ(head.substr(1, 3), "PNG");
    // PNG numbers have their high byte first. The casts stop bytes above 127 from turning
    // negative: 960 is stored as 00 00 03 C0, and a signed C0 would spoil the sum.
    auto be32 = [&](int at) {
        return (static_cast<unsigned char>(head[at]) << 24) | (static_cast<unsigned char>(head[at + 1]) << 16) |
               (static_cast<unsigned char>(head[at + 2]) << 8) | static_cast<unsigned char>(head[at + 3]);
    };
    EXPECT_EQ(be32(16), 540);
    EXPECT_EQ(be32(20), 960);
}

TEST(SimCommandsTest, CommandsWithNothingToActOnStopTheRunWithAMessage) {
    struct Case {
        const char* line;
        const char* error;
    };
    const Case cases[] = {
        {"tap 7", "no capybara 7"},
        {"drag 3 90", "no capybara 3"},
        {"click Nobody.PressedNothingBtn", "nothing to click"},
        {"click GameCanvas/Nowhere", "nothing to click"},
        {"type GameCanvas/Nowhere 12", "GameCanvas/Nowhere"},
        {"screenshot /nonexistent-folder/shot.png", "shot.png"},
    };
    for (const Case& c : cases) {
        TempStore store;
        SimRun r =
            SimRun::Run(std::string("start\nadvance 1\n") + c.line + "\nstate\n", store.args() + " --scene game");
        EXPECT_EQ(r.status, 2) << c.line;
        // The script ends with a state, which would print a second line if the run went on past
        // the bad command.
        ASSERT_EQ(r.lines.size(), 1u) << c.line << r.raw;
        const std::string error = r.lines[0].value("error", "");
        EXPECT_NE(error.find(c.error), std::string::npos) << c.line << ": " << error;
        EXPECT_EQ(r.lines[0]["line"], 3) << c.line;
    }
}

TEST(SimCommandsTest, ClickByPathOrHandlerPressesTheRealButton) {
    // The HUD's replay, by its handler and by its object path: each reports the abandoned attempt.
    // Level 2, where no tutorial overlay covers the top bar.
    for (const std::string target :
         {"IngameMenu.PressedReplayBtn", "GameCanvas/Canvas/Screens/IngameMenu/Content/SafeArea/TopBar/ReplayBtn"}) {
        Game game;
        SimRun r = game.Run(OpenAt(2) + "state\nclick " + target + "\nstate\n");
        ASSERT_EQ(r.status, 0) << target << r.raw;
        const auto s = States(r);
        ASSERT_EQ(s.size(), 2u);
        EXPECT_EQ(s[1]["frame"].get<int>() - s[0]["frame"].get<int>(), 2) << "press, then release";
        // No time passes after the click, so the fade has only begun and the new attempt's
        // LevelStarted is not in the log yet.
        ASSERT_EQ(s[1]["log"]["analytics"].size(), 1u) << target;
        EXPECT_EQ(s[1]["log"]["analytics"][0]["type"], "LevelFinished");
        EXPECT_EQ(s[1]["fade"]["active"], true);
    }
}

TEST(SimCommandsTest, DragSweepsThePointerAroundThePivotAndReleasesAfterIt) {
    // Capybara 0 faces up from (2,2) on an open board: a drag to 30 degrees over 15 frames turns
    // it onto the cell up and to the right and lets go on the frame after, as a drag.
    Game game;
    game.resources.WriteJson("Levels/2.json",
                             Level(5, 5, true, {{"Character2", 2, 2, 2, 3}, {"Character2", 0, 0, 0, 1}}));
    SimRun r = game.Run(OpenAt(2) + "state\ndrag 0 30 15\nstate\n");
    ASSERT_EQ(r.status, 0) << r.raw;
    const auto s = States(r);
    // One frame for the press, 15 for the sweep and one for the release make 17.
    EXPECT_EQ(s[1]["frame"].get<int>() - s[0]["frame"].get<int>(), 17);
    EXPECT_TRUE(Has(s[1]["log"]["sounds"], "Place"));
    const json& c = s[1]["board"]["characters"][0];
    EXPECT_EQ(c["endCell"], json::array({3, 2}));
    EXPECT_FLOAT_EQ(c["rotation"].get<float>(), 30);
    // The release itself sets the capybara running, so the state taken right after it already
    // shows the run.
    EXPECT_EQ(c["running"], true);
}

TEST(SimCommandsTest, StateShowsRotationsFromMinusOneEightyToOneEighty) {
    // Turning sets the engine's angle from an unwrapped sweep, which may end outside a circle.
    // Capybara 0 faces up from (2,2), alone; the pointer circles it 0.46 from the pivot.
    auto at = [](float degrees) {
        // Angles are in degrees from the right, counterclockwise, on a circle of radius 0.46
        // around the origin, where the pivot lies.
        const float r = degrees * 3.14159265f / 180;
        return std::to_string(0.46f * std::cos(r)) + " " + std::to_string(0.46f * std::sin(r));
    };
    struct Case {
        const char* what;
        std::vector<float> pointer; // angles the pointer visits, one a frame
        float rotation;
    };
    // The expected values are the sweeps brought back by one full turn: -250 + 360 = 110 and 360 -
    // 360 = 0.
    const Case cases[] = {
        {"ten degrees past up, then a jump behind the pivot (the sweep reads -250)", {100, -170}, 110},
        {"down to -10, then a jump past up (the sweep reads 360)", {80, 70, 60, 50, 40, 30, 20, 10, 0, -10, 100}, 0},
    };
    for (const Case& c : cases) {
        Game game;
        game.resources.WriteJson("Levels/2.json", Level(5, 5, true, {{"Character2", 2, 2, 2, 3}}));
        // The press at (0, 0.46) is the 90 degree point of the same circle, straight above the
        // pivot. No release follows, so the state shows a turn still in progress.
        std::string script = OpenAt(2) + "pressw 0 0.46\n";
        for (float a : c.pointer) script += "movew " + at(a) + "\n";
        SimRun r = game.Run(script + "state\n");
        ASSERT_EQ(r.status, 0) << r.raw;
        const float rotation = States(r).at(0)["board"]["characters"][0]["rotation"].get<float>();
        EXPECT_NEAR(rotation, c.rotation, 1e-3f) << c.what;
        // The lower bound is open and the upper one closed, so a half turn has one form only: 180,
        // never -180.
        EXPECT_GT(rotation, -180) << c.what;
        EXPECT_LE(rotation, 180) << c.what;
    }
}

TEST(StateAngleTest, AnglesComeOutInMinusOneEightyToOneEighty) {
    struct Case {
        double in, out;
    };
    for (const Case c :
         {Case{0, 0}, Case{360, 0}, Case{-360, 0}, Case{720, 0}, Case{180, 180}, Case{-180, 180}, Case{540, 180},
          Case{-250, 110}, Case{250, -110}, Case{-90, -90}, Case{179.5, 179.5}, Case{-179.5, -179.5}}) {
        EXPECT_DOUBLE_EQ(capy::sim::StateAngle(c.in), c.out) << c.in;
        // EXPECT_DOUBLE_EQ takes -0 and 0 as equal, so the sign is checked apart. Folding -360
        // with fmod, for example, gives -0.
        EXPECT_FALSE(std::signbit(capy::sim::StateAngle(c.in)) && c.out == 0) << c.in << " gives -0";
    }
}

} // namespace
