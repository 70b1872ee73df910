// capy-levels: validates the level assets and the level info table, proves each level solvable
// and free of dead ends on the rules the game plays, measures the levels and checks replays.
#include <cstdio>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

#include "app/GuardedMain.h"
#include "board/BoardRules.h"
#include "board/LevelLoader.h"
#include "board/LevelSolver.h"
#include "engine/ResourcePaths.h"

namespace {

// Scripts can tell results apart by status: 0 when everything held, 1 for a broken or unreadable
// level, table or replay, 2 for a command line that was not understood. RunGuarded adds 3
// (EXIT_STOPPED) for a run cut short, so neither value here may become 3.
constexpr int EXIT_BROKEN = 1;
constexpr int EXIT_USAGE = 2;

// Shared by Check and Solve. A failing entry prints its errors and nothing else; `solution` is
// dereferenced without a test of its own, so an entry that is Ok() has to carry one.
void PrintEntry(const capy::LevelCheckEntry& entry) {
    if (!entry.Ok()) {
        for (const std::string& error : entry.errors) std::printf("%s\n", error.c_str());
        return;
    }
    const capy::SolverResult& solution = *entry.solution;
    // Stays empty when the entry holds no walk of the reachable positions, and the line below then
    // leaves that part out.
    std::string reach;
    // Neither text looks at a dead-end count: the "no dead ends" claim rests on Ok() having held
    // above. An incomplete walk gives only a lower bound, hence "more than".
    if (entry.reach && entry.reach->complete)
        reach = ", " + std::to_string(entry.reach->positions) + " reachable positions, no dead ends";
    else if (entry.reach)
        reach = ", more than " + std::to_string(entry.reach->positions) + " reachable positions, no dead ends: " +
                std::to_string(entry.reach->turnStates) + " after free leaves all winnable, every turn reversible";
    std::printf("%s: OK, %zu moves (%d repositioning turns, %d free at start, %zu states%s): %s\n",
                entry.fileName.c_str(), solution.moves.size(), solution.turns, solution.freeAtStart,
                solution.statesVisited, reach.c_str(), capy::DescribeSolution(solution.moves).c_str());
}

// Goes through all levels even after one fails, so a single run shows every fault; the status is
// settled at the end from the whole report.
int Check(const std::string& dir) {
    if (!capy::IsFolder(dir)) {
        std::printf("%s: no such folder\n", dir.c_str());
        return EXIT_BROKEN;
    }
    const capy::LevelCheckReport report = capy::CheckResourceFolder(dir);
    size_t largest = 0;
    std::string largestName;
    for (const capy::LevelCheckEntry& entry : report.levels) {
        PrintEntry(entry);
        // Only finished walks compete, because the count of a walk that stopped at its limit says
        // nothing about the real size. On a tie the earlier level keeps the place.
        if (entry.reach && entry.reach->complete && entry.reach->positions > largest) {
            largest = entry.reach->positions;
            largestName = entry.fileName;
        }
    }
    if (report.tableErrors.empty()) {
        std::printf("%s: OK\n", capy::LEVEL_INFO_TABLE_FILE);
    } else {
        for (const std::string& error : report.tableErrors) std::printf("%s\n", error.c_str());
    }
    int failed = 0;
    for (const capy::LevelCheckEntry& entry : report.levels) failed += entry.Ok() ? 0 : 1;
    std::string beyond;
    for (const capy::LevelCheckEntry& entry : report.levels)
        if (entry.reach && !entry.reach->complete) beyond += (beyond.empty() ? "" : ", ") + entry.fileName;
    if (!largestName.empty())
        std::printf("largest reachable state count walked: %zu (%s)%s%s\n", largest, largestName.c_str(),
                    beyond.empty() ? "" : "; proven by reversal beyond the walk's limit: ", beyond.c_str());
    // The size is cast before the subtraction so that the result is a signed int, as %d expects:
    // 40 levels with 2 failed print "38 of 40".
    std::printf("%d of %zu levels OK, level info table %s\n", static_cast<int>(report.levels.size()) - failed,
                report.levels.size(), report.tableErrors.empty() ? "OK" : "broken");
    return report.Ok() ? 0 : EXIT_BROKEN;
}

// Prints the reason itself, so a caller that gets nothing back only has to return its status.
std::optional<std::string> ReadFile(const std::string& path, const char* what) {
    // Tested before reading so that a folder gets its own message instead of the general "cannot
    // be read".
    if (capy::IsFolder(path)) {
        std::printf("%s: is a folder, not a %s\n", path.c_str(), what);
        return std::nullopt;
    }
    std::optional<std::string> text = capy::ReadTextFile(path);
    if (!text) std::printf("%s: cannot be read\n", path.c_str());
    return text;
}

// A level asset may carry "position": {"facings": [degrees, or null once escaped], "locked":
// [bools]} to be solved from there instead of from its start.
std::optional<capy::BoardPosition> ReadPosition(const std::string& text, const capy::BoardRules& rules,
                                                const std::string& path, bool* present) {
    *present = false;
    // With exceptions turned off, malformed text comes back as a discarded value, which the next
    // line treats like a file without a position.
    const nlohmann::json root = nlohmann::json::parse(text, nullptr, false);
    // An empty result has two meanings, told apart by `present`: false means there is no position
    // to read, true means there is one but it was refused and the reason is already printed.
    if (root.is_discarded() || !root.is_object() || !root.contains("position")) return std::nullopt;
    *present = true;
    // operator[] on a const json object must not be given a missing key, so each lookup in this
    // function follows a contains() test.
    const nlohmann::json& given = root["position"];
    auto fail = [&](const std::string& why) -> std::optional<capy::BoardPosition> {
        std::printf("%s: position: %s\n", path.c_str(), why.c_str());
        return std::nullopt;
    };
    if (!given.is_object() || !given.contains("facings") || !given["facings"].is_array())
        return fail("needs \"facings\": one angle (or null once escaped) a capybara");
    // Starting from the level's own opening position gives both arrays the right length and
    // supplies the locks the file does not mention.
    capy::BoardPosition position = rules.Initial();
    const nlohmann::json& facings = given["facings"];
    // The loop below writes position.facings by the file's index, so a longer list would run past
    // the end.
    if (facings.size() != position.facings.size())
        return fail("names " + std::to_string(facings.size()) + " capybaras, the level has " +
                    std::to_string(position.facings.size()));
    for (size_t i = 0; i < facings.size(); ++i) {
        if (facings[i].is_null()) {
            position.facings[i] = capy::ESCAPED_FACING;
            continue;
        }
        // The type is checked before get<int>(), so 90 is looked up as an angle, while 90.5 or
        // "90" ends in the message below rather than being converted.
        const std::optional<int> facing =
            facings[i].is_number_integer() ? capy::DirectionOfAngle(facings[i].get<int>()) : std::nullopt;
        if (!facing) return fail("facings[" + std::to_string(i) + "]: not a grid facing (30, 90, .., 330)");
        position.facings[i] = static_cast<uint8_t>(*facing);
    }
    // Locks follow the keys gone, unless the file says otherwise.
    for (int i = 0; i < rules.Count(); ++i)
        if (position.IsEscaped(i) && rules.Opens(i) >= 0) position.locked[static_cast<size_t>(rules.Opens(i))] = false;
    // Has to follow the derivation above, since a given list overrides it entry by entry: if an
    // escaped capybara opened number 5 but the file has locked[5] true, number 5 stays locked.
    if (given.contains("locked")) {
        const nlohmann::json& locked = given["locked"];
        if (!locked.is_array() || locked.size() != position.locked.size())
            return fail("\"locked\" needs one true or false a capybara");
        for (size_t i = 0; i < locked.size(); ++i) {
            // get<bool>() throws on any other type; checking first names the faulty entry instead
            // of ending the program through RunGuarded.
            if (!locked[i].is_boolean()) return fail("locked[" + std::to_string(i) + "]: not true or false");
            position.locked[i] = locked[i].get<bool>();
        }
    }
    return position;
}

int Solve(const std::string& path) {
    const std::optional<std::string> text = ReadFile(path, "level file");
    if (!text) return EXIT_BROKEN;
    const capy::LevelAssetResult parsed = capy::ParseLevelAsset(*text, path);
    if (!parsed.Ok()) {
        for (const std::string& error : parsed.errors) std::printf("%s\n", error.c_str());
        return EXIT_BROKEN;
    }
    // Refers into `parsed`, which must therefore live as long as `level` is used.
    const capy::LevelData& level = parsed.asset->levelData;
    bool hasPosition = false;
    const std::optional<capy::BoardPosition> position = ReadPosition(*text, capy::BoardRules(level), path, &hasPosition);
    if (hasPosition && !position) return EXIT_BROKEN;
    // Without a position the level gets the same check and output line as under the check command;
    // with one, only a solution from that position is sought.
    if (!hasPosition) {
        const capy::LevelCheckEntry entry = capy::CheckLevelText(*text, path);
        PrintEntry(entry);
        return entry.Ok() ? 0 : EXIT_BROKEN;
    }
    const capy::SolverResult result = capy::SolvePosition(level, *position);
    if (!result.solved) {
        std::printf("%s: not solvable from the position: %s\n", path.c_str(), result.problem.c_str());
        return EXIT_BROKEN;
    }
    std::printf("%s: OK from the position, %zu moves (%d repositioning turns): %s\n", path.c_str(),
                result.moves.size(), result.turns, capy::DescribeSolution(result.moves).c_str());
    // A position that is already won is solved in zero moves, and front() on an empty vector is
    // undefined.
    if (!result.moves.empty()) std::printf("next: %s\n", capy::FormatMove(result.moves.front()).c_str());
    return 0;
}

// Plays the moves one after another on the same BoardRules, each judged against the position the
// previous ones left, and stops at the first illegal one.
int Replay(const std::string& levelPath, const std::string& replayPath) {
    const std::optional<std::string> levelText = ReadFile(levelPath, "level file");
    const std::optional<std::string> replayText = ReadFile(replayPath, "replay file");
    // Tested only after both reads, so two unreadable files are both reported in one run.
    if (!levelText || !replayText) return EXIT_BROKEN;
    const capy::LevelAssetResult parsed = capy::ParseLevelAsset(*levelText, levelPath);
    if (!parsed.Ok()) {
        for (const std::string& error : parsed.errors) std::printf("%s\n", error.c_str());
        return EXIT_BROKEN;
    }
    std::string error;
    const std::optional<std::vector<capy::Move>> moves = capy::ParseReplay(*replayText, &error);
    if (!moves) {
        std::printf("%s: %s\n", replayPath.c_str(), error.c_str());
        return EXIT_BROKEN;
    }
    const capy::BoardRules rules(parsed.asset->levelData);
    capy::BoardPosition position = rules.Initial();
    for (size_t k = 0; k < moves->size(); ++k) {
        // A copy, because its fields may be filled in below while the message on failure shows the
        // move as the file gave it.
        capy::Move move = (*moves)[k];
        // For a move that is not a turn, the facing and whether it runs depend on the board at
        // that moment, so they are taken from `position`. The range and escape tests protect those
        // lookups; a move that fails them goes unchanged to IsLegal to be judged.
        if (!move.IsTurn() && move.character >= 0 && move.character < rules.Count() && !position.IsEscaped(move.character)) {
            move.facing = position.Facing(move.character);
            move.runs = rules.CanRun(position, move.character);
        }
        std::string why;
        if (!rules.IsLegal(position, move, &why)) {
            // Moves are counted from 1 for the reader: index 0 is reported as "move 1".
            std::printf("%s: move %zu (%s): %s\n", replayPath.c_str(), k + 1, capy::FormatMove((*moves)[k]).c_str(),
                        why.c_str());
            return EXIT_BROKEN;
        }
        position = rules.Apply(position, move);
    }
    // Legal moves alone are not enough: a replay that ends early, or an empty one on a board with
    // capybaras, is caught here.
    if (!capy::BoardRules::IsWon(position)) {
        std::printf("%s: every move is legal, but %d capybaras stay on the board\n", replayPath.c_str(), position.Left());
        return EXIT_BROKEN;
    }
    std::printf("%s: OK, wins %s in %zu moves\n", replayPath.c_str(), levelPath.c_str(), moves->size());
    return 0;
}

// Measures each level by number and writes a table row as it goes, or with `json` collects the
// rows and prints them together at the end.
int Report(const std::string& dir, bool json) {
    if (!capy::IsFolder(dir)) {
        std::printf("%s: no such folder\n", dir.c_str());
        return EXIT_BROKEN;
    }
    nlohmann::json rows = nlohmann::json::array();
    if (!json)
        std::printf("%-6s %5s %6s %6s %9s %5s %6s %10s %9s %10s\n", "level", "capys", "moves", "turns", "decisions",
                    "free", "empty", "positions", "dead-ends", "random-win");
    bool ok = true;
    // Counting through the numbers, rather than listing the folder, is what makes an absent level
    // file show up as missing.
    for (int level = 1; level <= capy::LEVEL_HAND_MADE_COUNT; ++level) {
        const std::string name = "Levels/" + std::to_string(level) + ".json";
        const std::optional<std::string> text = capy::ReadTextFile(dir + "/" + name);
        // A missing file is turned into a result with no asset and one error, so it takes the same
        // path as a file that fails to parse.
        const capy::LevelAssetResult parsed =
            text ? capy::ParseLevelAsset(*text, name) : capy::LevelAssetResult{{}, {name + ": missing"}};
        if (!parsed.Ok()) {
            ok = false;
            // Under --json the error is not printed, so that stdout holds nothing but the JSON;
            // the level has no row and the exit status reports the failure.
            if (!json) std::printf("%s\n", parsed.Error().c_str());
            continue;
        }
        const capy::LevelMeasures m = capy::MeasureLevel(parsed.asset->levelData, static_cast<unsigned>(level));
        // Past the walk's limit the share is proven 0 by reversal, or unknown (-1).
        double deadShare = m.reach.provenByReversal ? 0.0 : -1.0;
        // A finished walk replaces the value above with the measured share: 30 dead ends among
        // 1200 positions give 0.025. The test for positions above zero avoids dividing by zero.
        if (m.reach.complete && m.reach.positions > 0)
            deadShare = static_cast<double>(m.reach.deadEnds) / static_cast<double>(m.reach.positions);
        // An unsolved level still gets its row but fails the run, and a later good level cannot
        // clear an earlier failure.
        ok = ok && m.solution.solved;
        if (json) {
            // The JSON library makes an object of a braced list when every element is a pair
            // starting with a string; one element of another shape would turn the whole row into
            // an array.
            rows.push_back({{"level", level},
                            {"capybaras", parsed.asset->levelData.characterDatas.size()},
                            {"solved", m.solution.solved},
                            {"moves", m.solution.moves.size()},
                            {"turns", m.solution.turns},
                            {"decisionPoints", m.decisionPoints},
                            {"freeAtStart", m.solution.freeAtStart},
                            {"emptyShare", m.emptyShare},
                            {"positions", m.reach.positions},
                            {"complete", m.reach.complete},
                            {"deadEndShare", deadShare},
                            {"randomWins", m.randomWins}});
        } else {
            // The mark after the position count is "+" when the walk stopped at its limit, so the
            // number is a lower bound. Otherwise a space fills the place, keeping nine digits plus
            // one mark under the ten-wide heading.
            std::printf("%-6d %5zu %6zu %6d %9d %5d %6.2f %9zu%s %9.3f %10.2f\n", level,
                        parsed.asset->levelData.characterDatas.size(), m.solution.moves.size(), m.solution.turns,
                        m.decisionPoints, m.solution.freeAtStart, m.emptyShare, m.reach.positions,
                        m.reach.complete ? " " : "+", deadShare, m.randomWins);
        }
    }
    // Printed even if no level could be read, in which case the output is an empty array.
    if (json) std::printf("%s\n", rows.dump(1).c_str());
    return ok ? 0 : EXIT_BROKEN;
}

// Writes to stderr, away from report output on stdout, and returns the status so that callers can
// end with `return Usage()`. The range 1..40 is typed into the text, while Report counts to
// LEVEL_HAND_MADE_COUNT; a change there has to be carried over by hand.
int Usage() {
    std::fprintf(stderr,
                 "usage: capy-levels check [DIR]          check Levels/1..40.json and %s under DIR (default: %s):\n"
                 "                                        invariants, a shortest solution, no reachable dead end\n"
                 "       capy-levels solve FILE           a level asset's shortest solution; from its \"position\"\n"
                 "                                        ({\"facings\": [deg or null], \"locked\": [..]}) when it has one\n"
                 "       capy-levels replay LEVEL MOVES   checks a replay (one move a line) against a level\n"
                 "       capy-levels report [--json] [DIR]  per level: capybaras, moves, turns, decision points,\n"
                 "                                        free at start, empty cells, positions, dead-end share,\n"
                 "                                        random players' wins\n",
                 capy::LEVEL_INFO_TABLE_FILE, capy::ResourcePaths::DefaultRoots().front().c_str());
    return EXIT_USAGE;
}

// Each command is matched together with its number of arguments, so a known command with too few
// or too many words falls through to the usage text, as `solve` without a file does.
int Main(int argc, char** argv) {
    if (argc < 2) return Usage();
    const std::string command = argv[1];
    if (command == "check" && argc <= 3)
        return Check(argc == 3 ? std::string(argv[2]) : capy::ResourcePaths::DefaultRoots().front().string());
    if (command == "solve" && argc == 3) return Solve(argv[2]);
    if (command == "replay" && argc == 4) return Replay(argv[2], argv[3]);
    if (command == "report") {
        bool json = false;
        std::optional<std::string> dir;
        // The flag and the folder may come in either order. The first word not starting with "--"
        // is the folder; a second such word or an unknown flag leads to the usage text.
        for (int k = 2; k < argc; ++k) {
            const std::string arg = argv[k];
            if (arg == "--json") json = true;
            else if (!dir && arg.rfind("--", 0) != 0) dir = arg;
            else return Usage();
        }
        return Report(dir ? *dir : capy::ResourcePaths::DefaultRoots().front().string(), json);
    }
    return Usage();
}

} // namespace

// Exceptions that escape Main, such as memory running out in a large walk, end in one line on
// stderr and status 3, which keeps them apart from a broken level's 1.
int main(int argc, char** argv) { return capy::app::RunGuarded("capy-levels", [&] { return Main(argc, argv); }); }
