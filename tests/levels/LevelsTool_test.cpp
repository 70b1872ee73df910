/*
 * Runs the levels tool with its solve, check, report and replay commands and judges it from
 * outside, by exit code and by pieces of its output. Tests that need altered input first get a
 * folder from TempDir, fill it with shipped levels or test boards, run a command on it and then
 * delete it. The exit codes expected here follow one scheme: 0 for success, 1 when a level,
 * position or replay fails, and 2 when the command line itself is not accepted.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <unistd.h>

#include <nlohmann/json.hpp>

#include "ToolRun.h"

namespace {

using capy::test::ToolRun;

ToolRun RunTool(const std::string& arguments) { return capy::test::RunTool(CAPY_LEVELS_PATH, arguments); }

// The process id keeps test processes that run at the same time out of each other's folders. A
// folder left behind under the same id is removed first, so old files cannot count as levels. The
// caller deletes the folder at its end; an ASSERT that fails before that leaves it on disk.
std::filesystem::path TempDir(const std::string& name) {
    const std::filesystem::path dir =
        std::filesystem::temp_directory_path() / ("capy-levels-" + name + "-" + std::to_string(::getpid()));
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir / "Levels");
    return dir;
}

TEST(LevelsTool, SolvesOneFile) {
    const ToolRun run = RunTool("solve " + std::string(CAPY_TEST_DATA_DIR) + "/repositioning_turn.json");
    EXPECT_EQ(run.exitCode, 0) << run.output;
    // The text stops before the closing bracket, so the tool may print more inside it without
    // failing this test.
    EXPECT_NE(run.output.find("OK, 5 moves (1 repositioning turns"), std::string::npos) << run.output;
}

TEST(LevelsTool, ReportsEveryBrokenLevelAndFails) {
    const std::filesystem::path dir = TempDir("check");
    const std::filesystem::path shipped = std::filesystem::path(CAPY_RESOURCES_DIR);
    for (int level = 1; level <= 40; ++level) {
        if (level == 12) continue; // missing
        const std::string name = "Levels/" + std::to_string(level) + ".json";
        std::filesystem::copy_file(shipped / name, dir / name);
    }
    // Opening the stream empties the copied level 3 before the new text goes in. The stream is a
    // temporary, so it is closed and written out at the end of this statement, before the tool
    // reads the file.
    std::ofstream(dir / "Levels/3.json") << R"({"levelData": {"width": 5}})";
    std::filesystem::copy_file(shipped / "LevelInfoTable.json", dir / "LevelInfoTable.json");

    const ToolRun run = RunTool("check " + dir.string());
    EXPECT_EQ(run.exitCode, 1) << run.output;
    EXPECT_NE(run.output.find("Levels/1.json: OK"), std::string::npos) << run.output;
    EXPECT_NE(run.output.find("Levels/3.json: levelData.height: missing field"), std::string::npos) << run.output;
    EXPECT_NE(run.output.find("Levels/3.json: levelData.characterDatas: missing field"), std::string::npos)
        << run.output;
    EXPECT_NE(run.output.find("Levels/12.json: missing"), std::string::npos) << run.output;
    // One level is missing and one is broken: 40 - 2 = 38.
    EXPECT_NE(run.output.find("38 of 40 levels OK, level info table OK"), std::string::npos) << run.output;
    std::filesystem::remove_all(dir);
}

// The key carrier of a board (once level 7) turned to 150°, where the game once let it pass
// through its neighbour and could not turn it back: solved from there, and replays checked.
TEST(LevelsTool, SolvesFromAPositionAndChecksReplays) {
    const std::filesystem::path dir = TempDir("position");
    const std::string level7 = std::string(CAPY_TEST_DATA_DIR) + "/key_carrier_trap.json";
    std::ifstream in(level7);
    std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // The last brace closes the outermost object. Cutting the text there lets a "position" member
    // be appended, and the second brace at the end of the added text closes the object again.
    const size_t close = text.rfind('}');
    std::ofstream(dir / "turned.json") << text.substr(0, close)
                                       << R"(, "position": {"facings": [90, 150, 30, 270, 330, 90]}})";
    const ToolRun solved = RunTool("solve " + (dir / "turned.json").string());
    EXPECT_EQ(solved.exitCode, 0) << solved.output;
    EXPECT_NE(solved.output.find("OK from the position, 6 moves"), std::string::npos) << solved.output;
    EXPECT_NE(solved.output.find("next: tap 2"), std::string::npos) << solved.output;
    // This list has two facings where the accepted one has six, and 100 is not one of the six
    // directions, which run from 30 to 330 in steps of 60.
    std::ofstream(dir / "wrong.json") << text.substr(0, close) << R"(, "position": {"facings": [90, 100]}})";
    EXPECT_EQ(RunTool("solve " + (dir / "wrong.json").string()).exitCode, 1);

    struct Case {
        const char* moves;
        int exitCode;
        const char* says;
    };
    // Each replay starts from the unturned board, so the second case turns the carrier away and
    // back and then wins with the same six taps as the first. The fifth asks for that return
    // without the turn away and is refused. In the fourth, two of six capybaras leave and 4 stay.
    const Case cases[] = {
        {"tap 2\ntap 1\ntap 0\ntap 5\ntap 4\ntap 3\n", 0, "OK, wins"},
        {"# the carrier away and back\nturn 1 150\nturn 1 90 cw\ntap 2\ntap 1\ntap 0\ntap 5\ntap 4\ntap 3\n", 0,
         "OK, wins"},
        {"tap 0\n", 1, "move 1 (tap 0): capybara 0 is locked"},
        {"tap 2\ntap 1\n", 1, "4 capybaras stay"},
        {"turn 1 90 cw\n", 1, "cannot be turned clockwise to 90°"},
        {"spin 1\n", 1, "line 1:"},
    };
    for (const Case& c : cases) {
        std::ofstream(dir / "moves.txt") << c.moves;
        const ToolRun run = RunTool("replay " + level7 + " " + (dir / "moves.txt").string());
        EXPECT_EQ(run.exitCode, c.exitCode) << c.moves << run.output;
        EXPECT_NE(run.output.find(c.says), std::string::npos) << c.moves << run.output;
    }
    std::filesystem::remove_all(dir);
}

TEST(LevelsTool, ReportsEachLevelsMeasures) {
    const std::filesystem::path dir = TempDir("report");
    std::filesystem::copy_file(std::filesystem::path(CAPY_RESOURCES_DIR) / "Levels/1.json", dir / "Levels/1.json");
    std::filesystem::copy_file(std::filesystem::path(CAPY_TEST_DATA_DIR) / "key_carrier_trap.json", dir / "Levels/7.json");
    const ToolRun run = RunTool("report --json " + dir.string());
    EXPECT_EQ(run.exitCode, 1) << "the other 38 levels are missing";
    const size_t open = run.output.find('[');
    ASSERT_NE(open, std::string::npos) << run.output;
    // Parsing starts at the first bracket, so text printed before it does no harm, but text after
    // the array would. With exceptions off, bad JSON gives a discarded value that is no array, and
    // the next check shows the output.
    const nlohmann::json rows = nlohmann::json::parse(run.output.substr(open), nullptr, false);
    ASSERT_TRUE(rows.is_array()) << run.output;
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(rows[1]["level"], 7);
    EXPECT_EQ(rows[1]["moves"], 6);
    EXPECT_EQ(rows[1]["complete"], true);
    EXPECT_EQ(rows[1]["deadEndShare"], 0.0);
    // The six-move solution alone passes through seven boards, counting the start and the empty
    // one.
    EXPECT_GT(rows[1]["positions"].get<int>(), 6);
    std::filesystem::remove_all(dir);
}

TEST(LevelsTool, RefusesUnknownCommands) {
    EXPECT_EQ(RunTool("").exitCode, 2);
    EXPECT_EQ(RunTool("solve").exitCode, 2);
    EXPECT_EQ(RunTool("fix everything").exitCode, 2);
    // This command is well formed and fails only on its file, hence 1 and not 2.
    EXPECT_EQ(RunTool("solve /no/such/file.json").exitCode, 1);
}

} // namespace
