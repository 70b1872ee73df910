// Text from outside (ids, keys, values, tokens) comes back in messages cut to a fixed length with
// its size stated and its control characters escaped, so a huge or odd file cannot flood the
// output or cut a message short at a NUL.
#include <gtest/gtest.h>

#include <string>

#include "HardeningKit.h"
#include "board/LevelLoader.h"
#include "engine/EchoText.h"

namespace capy::test {
namespace {

// The limit counts characters as shown, while the stated size counts source bytes: three two-byte
// letters under a limit of 2 keep two letters and report 6 bytes. An escape counts at its written
// length, so "ab" and a NUL under a limit of 3 would need four places; the NUL is dropped whole
// and the text is marked as cut. A lead byte without its continuation byte is escaped alone.
TEST(EchoedText, IsEscapedAndCutOnACharacterWithItsSize) {
    const struct {
        std::string text;
        std::size_t max;
        std::string shown;
    } cases[] = {
        {"Character3", 60, "Character3"},
        {std::string("Char\0ter", 8), 60, "Char\\0ter"},
        {"a\nb\tc\r\x1B\x7F", 60, "a\\nb\\tc\\r\\x1B\\x7F"},
        {"caf\xC3\xA9", 60, "caf\xC3\xA9"},
        {"bad \xC3(", 60, "bad \\xC3("},
        {std::string(100, 'x'), 10, std::string(10, 'x') + "... (100 bytes)"},
        // Never half a character, and an escape is never split.
        {"\xC3\xA9\xC3\xA9\xC3\xA9", 2, "\xC3\xA9\xC3\xA9... (6 bytes)"},
        {std::string("ab\0", 3), 3, "ab... (3 bytes)"},
    };
    for (const auto& c : cases) EXPECT_EQ(EchoText(c.text, c.max), c.shown) << c.shown;
}

// The expected texts spell this size out as "(1000000 bytes)", so they must change with it.
constexpr std::size_t HUGE_SIZE = 1'000'000;

// A huge text with a NUL and an escape in its first characters.
std::string Hostile() {
    std::string text(HUGE_SIZE, 'x');
    // Overwriting keeps the length, and the x left between the two bytes gives the escaped start
    // the tests look for, xxx\0x\x1B.
    text[3] = '\0';
    text[5] = '\x1B';
    return text;
}

void ExpectBounded(const std::string& message, const std::string& mentions) {
    // Failure output is cut too, so an unbounded message cannot flood the test log.
    EXPECT_LT(message.size(), 1500u) << message.substr(0, 1500);
    EXPECT_EQ(message.find('\0'), std::string::npos);
    EXPECT_EQ(message.find('\x1B'), std::string::npos);
    EXPECT_NE(message.find(mentions), std::string::npos) << message.substr(0, 1500);
}

constexpr const char* CAPYBARA_AROUND_ID = R"({"levelData": {"width": 3, "height": 3, "isCenterHighest": false,
    "lockedCells": [], "stoneDatas": [], "characterDatas": [{"id": ID, "startCell": {"idX": 1, "idY": 0},
    "endCell": {"idX": 1, "idY": 1}, "isLockDirection": false, "hasLocked": false, "hasKey": false, "idLinked": 0,
    "characterLinked": 0}]}})";

std::string LevelWithId(const std::string& idJson) {
    std::string text = CAPYBARA_AROUND_ID;
    // No key before the placeholder contains a capital ID, so the first match is the right one;
    // idJson must be a complete JSON value, quotes included.
    text.replace(text.find("ID"), 2, idJson);
    return text;
}

TEST(EchoedText, LevelMessagesEchoAHugeIdOrValueCutAndEscaped) {
    const std::string id = nlohmann::json(Hostile()).dump();
    const struct {
        const char* name;
        std::string text;
        std::string mentions;
    } cases[] = {
        {"capybara id", LevelWithId(id), "unknown capybara \"xxx\\0x\\x1B"},
        {"a text where a number belongs", LevelWithId("\"Character2\"").replace(
                                              LevelWithId("\"Character2\"").find("\"width\": 3"), 10, "\"width\": " + id),
         "(1000000 bytes)"},
        {"a raw NUL in a huge unclosed text", "{\"levelData\": \"" + Hostile(), "malformed JSON"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const LevelAssetResult read = ParseLevelAsset(c.text, "Levels/9.json");
        ASSERT_FALSE(read.Ok());
        ExpectBounded(read.Error(), c.mentions);
    }
}

TEST(EchoedText, TemplateRefusalsEchoHugeNamesCutAndEscaped) {
    ResourceBench bench;
    const std::string name = nlohmann::json(Hostile()).dump();
    const struct {
        const char* name;
        std::string text;
        std::string mentions;
    } cases[] = {
        {"component type", R"({"components": [{"type": )" + name + "}]}", "unknown component type \"xxx\\0x\\x1B"},
        {"field name", R"({"components": [{"type": "Image", "fields": {)" + name + ": 1}}]}",
         "has no field \"xxx\\0x\\x1B"},
        {"key", "{" + name + ": 1}", "xxx\\0x\\x1B"},
        {"included template", R"({"children": [{"template": )" + name + "}]}", "no template \"xxx\\0x\\x1B"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        bench.refusals.clear();
        // Each case rewrites the same template file, so nothing kept from the case before may
        // answer for it.
        bench.resources().ClearCache();
        bench.scratch.Write("Bad/Echo.json", c.text);
        EXPECT_EQ(bench.resources().InstantiateDetached("Bad/Echo"), nullptr);
        ExpectBounded(bench.refusals, c.mentions);
        // The size is that of the decoded name, not of its longer JSON spelling.
        EXPECT_NE(bench.refusals.find("(1000000 bytes)"), std::string::npos) << bench.refusals.substr(0, 1500);
    }
}

} // namespace
} // namespace capy::test
