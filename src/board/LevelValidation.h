#pragma once
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "board/LevelData.h"
#include "board/LevelInfoTable.h"

namespace capy {

inline constexpr int LEVEL_MAX_BOARD_SIDE = 30; // far above any board the camera is tuned for
inline constexpr int LEVEL_KEY_PAIR_COUNT = 6;  // key and lock pictures in each capybara template
inline constexpr int LEVEL_HAND_MADE_COUNT = 40;
inline constexpr int LEVEL_MAX_COIN = 1000;
/// Messages one refusal lists before it only counts the rest ("and N more faults").
inline constexpr size_t LEVEL_MAX_MESSAGES = 20;

/// Adds `fileName: path: what` to `errors`, or past LEVEL_MAX_MESSAGES only counts it in one
/// closing "and N more faults" line, so a huge broken file cannot flood the output. `dropped`
/// belongs to the caller and starts at 0.
void AddFault(std::vector<std::string>& errors, size_t& dropped, const std::string& fileName, const std::string& path,
              const std::string& what);

/// Number of cells a capybara template covers ("Character2" .. "Character5"), none if unknown.
std::optional<int> CharacterSize(std::string_view id);

/// Checks a stored level: what ValidateForBoard checks, and that each capybara's run is straight
/// and as long as its template, nothing overlaps, lies on a locked cell or under a stone, every
/// key is paired with its lock and there is a capybara at all (else the level is never won).
/// Returns every broken invariant, each naming `fileName` and the field path; empty when sound.
std::vector<std::string> ValidateLevelData(const LevelData& level, const std::string& fileName);

struct ValidLevelResult;

/// A level record that passed ValidateForBoard. Only that check makes one, so the board builds it
/// without checking again.
class ValidLevelData {
public:
    const LevelData& data() const { return level; }

private:
    friend ValidLevelResult ValidateForBoard(LevelData level, const std::string& fileName);
    explicit ValidLevelData(LevelData level) : level(std::move(level)) {}
    LevelData level;
};

/// A record checked for the board: the record when sound, otherwise every problem found.
struct ValidLevelResult {
    std::optional<ValidLevelData> level;
    std::vector<std::string> errors; ///< each names the file and the field path

    bool Ok() const { return level.has_value(); }
    /// All problems, one a line; empty when the record is sound.
    std::string Error() const;
};

/// Checks what the board needs to be built without failing: a board size, every address on the
/// board, a start cell apart from the end cell, and for keys and locks a linked index that names a
/// capybara of the level and a picture index in range. A record with no capybaras passes (its
/// board is never won), and so do odd pairings of keys and locks.
ValidLevelResult ValidateForBoard(LevelData level, const std::string& fileName);

/// Checks the table's rows: count, enumeration values, rewards, each element introduced once.
std::vector<std::string> ValidateLevelInfoTable(const LevelInfoTable& table, const std::string& fileName);

/// Every message, one a line.
std::string JoinLines(const std::vector<std::string>& lines);

} // namespace capy
