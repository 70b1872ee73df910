// Exporting the editor board as a level asset: shipped levels come back unchanged, names cannot
// leave the export folder, a board the level checks would refuse is not written, and an edited
// level passes the level tool and is won in the game.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "EditorSim.h"
#include "board/LevelLoader.h"
#include "board/LevelSolver.h"

using namespace editor;
using capy::BoardShape;

namespace {

// Gives script lines and runs nothing itself, so a test can chain several exports in one run. A
// `state` line after it reads the message that this press left.
std::string Export(const std::string& name) {
    return "type LevelDesign.exportInput " + name + "\nclick LevelDesign.ExportLevel\n";
}

// Parses with exceptions off: a missing, empty or malformed file gives a discarded value, which
// compares unequal to a real asset. The caller then fails on its own comparison instead of on a
// throw.
json ReadJson(const std::filesystem::path& file) {
    std::ifstream in(file);
    return json::parse(in, nullptr, false);
}

// Error output is merged into the returned text, so a failed check can print what the tool said.
// `status` gets the exit code, or -1 when the command could not be started or did not exit
// normally.
std::string Shell(const std::string& command, int& status) {
    std::string out;
    FILE* p = ::popen((command + " 2>&1").c_str(), "r");
    char buf[4096];
    while (p && std::fgets(buf, sizeof buf, p)) out += buf;
    // Closing comes after the read loop has drained the pipe; closing earlier would cut off a
    // command that is still writing. It also waits for the command to end, which is what yields
    // its status.
    const int rc = p ? ::pclose(p) : -1;
    status = WIFEXITED(rc) ? WEXITSTATUS(rc) : -1;
    return out;
}

// The solver's moves as capy-sim gestures (as the shipped levels' own playthrough does).
std::string MovesScript(const capy::SolverResult& solution) {
    std::ostringstream s;
    // A move that sends a capybara running gets 1.6 s before the next gesture, and so does a turn
    // with `runs` set. A turn that sets nothing running needs just 0.1 s.
    for (const capy::Move& m : solution.moves)
        s << "play " << capy::FormatMove(m) << "\n" << (!m.IsTurn() || m.runs ? "advance 1.6\n" : "advance 0.1\n");
    return s.str();
}

} // namespace

TEST(EditorExportTest, EveryShippedLevelExportsBackToAnEqualAsset) {
    std::string script;
    // All forty levels go through one editor session, so anything left over from one level would
    // show up in the export of the next.
    for (int level = 1; level <= 40; ++level)
        script += Load(std::to_string(level)) + Export("L" + std::to_string(level));
    script += "state\n";
    Editor editor;
    const SimRun run = editor.Run(script);
    ASSERT_EQ(run.status, 0) << Errors(run);
    for (int level = 1; level <= 40; ++level) {
        SCOPED_TRACE("level " + std::to_string(level));
        const json written = ReadJson(editor.exports() / ("L" + std::to_string(level) + ".json"));
        // Parsed values are compared, not text, so key order and spacing do not matter. A level
        // refused on its one press leaves no file and fails here as well.
        EXPECT_EQ(written, ResourceOverlay::ReadReal("Levels/" + std::to_string(level) + ".json"));
    }
}

TEST(EditorExportTest, NamesThatCouldLeaveTheExportFolderAreRefused) {
    // Besides path separators and dots, the list covers a space, a name of 65 characters and a
    // doubled extension. A single `.json` is accepted, as the last export of the script shows.
    const std::vector<std::string> names = {"../escape",       "a/b",  "/tmp/x",   "..",
                                            "name with space", "x\\y", "dot.name", std::string(65, 'a'),
                                            "ok.json.json"};
    // A shipped level is loaded first, so a refusal can come from the name and not from the board.
    std::string script = Load("3");
    for (const std::string& name : names) script += Export(name) + "state\n";
    script += Export("fine_name-1.json") + "state\n";
    Editor editor;
    const SimRun run = editor.Run(script);
    ASSERT_EQ(run.status, 0) << Errors(run);
    const auto s = States(run);
    // One answer per refused name plus one for the accepted name, so index i below belongs to
    // names[i].
    ASSERT_EQ(s.size(), names.size() + 1);
    for (std::size_t i = 0; i < names.size(); ++i)
        EXPECT_NE(s[i]["message"].get<std::string>().find("file name"), std::string::npos)
            << names[i] << ": " << s[i]["message"];
    // Only the last name wrote anything, and only inside the folder.
    std::vector<std::string> files;
    // The walk starts at the store's root, one level above Exports, so a file that `../escape` had
    // put beside that folder would be found too.
    for (const auto& e : std::filesystem::recursive_directory_iterator(editor.store.dir))
        if (e.is_regular_file() && e.path().extension() == ".json")
            files.push_back(e.path().lexically_relative(editor.store.dir).string());
    EXPECT_EQ(files, (std::vector<std::string>{"Exports/fine_name-1.json"}));
    EXPECT_NE(s.back()["message"].get<std::string>().find("Exported"), std::string::npos);
}

