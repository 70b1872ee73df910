// Content that is broken in ways the loaders used to let through: enum values that name no
// enumerator, templates and managers the game needs to go on, a folder where a file belongs.
#include <gtest/gtest.h>

#include <string>

#include "../sim/ResourceOverlay.h"
#include "HardeningKit.h"
#include "Process.h"
#include "engine/Image.h"
#include "engine/Reflect.h"
#include "util/LoadFaultPanel.h"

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


// The panel's message as `inspect LoadFault` answers it; empty when no panel shows.
std::string FaultDetail(const nlohmann::json& inspected) {
    if (!inspected.contains("components")) return {};
    for (const nlohmann::json& component : inspected["components"])
        if (component["type"] == "LoadFaultPanel") return component["fields"]["detail"];
    return {};
}

// Each line of `out` that is a JSON object, in order.
std::vector<nlohmann::json> Lines(const std::string& out) {
    std::vector<nlohmann::json> lines;
    std::size_t at = 0;
    for (std::size_t end; (end = out.find('\n', at)) != std::string::npos; at = end + 1)
        if (out[at] == '{') lines.push_back(nlohmann::json::parse(out.substr(at, end - at)));
    return lines;
}

constexpr const char* CONTINUE = "click LoadFault/Panel/ContinueBtn\nadvance 2\n";
constexpr const char* RETRY = "click LoadFault/Panel/RetryBtn\nadvance 2\n";

TEST(ContentFaults, AMissingEndingScreenIsShownWithARetryAndTheGameGoesOn) {
    Game game;
    game.resources.Remove("UI/WinMenu.json");
    game.resources.Write("Levels/2.json", ONE_FREE_CAPYBARA);
    // Told on screen which file; a retry while it is still missing tells again; Continue goes on.
    const Outcome sim =
        game.Run(std::string(WIN_LEVEL_TWO) + "inspect LoadFault\n" + RETRY + "inspect LoadFault\n" + CONTINUE + "state\n");
    EXPECT_EQ(sim.status, 0);
    EXPECT_NE(sim.err.find("UI/WinMenu.json: no such screen template"), std::string::npos) << sim.err;
    const std::vector<nlohmann::json> lines = Lines(sim.out);
    ASSERT_EQ(lines.size(), 4u) << sim.out;
    EXPECT_FALSE(lines[0]["game"]["canControl"].get<bool>()); // the level has ended and waits
    for (int told : {1, 2}) EXPECT_EQ(FaultDetail(lines[told]).rfind("UI/WinMenu.json: no such screen", 0), 0u);
    const nlohmann::json& state = lines[3];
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
    const Outcome sim = game.Run(std::string(WIN_LEVEL_TWO) + "inspect LoadFault\n" + CONTINUE + "state\n");
    EXPECT_EQ(sim.status, 0);
    EXPECT_NE(sim.err.find("UI/WinMenu.json: .: WinMenu.nextBtn is null"), std::string::npos) << sim.err;
    const std::vector<nlohmann::json> lines = Lines(sim.out);
    ASSERT_EQ(lines.size(), 3u) << sim.out;
    EXPECT_EQ(FaultDetail(lines[1]), "UI/WinMenu.json: .: WinMenu.nextBtn is null");
    const nlohmann::json& state = lines[2];
    EXPECT_FALSE(state["screens"].contains("WinMenu"));
    EXPECT_TRUE(state["game"]["canControl"].get<bool>()) << state["game"];
    EXPECT_EQ(state["profile"]["curLevel"], 3);
    EXPECT_EQ(state["game"]["level"], 3);
}

// A template of the game scene that cannot be read used to leave the loading screen up for good.
TEST(ContentFaults, AGameSceneThatCannotBeBuiltSaysWhichFileAndItsRetryLoadsItOnceMended) {
    ResourceOverlay resources;
    resources.Write("UI/IngameMenu.json", std::string(64, '\0'));
    Scratch store;
    Process sim({CAPY_SIM_PATH, "--store", store.Path("p.db"), "--resources", resources.args().substr(12)});
    sim.Send("start\nadvance 5\ninspect LoadFault\n");
    for (int i = 0; i < 100 && sim.out.find('\n') == std::string::npos; ++i) sim.Pump(100);
    ASSERT_NE(sim.out.find('\n'), std::string::npos) << sim.err;
    const std::string detail = FaultDetail(nlohmann::json::parse(sim.out.substr(0, sim.out.find('\n'))));
    EXPECT_EQ(detail.rfind("UI/IngameMenu.json: malformed JSON", 0), 0u) << detail;
    EXPECT_LE(detail.size(), LoadFaultPanel::MAX_DETAIL + 20);

    resources.WriteJson("UI/IngameMenu.json", ResourceOverlay::ReadReal("UI/IngameMenu.json"));
    sim.Send(std::string(RETRY) + "state\n");
    ASSERT_EQ(sim.Finish(), 0) << sim.out;
    const std::vector<nlohmann::json> lines = Lines(sim.out);
    ASSERT_EQ(lines.size(), 2u) << sim.out;
    EXPECT_EQ(lines[1]["scene"], "Game");
    EXPECT_TRUE(lines[1]["hud"]["active"].get<bool>());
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
