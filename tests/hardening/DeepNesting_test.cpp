// Outside JSON nested far deeper than any content needs, and files broken in huge numbers of
// places: each loader refuses them with the file and the path, in bounded output, and nothing
// crashes on the way.
#include <gtest/gtest.h>

#include <string>

#include "../sim/ResourceOverlay.h"
#include "HardeningKit.h"
#include "Process.h"
#include "board/LevelLoader.h"
#include "engine/JsonValue.h"

namespace capy::test {
namespace {

// A level whose width is an array nested `depth` deep; the rest is sound.
std::string DeepLevel(std::size_t depth) {
    return R"({"levelData": {"width": )" + Nested(depth) +
           R"(, "height": 3, "isCenterHighest": false, "lockedCells": [], "stoneDatas": [], "characterDatas": []}})";
}

TEST(DeepNesting, EveryLoaderRefusesItWithTheFileAndThePath) {
    const std::string deep = Nested(65'000);
    const struct {
        const char* name;
        std::string error;
    } cases[] = {
        {"level", ParseLevelAsset(DeepLevel(65'000), "Levels/7.json").Error()},
        {"editor's level", ReadLevelAsset(DeepLevel(65'000), "Levels/7.json").Error()},
        {"info table",
         ParseLevelInfoTable(R"({"levelInfos": [{"coin": )" + deep + "}]}", "LevelInfoTable.json").Error()},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_NE(c.error.find("nested deeper than 256"), std::string::npos) << c.error.substr(0, 300);
        // Written out in full, a path of 256 steps at three characters each, [0], would take 768
        // characters, so staying under 400 means that the path is cut short.
        EXPECT_LT(c.error.size(), 400u);
    }
    // The 41 characters are the file name, the field path and the first steps into the array. The
    // comparison ends inside the fourth [0], so it does not depend on where exactly the path is
    // shortened.
    EXPECT_EQ(cases[0].error.substr(0, 41), "Levels/7.json: levelData.width[0][0][0][0");
    EXPECT_EQ(cases[2].error.substr(0, 46), "LevelInfoTable.json: levelInfos[0].coin[0][0][");

    // The limit itself is accepted: only what lies beyond it is refused.
    std::string error;
    EXPECT_TRUE(JsonValue::Parse("a.json", Nested(JsonValue::MAX_NESTING), error).has_value()) << error;
    EXPECT_FALSE(JsonValue::Parse("a.json", Nested(JsonValue::MAX_NESTING + 1), error).has_value());
    EXPECT_EQ(error.substr(0, 15), "a.json: [0][0][");
    // The nested value sits in an object that is the second entry of a, which is why the path
    // reads a[1].b before the steps into the array.
    EXPECT_FALSE(JsonValue::Parse("b.json", R"({"a": [1, {"b": )" + Nested(300) + "}]}", error).has_value());
    EXPECT_EQ(error.substr(0, 22), "b.json: a[1].b[0][0][0") << error.substr(0, 100);
}

TEST(DeepNesting, TemplatesAndScenesAreRefusedBeforeAnythingIsBuilt) {
    ResourceBench bench;
    bench.scratch.Write("Deep/Field.json",
                        R"({"components": [{"type": "Text", "fields": {"text": )" + Nested(200'000, "\"x\"") + "}}]}");
    bench.scratch.Write("Deep/Scene.json", R"({"name": "Deep", "roots": )" + Nested(70'000) + "}");

    EXPECT_EQ(bench.resources().InstantiateDetached("Deep/Field"), nullptr);
    Scene scene("Deep", -1);
    EXPECT_FALSE(bench.resources().BuildScene("Deep/Scene", scene));
    // The scene is created here and filled by BuildScene, so empty roots show that the refusal
    // came before any object was added.
    EXPECT_TRUE(scene.roots().empty());

    EXPECT_NE(bench.refusals.find("Deep/Field.json: components[0].fields.text[0][0]"), std::string::npos)
        << bench.refusals.substr(0, 400);
    EXPECT_NE(bench.refusals.find("Deep/Scene.json: roots[0][0]"), std::string::npos) << bench.refusals.substr(0, 400);
    // Both refusals are collected in one string, so the limit covers the two together.
    EXPECT_LT(bench.refusals.size(), 1000u);
}

TEST(DeepNesting, TheToolAndTheGameSayWhyAndCarryOn) {
    Scratch scratch;
    const std::string file = scratch.Write("deep.json", DeepLevel(65'000));
    // The tool runs as a separate process: a crash on deep input would show up as a status other
    // than the plain 1 of a refusal.
    const Outcome solve = RunToEnd({CAPY_LEVELS_PATH, "solve", file});
    EXPECT_EQ(solve.status, 1) << solve.err.substr(0, 500);
    EXPECT_NE(solve.out.find(file + ": levelData.width[0]"), std::string::npos) << solve.out.substr(0, 300);

    ResourceOverlay resources;
    resources.Write("Levels/1.json", DeepLevel(65'000));
    resources.Write("LevelInfoTable.json", R"({"levelInfos": )" + Nested(65'000) + "}");
    // Two files are broken at once, so the check has to go on after the first refusal to name
    // both. substr(12) drops the start of args() and leaves the resource folder, which the tool
    // takes as a bare argument.
    const Outcome check = RunToEnd({CAPY_LEVELS_PATH, "check", resources.args().substr(12)});
    EXPECT_EQ(check.status, 1) << check.err.substr(0, 500);
    EXPECT_NE(check.out.find("Levels/1.json: levelData.width[0]"), std::string::npos) << check.out.substr(0, 300);
    EXPECT_NE(check.out.find("LevelInfoTable.json: levelInfos[0]"), std::string::npos) << check.out.substr(0, 300);

    Scratch store;
    const Outcome game = RunToEnd(
        {CAPY_SIM_PATH, "--store", store.Path("p.db"), "--resources", resources.args().substr(12), "--scene", "game"},
        "start\nadvance 1\nstate\n");
    EXPECT_EQ(game.status, 0) << game.err.substr(0, 500);
    EXPECT_NE(game.err.find("Levels/1.json: levelData.width[0]"), std::string::npos) << game.err.substr(0, 300);
    EXPECT_NE(game.err.find("LevelInfoTable.json: levelInfos[0]"), std::string::npos) << game.err.substr(0, 300);
    // An answer to the state command shows that the script got past loading the broken files.
    EXPECT_NE(game.out.find("\"frame\""), std::string::npos);
}

TEST(DeepNesting, AHugeBrokenLevelListsItsFirstFaultsAndCountsTheRest) {
    // Every capybara of this level is broken twice over, on a board far too small for them.
    std::string characters;
    const int count = 3'000;
    for (int i = 0; i < count; ++i) {
        // The comma goes before each entry but the first, so the text stays valid JSON and the
        // faults found are those of the content.
        characters +=
            std::string(i ? "," : "") +
            R"({"id": "Character9", "startCell": {"idX": 0, "idY": 0}, "endCell": {"idX": 0, "idY": 9},)"
            R"( "isLockDirection": false, "hasLocked": true, "hasKey": true, "idLinked": 0, "characterLinked": )" +
            std::to_string(i) + "}";
    }
    const std::string text = R"({"levelData": {"width": 2, "height": 3, "isCenterHighest": false, "lockedCells": [],)"
                             R"( "stoneDatas": [], "characterDatas": [)" +
                             characters + "]}}";
    const LevelAssetResult read = ParseLevelAsset(text, "Levels/9.json");
    // The one message beyond the limit is the closing count of what was left out. ASSERT stops
    // here on a mismatch, since front and back of an empty list are undefined.
    ASSERT_EQ(read.errors.size(), LEVEL_MAX_MESSAGES + 1);
    EXPECT_EQ(read.errors.front().substr(0, 38), "Levels/9.json: levelData.characterData");
    EXPECT_EQ(read.errors.back().substr(0, 19), "Levels/9.json: and ");
    EXPECT_NE(read.errors.back().find(" more faults"), std::string::npos) << read.errors.back();
    EXPECT_LT(read.Error().size(), 5000u);

    // Messages show a value by its start, however large it is.
    std::string wide = "[7";
    // One level deep but 100,001 entries long, about 200 kB of text, so the nesting limit plays no
    // part and the message can stay short only by cutting the value.
    for (int i = 0; i < 100'000; ++i) wide += ",7";
    wide += "]";
    const std::string field = R"({"levelData": {"width": )" + wide + "}}";
    const LevelAssetResult shown = ParseLevelAsset(field, "Levels/3.json");
    ASSERT_FALSE(shown.errors.empty());
    EXPECT_LT(shown.errors.front().size(), 200u) << shown.errors.front().substr(0, 300);
    EXPECT_EQ(JsonValue::Brief(nlohmann::json::parse(R"({"a": [1, 2, "three"]})")), R"({"a": [1, 2, "three"]})");
    // The limit of 10 covers the opening quote, six letters and the three dots; the size in
    // brackets comes on top and counts the string without its quotes. The list below works out the
    // same way: seven characters up to the space after the second comma, plus three dots.
    EXPECT_EQ(JsonValue::Brief(nlohmann::json(std::string(100, 'x')), 10), "\"xxxxxx... (100 bytes)");
    EXPECT_EQ(JsonValue::Brief(nlohmann::json(std::vector<int>(50, 7)), 10), "[7, 7, ... (50 entries)");
}

} // namespace
} // namespace capy::test
