#pragma once
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "board/LevelData.h"

namespace capy {

/// One player gesture of a solution.
struct SolverMove {
    enum class eKind { Tap, Turn };
    eKind kind = eKind::Tap;
    int character = 0; ///< index in `characterDatas`
    int direction = 0; ///< Turn: the new facing, 0..5 for 30°, 90°, .., 330°
    bool runs = false; ///< Turn: the new way is free, so letting go sends the capybara off
    int side = 1;      ///< Turn: +1 counter-clockwise, -1 clockwise (the way the sweep is clear)
};

struct SolverOptions {
    size_t maxStates = 1'000'000; ///< board states kept before the search gives up
};

/// Outcome of a search. A solution is shortest in gestures: every capybara leaves with one tap or
/// one turn that ends on a free way, plus `turns` turns that only reposition.
struct SolverResult {
    bool solved = false;
    bool gaveUp = false;           ///< the state limit was reached without a proof either way
    std::vector<SolverMove> moves; ///< the solution's gestures in play order
    int turns = 0;                 ///< repositioning turns in the solution
    int freeAtStart = 0;           ///< capybaras that a tap sends off on the untouched board
    int leavableAtStart = 0;       ///< capybaras that a tap or a turn sends off on the untouched board
    size_t statesVisited = 0;
    std::string problem; ///< why there is no solution, when not solved
};

/// Searches the board's states (escapes, unlocks by keys, turns) for a shortest solution.
/// A record that fails `ValidateLevelData`, or has more than 42 capybaras, is reported unsolved.
SolverResult SolveLevel(const LevelData& level, const SolverOptions& options = {});

/// "tap 3", "turn 1 to 90°" or "turn 1 to 90° (runs)".
std::string DescribeMove(const SolverMove& move);

/// The moves joined by ", ".
std::string DescribeSolution(const std::vector<SolverMove>& moves);

/// Result of checking one level asset: its problems, or its solution.
struct LevelCheckEntry {
    std::string fileName;
    std::vector<std::string> errors; ///< invariant breaks, or the reason it is not solvable
    std::optional<SolverResult> solution;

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

/// Validates the level text and proves it solvable. `fileName` prefixes the messages.
LevelCheckEntry CheckLevelText(std::string_view jsonText, const std::string& fileName,
                               const SolverOptions& options = {});

/// Checks "Levels/1.json" .. "Levels/40.json" and "LevelInfoTable.json" under `resourcesDir`;
/// a missing file is an error of its own.
LevelCheckReport CheckResourceFolder(const std::string& resourcesDir, const SolverOptions& options = {});

/// Resource-relative name of the level info table asset.
inline constexpr const char* LEVEL_INFO_TABLE_FILE = "LevelInfoTable.json";

} // namespace capy