TEST(EditorExportTest, ABoardTheLevelChecksWouldRefuseIsNotWritten) {
    const BoardShape board{7, 7, true};
    struct Case {
        std::string name, script, message;
    };
    // The drop-down index is the size less 2, so size 3 chooses entry 1. Creating comes before the
    // two cell clicks because those clicks fill the start and then the end of the capybara just
    // made.
    auto place = [&](int size, capy::CellData a, capy::CellData b) {
        return "click LevelDesign.SelectElement(Character)\nchoose LevelDesign.typeCharacterDropDown " +
               std::to_string(size - 2) + "\nclick LevelDesign.CreateElement\n" + ClickCell(board, a.idX, a.idY) +
               ClickCell(board, b.idX, b.idY) + "click LevelDesign.CreateElementOnMap\n";
    };
    const std::string fresh = NewBoard("7", "7");
    // The wrong run has size 3 but goes from (2, 1) to (2, 2), one step where three cells need
    // two. In the last case the capybara from (2, 1) to (2, 3) has the stone's cell (2, 2) as its
    // middle.
    const std::vector<Case> cases = {
        {"no board", "click LevelDesign.ClearLevel\n", "no board"},
        {"no capybara", fresh, "no capybaras"},
        {"a run that does not match the size", fresh + place(3, {2, 1}, {2, 2}), "steps"},
        {"a capybara waiting at the anchor", fresh + "click LevelDesign.CreateElement\n", "not placed"},
        {"a key without its lock",
         fresh + place(2, {2, 1}, {2, 2}) + ClickCapybara(board, {2, 1}, {2, 2}) +
             "click LevelDesign.OnValueKeyChanged\n",
         "characterLinked"},
        {"a stone under a capybara",
         fresh + "click LevelDesign.SelectElement(Stone)\nclick LevelDesign.CreateElement\n" + ClickCell(board, 2, 2) +
             "click LevelDesign.CreateElementOnMap\n" + place(3, {2, 1}, {2, 3}),
         "lies under capybara 0"},
    };
    Editor editor;
    // The cases share one store and one export name, so the file check at the end of a case also
    // relies on the earlier cases having written nothing.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const SimRun run = editor.Run(c.script + Export("refused") + "state\n");
        ASSERT_EQ(run.status, 0) << Errors(run);
        const json s = States(run).at(0);
        EXPECT_NE(s["message"].get<std::string>().find("Not exported"), std::string::npos) << s["message"];
        EXPECT_NE(s["message"].get<std::string>().find(c.message), std::string::npos) << s["message"];
        EXPECT_FALSE(std::filesystem::exists(editor.exports() / "refused.json"));
    }
}

