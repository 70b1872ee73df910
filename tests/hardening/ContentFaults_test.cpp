// Content that is broken in ways the loaders used to let through: enum values that name no
// enumerator, templates and managers the game needs to go on, a folder where a file belongs.
#include <gtest/gtest.h>

#include <string>

#include "../sim/ResourceOverlay.h"
#include "HardeningKit.h"
#include "Process.h"
#include "engine/Image.h"
#include "engine/Reflect.h"

namespace capy::test {
namespace {

TEST(ContentFaults, EnumFieldsOutsideTheirValuesAreRefusedWithFileAndPath) {
    ResourceBench bench;
    const struct {
        const char* type;
        const char* field;
    } fields[] = {{"Image", "type"}, {"Image", "fillMethod"}, {"Text", "alignment"}, {"ParticleSystem", "shape"}};
    for (const auto& f : fields) {
        for (const char* value : {"-1", "99", "2147483647"}) {
            SCOPED_TRACE(std::string(f.type) + "." + f.field + " = " + value);
            bench.refusals.clear();
            bench.resources().ClearCache();
            bench.scratch.Write("Bad/Enum.json", std::string(R"({"children": [{"components": [{"type": ")") + f.type +
                                                     R"("}, {"type": ")" + f.type + R"(", "fields": {")" + f.field +
                                                     "\": " + value + "}}]}]}");
            EXPECT_EQ(bench.resources().InstantiateDetached("Bad/Enum"), nullptr);
            const std::string expected =
                std::string("Bad/Enum.json: children[0].components[1].fields.") + f.field + ": " + value + " is not a ";
            EXPECT_EQ(bench.refusals.substr(0, expected.size()), expected) << bench.refusals;
        }
    }
    // Every value an enum names is taken, and the refusal says which those are.
    bench.refusals.clear();
    bench.scratch.Write("Good/Enum.json",
                        R"({"components": [{"type": "Image", "fields": {"type": 2, "fillMethod": 2}}]})");
    auto made = bench.resources().InstantiateDetached("Good/Enum");
    ASSERT_NE(made, nullptr) << bench.refusals;
    EXPECT_EQ(made->GetComponent<Image>()->fillMethod, Image::eFillMethod::Radial360);
    EXPECT_EQ(EnumValuesText<Image::eType>(), "0 to 2");
    EXPECT_TRUE(IsEnumValue<TextAlign>(8));
    EXPECT_FALSE(IsEnumValue<TextAlign>(9));
}

// capy-sim on the game with an overlaid resource store, stderr kept.
struct Game {
    ResourceOverlay resources;
    Scratch store;
    Outcome Run(const std::string& script) {
        return RunToEnd({CAPY_SIM_PATH, "--store", store.Path("p.db"), "--resources", resources.args().substr(12),
                         "--scene", "game"},
                        script);
    }
};

// Level 2 with one capybara, free to run; the script taps it and waits past the win.
constexpr const char* ONE_FREE_CAPYBARA = R"({"levelData": {"width": 3, "height": 3, "isCenterHighest": false,
        "lockedCells": [], "stoneDatas": [], "characterDatas": [{"id": "Character2", "startCell": {"idX": 1, "idY": 0},
        "endCell": {"idX": 1, "idY": 1}, "isLockDirection": false, "hasLocked": false, "hasKey": false, "idLinked": 0,
        "characterLinked": 0}]}})";
constexpr const char* WIN_LEVEL_TWO =
    "kv set bestLevel int 2\nstart\nadvance 1\nclick MainMenu.PressedPlayBtn\nadvance 2\ntap 0\nadvance 4\nstate\n";

nlohmann::json LastLine(const std::string& out) {
    const std::size_t last = out.rfind('\n', out.size() - 2);
    return nlohmann::json::parse(out.substr(last == std::string::npos ? 0 : last + 1));
}

