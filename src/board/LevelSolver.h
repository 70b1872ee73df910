#pragma once
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "board/BoardRules.h"
#include "board/LevelData.h"

namespace capy {

struct SolverOptions {
    size_t maxStates = 1'000'000; ///< board states kept before a search gives up
    /// Positions the walk over everything a player can reach keeps before it stops counting.
    size_t maxPositions = 50'000;
    /// MeasureLevel only: whether to take the dearer measures, the walk over every reachable
    /// position (dead ends) and the random players. Without them it is a cheap look at the
    /// planning: the solution and the decision points.
    bool measureReach = true;
    bool measureRandomPlayers = true;
};

/// Outcome of a search. A solution is shortest in gestures: every capybara leaves with one tap or
/// one turn that ends on a free way, plus `turns` turns that only reposition.
struct SolverResult {
    bool solved = false;
    bool gaveUp = false;     ///< the state limit was reached without a proof either way
    std::vector<Move> moves; ///< the solution's gestures in play order
    int turns = 0;           ///< repositioning turns in the solution
    int freeAtStart = 0;     ///< capybaras that a tap sends off on the untouched board
    int leavableAtStart = 0; ///< capybaras that a tap or a turn sends off on the untouched board
    size_t statesVisited = 0;
    std::string problem; ///< why there is no solution, when not solved

    /// The search ran to its end without a solution: no sequence of gestures wins. A search that
    /// gave up, or a record the search refused to start on, proves nothing.
    bool ProvenUnsolvable() const { return !solved && !gaveUp && statesVisited > 0; }
};

/// Searches the board's states (escapes, unlocks by keys, turns) for a shortest solution, on the
/// rules the game plays (BoardRules). A record that fails `ValidateLevelData` is reported unsolved;
/// any number of capybaras a valid board holds is searched (the state limit bounds the work).
SolverResult SolveLevel(const LevelData& level, const SolverOptions& options = {});

/// The same from a position of that level (as the player left it) instead of its start.
SolverResult SolvePosition(const LevelData& level, const BoardPosition& position, const SolverOptions& options = {});

/// The same on rules already built, as a board in play holds them (pivots moved by a reversal
/// included).
SolverResult SolvePosition(const BoardRules& rules, const BoardPosition& position, const SolverOptions& options = {});

/// Every position a player can reach from the start, walked one gesture at a time.
struct ReachResult {
    bool complete = false;    ///< every reachable position was walked (within maxPositions)
    size_t positions = 0;     ///< reachable positions walked
    size_t deadEnds = 0;      ///< of them, positions from which no sequence wins
    std::string firstDeadEnd; ///< how one dead end is reached, as replay lines joined by ", "
    /// Too many positions to walk them all, but proven otherwise: every turn met can be turned
    /// back and every position after the free leaves can be won. Since escapes only free space,
    /// no reachable position is then a dead end.
    bool provenByReversal = false;
    size_t turnStates = 0; ///< positions after the free leaves that the proof walked
    std::string problem;   ///< why neither proof holds
};

/// Walks every position reachable from the start (taps and turns, in any order) and counts those
/// that can no longer be won; past maxPositions it proves the same by reversal instead. A record
/// that fails `ValidateLevelData` is reported incomplete.
ReachResult ExploreLevel(const LevelData& level, const SolverOptions& options = {});

/// The measures of one level's difficulty.
struct LevelMeasures {
    SolverResult solution;
    ReachResult reach;
    /// Positions on the shortest solution where several repositioning turns are possible and
    /// only some stay on a shortest path.
    int decisionPoints = 0;
    /// Share of random players (taps first, a random turn only when stuck) who win within
    /// RANDOM_PLAYER_GESTURES gestures.
    double randomWins = 0.0;
    /// Share of the board's cells that hold no capybara, stone or lock at the start.
    double emptyShare = 0.0;
};

inline constexpr int RANDOM_PLAYERS = 200;
/// About the 300 s countdown at three seconds a gesture.
inline constexpr int RANDOM_PLAYER_GESTURES = 100;

LevelMeasures MeasureLevel(const LevelData& level, unsigned seed, const SolverOptions& options = {});

/// Share of the board's cells left empty at the start (no capybara, stone or locked cell).
double EmptyShare(const LevelData& level);

/// "tap 3", "turn 1 to 90°" or "turn 1 to 90° clockwise (runs)".
std::string DescribeMove(const Move& move);

/// The moves joined by ", ".
std::string DescribeSolution(const std::vector<Move>& moves);

/// The moves as a replay: one FormatMove line each.
std::string ReplayText(const std::vector<Move>& moves);

/// Result of checking one level asset: its problems, or its solution and its reachable positions.
struct LevelCheckEntry {
    std::string fileName;
    std::vector<std::string> errors; ///< invariant breaks, or the reason it is not solvable
    std::optional<SolverResult> solution;
    std::optional<ReachResult> reach;

    /// True when the level is sound and solvable.
    bool Ok() const { return errors.empty(); }
};

/// Result of checking a resource folder: every hand-made level and the level info table.
struct LevelCheckReport {
    std::vector<LevelCheckEntry> levels;
    std::vector<std::string> tableErrors;

    /// True when every level and the table passed.
    bool Ok() const;
};

/// Validates the level text, proves it solvable and, unless `proveReach` is false, proves that
/// no position a player can reach is a dead end. `fileName` prefixes the messages.
LevelCheckEntry CheckLevelText(std::string_view jsonText, const std::string& fileName,
                               const SolverOptions& options = {}, bool proveReach = true);

/// Checks "Levels/1.json" .. "Levels/40.json" and "LevelInfoTable.json" under `resourcesDir`;
/// a missing file is an error of its own.
LevelCheckReport CheckResourceFolder(const std::string& resourcesDir, const SolverOptions& options = {});

/// Resource-relative name of the level info table asset.
inline constexpr const char* LEVEL_INFO_TABLE_FILE = "LevelInfoTable.json";

} // namespace capy
