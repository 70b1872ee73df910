// The developer cheat screen as a developer reaches it: five quick taps on the HUD's level label.
#include <gtest/gtest.h>

#include <cctype>

#include "SimGame.h"

using namespace sim;

namespace {

// The clicks follow one another with no advance between them, which keeps the taps quick. The
// closing half second gives the cheat screen time to open before the next command of the script.
const std::string FIVE_TAPS = "click IngameMenu.PressedCheatBtn\nclick IngameMenu.PressedCheatBtn\n"
                              "click IngameMenu.PressedCheatBtn\nclick IngameMenu.PressedCheatBtn\n"
                              "click IngameMenu.PressedCheatBtn\nadvance 0.5\n";

// The cast to unsigned char is needed because toupper is undefined for negative values other than
// EOF, which a plain char can hold.
std::string Upper(std::string s) {
    for (char& c : s) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return s;
}

TEST(SimCheatTest, GoToLevelTwelveNeedsThePasswordInItsOwnCaseAndRaisesTheBestLevelForGood) {
    const std::string password = CAPY_TEST_CHEAT_PASSWORD;
    // The refused spelling is made from the password itself, so the two differ in case alone. This
    // needs a password with at least one lowercase letter: without one both passes would type the
    // same text and the refusal would go untested.
    for (const std::string& typed : {Upper(password), password}) {
        SCOPED_TRACE(typed);
        const bool right = typed == password;
        Game game;
        // Two states are taken: one after the taps, to see the screen open, and one two seconds
        // after the button, to see its effect. Starting at 3 and asking for 12 keeps a refused
        // jump and a granted one apart in each number checked below.
        SimRun r = game.Run(OpenAt(3) + FIVE_TAPS + "state\ntype CheatMenu.inputPassword " + typed +
                            "\ntype CheatMenu.inputLevel 12\nclick CheatMenu.PressedGoToLevelBtn\nadvance 2\nstate\n");
        ASSERT_EQ(r.status, 0) << r.raw;
        const auto s = States(r);
        EXPECT_EQ(s.at(0)["screens"]["CheatMenu"]["active"], true);
        const json& after = s.at(1);
        EXPECT_EQ(after["screens"]["CheatMenu"]["active"], !right);
        // The field reads back as one star per typed character, whether or not the password was
        // right, so the state never shows the password itself.
        EXPECT_EQ(after["screens"]["CheatMenu"]["texts"]["inputPassword"], std::string(typed.size(), '*'));
        EXPECT_EQ(after["game"]["level"], right ? 12 : 3);
        EXPECT_EQ(after["profile"]["bestLevel"], right ? 12 : 3);
        EXPECT_EQ(after["hud"]["levelTxt"], right ? "Lv 12" : "Lv 3");
        if (!right) {
            // A state's log starts at the state before it, so an empty list means that the refused
            // press neither ended the running attempt nor started another.
            EXPECT_TRUE(after["log"]["analytics"].empty());
            continue;
        }
        // The same Game keeps its store between runs, and this script seeds nothing, so a best
        // level of 12 can only come from what the first run saved.
        SimRun restart = game.Run("start\nadvance 6\nstate\n");
        ASSERT_EQ(restart.status, 0) << restart.raw;
        const json home = States(restart).at(0);
        EXPECT_EQ(home["profile"]["bestLevel"], 12);
        EXPECT_EQ(home["screens"]["MainMenu"]["texts"]["levelInfoUIs[4]"], "12");
    }
}

// Each refused text leaves the level, the best level and the board alone and the screen open;
// an empty field replays the current level and closes the screen.
TEST(SimCheatTest, ALevelTextThatIsNoPlayableWholeNumberChangesNothing) {
    // The password is typed once and holds for the whole list. The state at the end of this
    // opening part cuts the log, so the level's own loading does not count against the first
    // refused text.
    std::string script =
        OpenAt(3) + FIVE_TAPS + "type CheatMenu.inputPassword " + CAPY_TEST_CHEAT_PASSWORD + "\nstate\n";
    // Each text fails in its own way: no digits, digits followed by a letter, a fraction, a
    // negative number, zero, and a whole number that is too large.
    const char* refused[] = {"abc", "12a", "1.5", "-3", "0", "10000"};
    for (const char* text : refused)
        script += std::string("type CheatMenu.inputLevel ") + text +
                  "\nclick CheatMenu.PressedGoToLevelBtn\nadvance 2\nstate\n";
    Game game;
    SimRun r = game.Run(script);
    ASSERT_EQ(r.status, 0) << r.raw;
    const auto s = States(r);
    ASSERT_EQ(s.size(), std::size(refused) + 1);
    // State 0 belongs to the opening, so the text at index i - 1 is answered by state i: "abc" by
    // state 1 and "10000" by state 6.
    for (std::size_t i = 1; i <= std::size(refused); ++i) {
        SCOPED_TRACE(refused[i - 1]);
        EXPECT_EQ(s[i]["screens"]["CheatMenu"]["active"], true);
        // The refused text stays in the field, and the next one replaces it: after "abc", typing
        // "12a" reads back as "12a" and not as "abc12a".
        EXPECT_EQ(s[i]["screens"]["CheatMenu"]["texts"]["inputLevel"], refused[i - 1]);
        EXPECT_EQ(s[i]["profile"]["curLevel"], 3);
        EXPECT_EQ(s[i]["profile"]["bestLevel"], 3);
        EXPECT_EQ(s[i]["game"]["level"], 3);
        EXPECT_TRUE(s[i]["log"]["analytics"].empty());
        EXPECT_FALSE(Has(s[i]["log"]["events"], "LoadLevel"));
    }
    // A new game is needed because the level field of the first one still holds "10000".
    Game empty;
    SimRun again = empty.Run(OpenAt(3) + FIVE_TAPS + "type CheatMenu.inputPassword " + CAPY_TEST_CHEAT_PASSWORD +
                             "\nclick CheatMenu.PressedGoToLevelBtn\nadvance 2\nstate\n");
    ASSERT_EQ(again.status, 0) << again.raw;
    const json replay = States(again).at(0);
    EXPECT_EQ(replay["screens"]["CheatMenu"]["active"], false);
    EXPECT_TRUE(Has(replay["log"]["events"], "LoadLevel"));
    EXPECT_EQ(replay["game"]["level"], 3);
}

TEST(SimCheatTest, CoinsAndNoAdsWorkOnlyWithThePasswordAndCloseAlwaysCloses) {
    Game game;
    // Four states come out: after both buttons without the password, after both with it, after a
    // second press of the ads button, and after closing.
    SimRun r = game.Run(OpenAt(3) + FIVE_TAPS +
                        "click CheatMenu.PressedCheatCoin\nclick CheatMenu.PressedRemoveAds\nadvance 1\nstate\n"
                        "type CheatMenu.inputPassword " +
                        CAPY_TEST_CHEAT_PASSWORD +
                        "\nclick CheatMenu.PressedCheatCoin\nadvance 1\nclick CheatMenu.PressedRemoveAds\nadvance 1\n"
                        "state\nclick NoticePanel.Hide\nadvance 1\nclick CheatMenu.PressedRemoveAds\nstate\n"
                        "advance 1\nclick NoticePanel.Hide\nadvance 1\nclick CheatMenu.PressedCloseBtn\nstate\n");
    ASSERT_EQ(r.status, 0) << r.raw;
    const auto s = States(r);
    EXPECT_EQ(s.at(0)["profile"]["coin"], 0);
    EXPECT_EQ(s[0]["profile"]["hasAds"], true);
    EXPECT_FALSE(Has(s[0]["log"]["events"], "Purchased"));
    // The earlier press without the password left 0 coins, so 100000 is what one accepted press
    // adds.
    EXPECT_EQ(s.at(1)["profile"]["coin"], 100000);
    EXPECT_EQ(s[1]["profile"]["hasAds"], false);
    EXPECT_TRUE(Has(s[1]["log"]["events"], "BuyRemoveAds"));
    EXPECT_EQ(s[1]["screens"]["NoticePanel"]["texts"]["contentTxt"], "Successfully Purchase");
    EXPECT_EQ(s[1]["screens"]["CheatMenu"]["active"], true);
    // This state's log begins after the previous state, so the two events come from the second
    // press and not from the first.
    EXPECT_TRUE(Has(s.at(2)["log"]["events"], "Purchased")); // again, any number of times
    EXPECT_TRUE(Has(s[2]["log"]["events"], "BuyRemoveAds"));
    EXPECT_EQ(s.at(3)["screens"]["CheatMenu"]["active"], false);
}

} // namespace