TEST(ContentFaults, AMissingEndingScreenIsReportedAndTheGameGoesOn) {
    Game game;
    game.resources.Remove("UI/WinMenu.json");
    game.resources.Write("Levels/2.json", ONE_FREE_CAPYBARA);
    const Outcome sim = game.Run(WIN_LEVEL_TWO);
    EXPECT_EQ(sim.status, 0);
    EXPECT_NE(sim.err.find("UI/WinMenu.json: no such screen template"), std::string::npos) << sim.err;
    ASSERT_FALSE(sim.out.empty());
    const nlohmann::json state = LastLine(sim.out);
    // Not stuck on the finished board: a level is loaded and the player has control again.
    EXPECT_TRUE(state["game"]["canControl"].get<bool>()) << state["game"];
    EXPECT_TRUE(state["hud"]["active"].get<bool>());
    EXPECT_EQ(state["board"]["escaped"], 0);
    // The win still counts: the next level is the one in play.
    EXPECT_EQ(state["profile"]["curLevel"], 3);
    EXPECT_EQ(state["game"]["level"], 3);
}

// A win screen whose template forgets its next button would open with no way on: the template
// is refused naming the file and the field, and the game goes on as without the screen.
TEST(ContentFaults, AScreenTemplateMissingARequiredReferenceIsRefusedWithItsFileAndField) {
    Game game;
    nlohmann::json win = ResourceOverlay::ReadReal("UI/WinMenu.json");
    for (nlohmann::json& component : win["components"])
        if (component["type"] == "WinMenu") component["fields"].erase("nextBtn");
    game.resources.WriteJson("UI/WinMenu.json", win);
    game.resources.Write("Levels/2.json", ONE_FREE_CAPYBARA);
    const Outcome sim = game.Run(WIN_LEVEL_TWO);
    EXPECT_EQ(sim.status, 0);
    EXPECT_NE(sim.err.find("UI/WinMenu.json: .: WinMenu.nextBtn is null"), std::string::npos) << sim.err;
    ASSERT_FALSE(sim.out.empty());
    const nlohmann::json state = LastLine(sim.out);
    EXPECT_FALSE(state["screens"].contains("WinMenu"));
    EXPECT_TRUE(state["game"]["canControl"].get<bool>()) << state["game"];
    EXPECT_EQ(state["profile"]["curLevel"], 3);
    EXPECT_EQ(state["game"]["level"], 3);
}

TEST(ContentFaults, AGameSceneWithoutItsManagersSaysWhatIsMissing) {
    const struct {
        const char* name;
        const char* file;
        const char* text;
        const char* said;
    } cases[] = {
        {"empty canvas", "UI/GameCanvas.json", "{}", "Scenes/Game.json: the game scene has no UIManager"},
        {"no roots", "Scenes/Game.json", R"({"name": "Game", "roots": []})",
         "Scenes/Game.json: the game scene has no roots"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Game game;
        game.resources.Write(c.file, c.text);
        const Outcome sim = game.Run("start\nadvance 2\nstate\n");
        EXPECT_EQ(sim.status, 0);
        EXPECT_NE(sim.err.find(c.said), std::string::npos) << sim.err;
    }
}

TEST(ContentFaults, TheLevelToolNamesAFolderWhereAFileBelongs) {
    ResourceOverlay resources;
    resources.Remove("Levels/12.json");
    const std::string root = resources.args().substr(12);
    std::filesystem::create_directory(root + "/Levels/12.json");
    const Outcome check = RunToEnd({CAPY_LEVELS_PATH, "check", root});
    EXPECT_EQ(check.status, 1);
    EXPECT_NE(check.out.find("Levels/12.json: is a folder, not a level file"), std::string::npos) << check.out;
    EXPECT_NE(check.out.find("39 of 40 levels OK"), std::string::npos) << check.out;

    const Outcome solve = RunToEnd({CAPY_LEVELS_PATH, "solve", root + "/Levels/12.json"});
    EXPECT_EQ(solve.status, 1);
    EXPECT_NE(solve.out.find("is a folder, not a level file"), std::string::npos) << solve.out;
}

} // namespace
} // namespace capy::test
