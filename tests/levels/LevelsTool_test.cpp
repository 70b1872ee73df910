#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <sys/wait.h>
#include <unistd.h>

namespace {

struct ToolRun {
    int exitCode;
    std::string output;
};

ToolRun RunTool(const std::string& arguments) {
    const std::string command = std::string(CAPY_LEVELS_PATH) + " " + arguments + " 2>&1";
    ToolRun run{-1, ""};
    FILE* pipe = popen(command.c_str(), "r");
    if (pipe == nullptr) return run;
    char buffer[512];
    while (fgets(buffer, sizeof buffer, pipe) != nullptr) run.output += buffer;
    const int status = pclose(pipe);
    run.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return run;
}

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
    std::ofstream(dir / "Levels/3.json") << R"({"levelData": {"width": 5}})";
    std::filesystem::copy_file(shipped / "LevelInfoTable.json", dir / "LevelInfoTable.json");

    const ToolRun run = RunTool("check " + dir.string());
    EXPECT_EQ(run.exitCode, 1) << run.output;
    EXPECT_NE(run.output.find("Levels/1.json: OK"), std::string::npos) << run.output;
    EXPECT_NE(run.output.find("Levels/3.json: levelData.height: missing field"), std::string::npos) << run.output;
    EXPECT_NE(run.output.find("Levels/3.json: levelData.characterDatas: missing field"), std::string::npos)
        << run.output;
    EXPECT_NE(run.output.find("Levels/12.json: missing"), std::string::npos) << run.output;
    EXPECT_NE(run.output.find("38 of 40 levels OK, level info table OK"), std::string::npos) << run.output;
    std::filesystem::remove_all(dir);
}

TEST(LevelsTool, RefusesUnknownCommands) {
    EXPECT_EQ(RunTool("").exitCode, 2);
    EXPECT_EQ(RunTool("solve").exitCode, 2);
    EXPECT_EQ(RunTool("fix everything").exitCode, 2);
    EXPECT_EQ(RunTool("solve /no/such/file.json").exitCode, 1);
}

} // namespace
