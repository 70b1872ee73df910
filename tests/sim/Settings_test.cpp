// The settings popup as the player reaches it: from the home screen and from a level.
#include <gtest/gtest.h>

#include "SimGame.h"

using namespace sim;

namespace {

// The tests append a child path to this prefix for `inspect`, to see whether the mark under a
// button is really displayed and not just whether the profile value changed.
const std::string SETTINGS = "GameCanvas/Canvas/ParentUI1/SettingMenu";

// The payloads of the events named `name`, in order.
json Payloads(const json& events, const std::string& name) {
    // Starts as an array rather than null, so that finding no event compares equal to the
    // json::array() the tests expect.
    json out = json::array();
    for (const json& e : events)
        if (e["name"] == name) out.push_back(e["payload"]);
    return out;
}

TEST(SimSettingsTest, MusicOffIsWrittenAnnouncedAndShownAndKeptAcrossARestart) {
    Game game;
    // The script gives three state answers: before any click, after the music click, and after the
    // sound and vibration clicks. The inspect sits between the last two, so it sees the popup with
    // only the music turned off.
    SimRun first = game.Run("kv set bestLevel int 3\nstart\nadvance 6\nclick MainMenu.PressedSettingBtn\nadvance 1\n"
                            "state\nclick SettingMenu.PressedMusicBtn\nstate\ninspect " +
                            SETTINGS +
                            "/Board/MusicBtn/On/Off\nclick SettingMenu.PressedSoundBtn\n"
                            "click SettingMenu.PressedVibrateBtn\nstate\n");
    ASSERT_EQ(first.status, 0) << first.raw;
    // The first use of an answer goes through at(), so a missing one throws and fails the test
    // instead of reading past the end of the vector.
    auto s = States(first);
    EXPECT_EQ(s.at(0)["profile"]["music"], true);
    EXPECT_EQ(s.at(1)["profile"]["music"], false);
    EXPECT_EQ(Payloads(s[1]["log"]["events"], "ChangeMusic"), json::array({false}));
    EXPECT_EQ(Inspections(first).at(0)["activeInHierarchy"], true);
    // Sound and vibration are written without an event.
    EXPECT_EQ(s.at(2)["profile"]["sound"], false);
    EXPECT_EQ(s[2]["profile"]["vibrate"], false);
    // The music click's event is not here either: an answer's log holds what happened since the
    // previous state, so an empty list speaks for these two clicks alone.
    EXPECT_EQ(Payloads(s[2]["log"]["events"], "ChangeMusic"), json::array());

    // The same Game passes the same store path, so this new process starts from the profile the
    // first one left behind, and the script sets no values itself.
    SimRun second = game.Run("start\nadvance 6\nclick MainMenu.PressedSettingBtn\nadvance 1\nstate\ninspect " +
                             SETTINGS + "/Board/MusicBtn/On/Off\nclick SettingMenu.PressedMusicBtn\nstate\n");
    ASSERT_EQ(second.status, 0) << second.raw;
    s = States(second);
    EXPECT_EQ(s.at(0)["profile"]["music"], false);
    EXPECT_EQ(s[0]["profile"]["sound"], false);
    EXPECT_EQ(Inspections(second).at(0)["activeInHierarchy"], true);
    EXPECT_EQ(s.at(1)["profile"]["music"], true);
    EXPECT_EQ(Payloads(s[1]["log"]["events"], "ChangeMusic"), json::array({true}));
}

TEST(SimSettingsTest, HomeFromALevelEmptiesTheBoardHidesTheHudAndShowsTheHomePathAtTheCurrentLevel) {
    Game game;
    // Capybara 1 runs off upwards; capybara 0 stays behind it, so the level goes on.
    game.resources.WriteJson("Levels/7.json",
                             Level(5, 5, true, {{"Character2", 2, 0, 2, 1}, {"Character2", 2, 3, 2, 4}}));
    // The introductions are marked as seen so that no popup covers the board. The second state
    // comes 0.2 s after the home click, while the fade is still running, and the third 2 s later,
    // when the home screen has taken over.
    SimRun r = game.Run("kv set Introduce_Freeze int 1\nkv set Introduce_KeyAndLock int 1\n" + OpenAt(7) +
                        "tap 1\nadvance 2\nclick IngameMenu.PressedSettingBtn\nadvance 1\nstate\n"
                        "click SettingMenu.PressedHomeBtn\nadvance 0.2\nstate\nadvance 2\nstate\n");
    ASSERT_EQ(r.status, 0) << r.raw;
    const auto s = States(r);
    EXPECT_EQ(s.at(0)["board"]["escaped"], 1);
    EXPECT_EQ(s[0]["screens"]["SettingMenu"]["active"], true);
    const json& report = s.at(1)["log"]["analytics"];
    // Must stop the test here, since indexing a const json array past its end is undefined.
    ASSERT_EQ(report.size(), 1u);
    // The score equals the number of escaped capybaras: 1 here, and 0 in the test below, where no
    // level was played.
    EXPECT_EQ(report[0], json({{"type", "LevelFinished"}, {"completed", false}, {"score", 1}, {"level", 7}}));
    EXPECT_EQ(s[1]["fade"]["active"], true);

    const json& home = s.at(2);
    EXPECT_TRUE(home["board"]["characters"].empty());
    EXPECT_TRUE(home["board"]["cells"].empty());
    EXPECT_EQ(home["hud"]["active"], false);
    EXPECT_EQ(home["screens"]["SettingMenu"]["active"], false);
    EXPECT_EQ(home["screens"]["MainMenu"]["active"], true);
    // Index 4 is the badge of the current level, so leaving level 7 unfinished shows 7 there and 8
    // on the next one.
    EXPECT_EQ(home["screens"]["MainMenu"]["texts"]["levelInfoUIs[4]"], "7");
    EXPECT_EQ(home["screens"]["MainMenu"]["texts"]["levelInfoUIs[5]"], "8");
    EXPECT_EQ(home["wallet"]["shown"], true);
}

TEST(SimSettingsTest, HomeFromTheHomeScreenOnlyClosesThePopupAfterTheSameReport) {
    Game game;
    SimRun r = game.Run("kv set bestLevel int 5\nstart\nadvance 6\nclick MainMenu.PressedSettingBtn\nadvance 1\n"
                        "click SettingMenu.PressedHomeBtn\nstate\nadvance 1\nstate\n");
    ASSERT_EQ(r.status, 0) << r.raw;
    const auto s = States(r);
    // The reported level is the stored bestLevel, 5, even though game.level reads 0 on the home
    // screen.
    EXPECT_EQ(s.at(0)["log"]["analytics"],
              json::array({{{"type", "LevelFinished"}, {"completed", false}, {"score", 0}, {"level", 5}}}));
    // Taken right after the click: unlike leaving a level, no fade starts.
    EXPECT_EQ(s[0]["fade"]["active"], false);
    EXPECT_EQ(s.at(1)["screens"]["SettingMenu"]["active"], false);
    EXPECT_EQ(s[1]["screens"]["MainMenu"]["active"], true);
    EXPECT_EQ(s[1]["game"]["level"], 0);
    EXPECT_FALSE(Has(s[1]["log"]["events"], "LoadLevel"));
}

} // namespace
