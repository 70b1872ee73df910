/*
 * Checks the two rules behind the cheat screen as plain functions, with no scene: which text
 * unlocks it and which text names a level. Both are tried at their edges, where a near miss has to
 * be refused.
 */
#include <gtest/gtest.h>

#include <cctype>
#include <string>

#include "menus/CheatRules.h"

using namespace capy;

namespace {

TEST(CheatRulesTest, OnlyTheWholePasswordInItsOwnLetterCaseUnlocks) {
    const std::string password = CAPY_TEST_CHEAT_PASSWORD;
    std::string upper = password;
    // The cast to unsigned char is needed because toupper is undefined for negative values other
    // than EOF, which a plain char can hold.
    for (char& c : upper) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    EXPECT_TRUE(IsCheatPassword(password));
    // This holds only if the configured password has a lower-case letter; otherwise the upper-case
    // copy would equal it.
    EXPECT_FALSE(IsCheatPassword(upper));
    EXPECT_FALSE(IsCheatPassword(""));
    EXPECT_FALSE(IsCheatPassword(password + " "));
    EXPECT_FALSE(IsCheatPassword(password.substr(1)));
}

// Only a whole number of a level that can be played is taken; everything else asks for nothing.
TEST(CheatRulesTest, TheLevelFieldTakesWholeNumbersFromOneToTheLimitOnly) {
    const struct {
        const char* text;
        int level; // 0: refused
    } cases[] = {{"12", 12},
                 {"1", 1},
                 {"40", 40},
                 {"41", 41},
                 {"007", 7},
                 {"9999", MAX_CHEAT_LEVEL},
                 {"0", 0},
                 {"-3", 0},
                 {"+5", 0},
                 {"10000", 0},
                 {"99999999999", 0},
                 {"12a", 0},
                 {"abc", 0},
                 {" 12", 0},
                 {"12 ", 0},
                 {"1.5", 0},
                 {"", 0}};
    for (const auto& c : cases) {
        // A refusal comes back as an empty optional, which value_or turns into the 0 used in the
        // table.
        const auto level = ReadCheatLevel(c.text);
        EXPECT_EQ(level.value_or(0), c.level) << '"' << c.text << '"';
    }
}

} // namespace