TEST(EditorExportTest, AnEditedLevelPassesTheLevelToolAndIsWonInTheGame) {
    // A hard board served as level 26 (data/EditedLevel.json, an earlier level 26, so the edit
    // below does not follow the shipped set): move capybara 0 to the top of column 0, give it a
    // key (colour 2) for capybara 10, lock capybara 10 with the same colour, link the two, lock
    // cell (9, 0), export.
    const BoardShape shape{10, 12, true};
    std::ifstream fixture(std::string(CAPY_TEST_DATA_DIR) + "/EditedLevel.json");
    std::stringstream fixtureText;
    fixtureText << fixture.rdbuf();
    // Stops here if the fixture could not be read; otherwise an empty level 26 would fail much
    // later and for a less obvious reason.
    ASSERT_FALSE(fixtureText.str().empty());
    std::string script = Load("26");
    // Clicking the body picks the existing capybara, the next two clicks give its new start and
    // end, and placing then moves it. No create press is used, so the count stays the same.
    script += ClickCapybara(shape, {6, 6}, {6, 7}) + ClickCell(shape, 0, 10) + ClickCell(shape, 0, 11) +
              "click LevelDesign.CreateElementOnMap\n";
    // The capybara is picked again at its new cells, since the key toggle and the colour field act
    // on the current one.
    script += ClickCapybara(shape, {0, 10}, {0, 11}) + "click LevelDesign.OnValueKeyChanged\n"
                                                       "type LevelDesign.idLinkedCharacter 2\n";
    script += ClickCapybara(shape, {4, 0}, {4, 1}) + "click LevelDesign.OnValueLockedChanged\n"
                                                     "type LevelDesign.idLinkedCharacter 2\n";
    // Capybara 10 must still be current from the lines above: link mode ties the current capybara
    // to the next one clicked, here capybara 0, and sets the link on both.
    script += "click LevelDesign.SelectCharacterLinked\n" + ClickCapybara(shape, {0, 10}, {0, 11});
    script += "click LevelDesign.SelectElement(CellLocked)\n" + ClickCell(shape, 9, 0) +
              "click LevelDesign.CreateElementOnMap\n";
    script += Export("level26") + "state\nscreenshot " +
              (std::filesystem::temp_directory_path() / "capy-editor-26.png").string() + "\n";
    Editor editor;
    // The overlay must hold the old board before the run starts, because the script's first step
    // loads level 26 from it.
    editor.resources.Write("Levels/26.json", fixtureText.str());
    const SimRun run = editor.Run(script);
    ASSERT_EQ(run.status, 0) << Errors(run);
    const json s = States(run).at(0);
    ASSERT_NE(s["message"].get<std::string>().find("Exported"), std::string::npos) << s["message"];

    const std::filesystem::path file = editor.exports() / "level26.json";
    const json written = ReadJson(file);
    const json& level = written["levelData"];
    const json& moved = level["characterDatas"][0];
    EXPECT_EQ(moved["startCell"], json({{"idX", 0}, {"idY", 10}}));
    EXPECT_EQ(moved["endCell"], json({{"idX", 0}, {"idY", 11}}));
    EXPECT_TRUE(moved["hasKey"]);
    EXPECT_EQ(moved["idLinked"], 2);
    EXPECT_EQ(moved["characterLinked"], 10);
    const json& lockedOne = level["characterDatas"][10];
    EXPECT_TRUE(lockedOne["hasLocked"]);
    EXPECT_EQ(lockedOne["idLinked"], 2);
    EXPECT_EQ(lockedOne["characterLinked"], 0);
    EXPECT_EQ(level["lockedCells"].back(), json({{"idX", 9}, {"idY", 0}}));
    EXPECT_EQ(level["characterDatas"].size(), 15u);

    // The level tool accepts it alone and as level 26 of the whole store.
    int status = -1;
    const std::string solved = Shell(std::string(CAPY_LEVELS_PATH) + " solve " + file.string(), status);
    EXPECT_EQ(status, 0) << solved;
    // A second overlay, apart from the editor's, carries the exported file as level 26 for both
    // the store check and the game.
    ResourceOverlay store;
    std::ifstream in(file);
    std::stringstream text;
    text << in.rdbuf();
    store.Write("Levels/26.json", text.str());
    // The overlay's arguments are written for capy-sim, so the leading `--resources ` is cut off
    // and the rest is handed to the level tool.
    const std::string checked = Shell(
        std::string(CAPY_LEVELS_PATH) + " check " + store.args().substr(std::string("--resources ").size()), status);
    EXPECT_EQ(status, 0) << checked;

    // The game plays it: the shortest solution wins level 26.
    capy::LevelAssetResult asset = capy::ParseLevelAsset(text.str(), "level26.json");
    ASSERT_TRUE(asset.Ok()) << asset.Error();
    const capy::SolverResult solution = capy::SolveLevel(asset.asset->levelData);
    ASSERT_TRUE(solution.solved);
    std::ostringstream game;
    game << "kv set bestLevel int 26\n";
    // These flags are stored ahead of `start`, so the game finds them already set when it opens.
    for (const char* key : {"Freeze", "Shuffle", "Rocket", "KeyAndLock", "LockedCell", "Stone", "LockDirection"})
        game << "kv set Introduce_" << key << " int 1\n";
    // Level 26 is hard: its notice covers the board for 1.5 s after the level opens.
    game << "start\nadvance 6\nclick MainMenu.PressedPlayBtn\nadvance 3\nstate\n"
         << MovesScript(solution) << "advance 4\nstate\n";
    TempStore profile;
    const SimRun played = SimRun::Run(game.str(), profile.args() + " " + store.args() + " --scene game");
    ASSERT_EQ(played.status, 0) << played.raw;
    std::vector<json> states;
    // In the game scene the answers are told apart by their `frame` field. Two are expected: the
    // board as opened and the board after the last move.
    for (const json& line : played.lines)
        if (line.is_object() && line.contains("frame")) states.push_back(line);
    ASSERT_EQ(states.size(), 2u);
    EXPECT_EQ(states[0]["game"]["level"], 26);
    EXPECT_EQ(states[0]["board"]["characters"].size(), 15u);
    EXPECT_EQ(states[1]["board"]["escaped"], 15);
}

