// capy-levels: validates the level assets and the level info table and proves each level solvable.
#include <cstdio>
#include <string>

#include "board/LevelLoader.h"
#include "board/LevelSolver.h"
#include "engine/ResourcePaths.h"

namespace {

constexpr int EXIT_BROKEN = 1;
constexpr int EXIT_USAGE = 2;

void PrintEntry(const capy::LevelCheckEntry& entry) {
    if (!entry.Ok()) {
        for (const std::string& error : entry.errors) std::printf("%s\n", error.c_str());
        return;
    }
    const capy::SolverResult& solution = *entry.solution;
    std::printf("%s: OK, %zu moves (%d repositioning turns, %d free at start, %zu states): %s\n",
                entry.fileName.c_str(), solution.moves.size(), solution.turns, solution.freeAtStart,
                solution.statesVisited, capy::DescribeSolution(solution.moves).c_str());
}

int Check(const std::string& dir) {
    if (!capy::IsFolder(dir)) {
        std::printf("%s: no such folder\n", dir.c_str());
        return EXIT_BROKEN;
    }
    const capy::LevelCheckReport report = capy::CheckResourceFolder(dir);
    for (const capy::LevelCheckEntry& entry : report.levels) PrintEntry(entry);
    if (report.tableErrors.empty()) {
        std::printf("%s: OK\n", capy::LEVEL_INFO_TABLE_FILE);
    } else {
        for (const std::string& error : report.tableErrors) std::printf("%s\n", error.c_str());
    }
    int failed = 0;
    for (const capy::LevelCheckEntry& entry : report.levels) failed += entry.Ok() ? 0 : 1;
    std::printf("%d of %zu levels OK, level info table %s\n", static_cast<int>(report.levels.size()) - failed,
                report.levels.size(), report.tableErrors.empty() ? "OK" : "broken");
    return report.Ok() ? 0 : EXIT_BROKEN;
}

int Solve(const std::string& path) {
    if (capy::IsFolder(path)) {
        std::printf("%s: is a folder, not a level file\n", path.c_str());
        return EXIT_BROKEN;
    }
    const std::optional<std::string> text = capy::ReadTextFile(path);
    if (!text) {
        std::printf("%s: cannot be read\n", path.c_str());
        return EXIT_BROKEN;
    }
    const capy::LevelCheckEntry entry = capy::CheckLevelText(*text, path);
    PrintEntry(entry);
    return entry.Ok() ? 0 : EXIT_BROKEN;
}

int Usage() {
    std::fprintf(stderr,
                 "usage: capy-levels check [DIR]   check Levels/1..40.json and %s under DIR (default: %s)\n"
                 "       capy-levels solve FILE    check one level asset and print its shortest solution\n",
                 capy::LEVEL_INFO_TABLE_FILE, capy::ResourcePaths::DefaultRoots().front().c_str());
    return EXIT_USAGE;
}

} // namespace

int main(int argc, char** argv) {
    if (argc < 2) return Usage();
    const std::string command = argv[1];
    if (command == "check" && argc <= 3)
        return Check(argc == 3 ? std::string(argv[2]) : capy::ResourcePaths::DefaultRoots().front().string());
    if (command == "solve" && argc == 3) return Solve(argv[2]);
    return Usage();
}
