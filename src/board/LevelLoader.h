#pragma once
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "board/LevelAsset.h"
#include "board/LevelInfoTable.h"
#include "board/LevelValidation.h"

namespace capy {

/// A level asset read from text: the asset when it is sound, otherwise every problem found.
struct LevelAssetResult {
    std::optional<LevelAsset> asset;
    std::vector<std::string> errors; ///< each names the file and the field path

    /// True when the asset was read and passed every check.
    bool Ok() const { return asset.has_value(); }
    /// All problems, one a line; empty when the asset is sound.
    std::string Error() const;
};

/// The level info table read from text, or every problem found.
struct LevelInfoTableResult {
    std::optional<LevelInfoTable> table;
    std::vector<std::string> errors;

    /// True when the table was read and passed every check.
    bool Ok() const { return table.has_value(); }
    /// All problems, one a line; empty when the table is sound.
    std::string Error() const;
};

/// Parses one level asset and checks it with ValidateLevelData. `fileName` (e.g. "Levels/7.json")
/// prefixes every message. Never throws; malformed JSON is reported with its line and column.
LevelAssetResult ParseLevelAsset(std::string_view jsonText, const std::string& fileName);

/// Reads one level asset's fields without checking the level invariants: `asset` is set when
/// every field was read with its type. For the editor, which shows a broken level so that it
/// can be mended; the game uses ParseLevelAsset.
LevelAssetResult ReadLevelAsset(std::string_view jsonText, const std::string& fileName);

/// Parses the level info table and checks it with ValidateLevelInfoTable.
LevelInfoTableResult ParseLevelInfoTable(std::string_view jsonText, const std::string& fileName);

/// Writes a level asset as JSON text in the stored layout (stable field order, one capybara a line).
std::string LevelAssetToJson(const LevelAsset& asset);

/// The whole content of a text file, or none when it cannot be read or is a folder.
std::optional<std::string> ReadTextFile(const std::string& path);
/// Whether `path` names a folder.
bool IsFolder(const std::string& path);

} // namespace capy