// The solver proves the board before it is written. A board it cannot clear is refused with the
// reason and the capybaras that cannot leave; the same board asked again under the same name is
// written with the warning, while another name counts as a new request.
TEST(EditorExportTest, ABoardThatCanNeverBeClearedIsRefusedUntilAskedAgain) {
    auto capybara = [](int sx, int sy, int ex, int ey, bool fixed, bool locked, bool key, int linked) {
        return json{{"id", "Character2"},      {"startCell", {{"idX", sx}, {"idY", sy}}},
                    {"endCell", {{"idX", ex}, {"idY", ey}}}, {"isLockDirection", fixed},
                    {"hasLocked", locked},     {"hasKey", key},
                    {"idLinked", 0},           {"characterLinked", linked}};
    };
    auto level = [](json characters) {
        return json{{"levelData",
                     {{"width", 5},
                      {"height", 5},
                      {"isCenterHighest", true},
                      {"lockedCells", json::array()},
                      {"stoneDatas", json::array()},
                      {"characterDatas", std::move(characters)}}}};
    };
    struct Case {
        std::string name;
        json asset;
    };
    // In the first case the heads meet on (2, 1) and (2, 2) and neither capybara may turn. In the
    // second, capybara 0 faces (2, 2), where capybara 1 stays locked until the key gets out, and
    // the key is with capybara 0.
    const std::vector<Case> cases = {
        {"fixed nose to nose", level({capybara(2, 0, 2, 1, true, false, false, 0),
                                      capybara(2, 3, 2, 2, true, false, false, 0)})},
        {"a fixed key carrier behind its own lock", level({capybara(2, 0, 2, 1, true, false, true, 1),
                                                           capybara(2, 2, 2, 3, false, true, false, 0)})},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A new editor for each case gives an empty export folder and no earlier request that
        // could count as the first press.
        Editor editor;
        editor.resources.WriteJson("Levels/knot.json", c.asset);
        // `knot` is asked once and `other` twice. The second request is refused although the board
        // was already refused as `knot`, and the third repeats both board and name, so it is
        // written.
        const SimRun run = editor.Run(Load("knot") + Export("knot") + "state\n" + Export("other") + "state\n" +
                                      Export("other") + "state\n");
        ASSERT_EQ(run.status, 0) << Errors(run);
        const auto s = States(run);
        ASSERT_EQ(s.size(), 3u);
        for (int i : {0, 1}) {
            const std::string said = s[i]["message"];
            // Searching backwards from position 0 can match at the very start alone, so this tests
            // how the message begins.
            EXPECT_EQ(said.rfind("Not exported: it is not solvable: ", 0), 0u) << said;
            EXPECT_NE(said.find("capybaras 0 and 1 can never leave"), std::string::npos) << said;
            EXPECT_NE(said.find("Press Export again"), std::string::npos) << said;
        }
        EXPECT_FALSE(std::filesystem::exists(editor.exports() / "knot.json"));
        const std::string written = s[2]["message"];
        EXPECT_EQ(written.rfind("Exported ", 0), 0u) << written;
        EXPECT_NE(written.find("can never leave"), std::string::npos) << written;
        // The warning stays in the message: the written asset equals the one loaded.
        EXPECT_EQ(ReadJson(editor.exports() / "other.json"), c.asset);
    }
}
