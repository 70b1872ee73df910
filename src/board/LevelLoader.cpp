#include "board/LevelLoader.h"

#include <filesystem>
#include <fstream>
#include <limits>
#include <map>
#include <sstream>
#include <utility>

#include <nlohmann/json.hpp>

#include "board/HexGeometry.h"
#include "engine/JsonValue.h"

namespace capy {
namespace {

using Json = nlohmann::json;

std::string Join(const std::vector<std::string>& lines) {
  std::string text;
  for (const std::string& line : lines) {
    if (!text.empty()) text += '\n';
    text += line;
  }
  return text;
}

std::string CellText(CellData cell) {
  return "(" + std::to_string(cell.idX) + ", " + std::to_string(cell.idY) + ")";
}

// A short picture of a JSON value for messages; never walks more of a huge value than it shows.
std::string Shown(const Json& value) { return JsonValue::Brief(value); }

// Reads typed fields and records one message per problem, with the field's path.
class FieldReader {
 public:
  FieldReader(const std::string& fileName, std::vector<std::string>& errors)
      : fileName(fileName), errors(errors) {}

  // One refusal names its first faults and counts the rest, so a huge broken file cannot
  // flood the output.
  void Fail(const std::string& path, const std::string& what) {
    if (errors.size() < LEVEL_MAX_MESSAGES) {
      errors.push_back(fileName + ": " + path + ": " + what);
      return;
    }
    ++dropped;
    const std::string more = fileName + ": and " + std::to_string(dropped) + (dropped == 1 ? " more fault" : " more faults");
    if (dropped == 1) errors.push_back(more);
    else errors.back() = more;
  }

  const Json* Member(const Json& object, const std::string& path, const char* key) {
    const auto it = object.find(key);
    if (it == object.end()) {
      Fail(Path(path, key), "missing field");
      return nullptr;
    }
    return &*it;
  }

  bool Int(const Json& object, const std::string& path, const char* key, int32_t& out) {
    const Json* value = Member(object, path, key);
    if (value == nullptr) return false;
    if (!value->is_number_integer()) {
      Fail(Path(path, key), "expected an integer, found " + TypeText(*value));
      return false;
    }
    // Non-negative literals arrive as unsigned; huge ones must not wrap into a small number.
    const bool tooBig = value->is_number_unsigned() &&
                        value->get<uint64_t>() > static_cast<uint64_t>(std::numeric_limits<int32_t>::max());
    const int64_t wide = tooBig ? 0 : value->get<int64_t>();
    if (tooBig || wide < std::numeric_limits<int32_t>::min() || wide > std::numeric_limits<int32_t>::max()) {
      Fail(Path(path, key), Shown(*value) + " does not fit a 32-bit integer");
      return false;
    }
    out = static_cast<int32_t>(wide);
    return true;
  }

  bool Bool(const Json& object, const std::string& path, const char* key, bool& out) {
    const Json* value = Member(object, path, key);
    if (value == nullptr) return false;
    if (!value->is_boolean()) {
      Fail(Path(path, key), "expected true or false, found " + TypeText(*value));
      return false;
    }
    out = value->get<bool>();
    return true;
  }

  bool String(const Json& object, const std::string& path, const char* key, std::string& out) {
    const Json* value = Member(object, path, key);
    if (value == nullptr) return false;
    if (!value->is_string()) {
      Fail(Path(path, key), "expected a text, found " + TypeText(*value));
      return false;
    }
    out = value->get<std::string>();
    return true;
  }

  const Json* Object(const Json& object, const std::string& path, const char* key) {
    const Json* value = Member(object, path, key);
    if (value == nullptr) return nullptr;
    if (!value->is_object()) {
      Fail(Path(path, key), "expected an object, found " + TypeText(*value));
      return nullptr;
    }
    return value;
  }

  const Json* Array(const Json& object, const std::string& path, const char* key) {
    const Json* value = Member(object, path, key);
    if (value == nullptr) return nullptr;
    if (!value->is_array()) {
      Fail(Path(path, key), "expected an array, found " + TypeText(*value));
      return nullptr;
    }
    return value;
  }

  bool Cell(const Json& object, const std::string& path, const char* key, CellData& out) {
    const Json* value = Object(object, path, key);
    if (value == nullptr) return false;
    const std::string cellPath = Path(path, key);
    const bool x = Int(*value, cellPath, "idX", out.idX);
    const bool y = Int(*value, cellPath, "idY", out.idY);
    return x && y;
  }

  static std::string Path(const std::string& parent, const char* key) {
    return parent.empty() ? std::string(key) : parent + "." + key;
  }

  static std::string Index(const std::string& path, size_t index) {
    return path + "[" + std::to_string(index) + "]";
  }

 private:
  static std::string TypeText(const Json& value) {
    if (value.is_number()) return "the number " + Shown(value);
    if (value.is_null()) return "null";
    return std::string(value.type_name()) + " " + Shown(value);
  }

  const std::string& fileName;
  std::vector<std::string>& errors;
  size_t dropped = 0;
};

// Parses the text; on malformed JSON records the error with its position and returns none.
std::optional<Json> ParseJson(std::string_view jsonText, const std::string& fileName,
                              std::vector<std::string>& errors) {
  std::string error;
  std::optional<Json> root = JsonValue::Parse(fileName, jsonText, error, false);
  if (!root) errors.push_back(error);
  return root;
}

void ReadCharacter(FieldReader& reader, const Json& entry, const std::string& path, CharacterData& out) {
  reader.String(entry, path, "id", out.id);
  reader.Cell(entry, path, "startCell", out.startCell);
  reader.Cell(entry, path, "endCell", out.endCell);
  reader.Bool(entry, path, "isLockDirection", out.isLockDirection);
  reader.Bool(entry, path, "hasLocked", out.hasLocked);
  reader.Bool(entry, path, "hasKey", out.hasKey);
  reader.Int(entry, path, "idLinked", out.idLinked);
  reader.Int(entry, path, "characterLinked", out.characterLinked);
}

template <typename Entry, typename ReadEntry>
void ReadArray(FieldReader& reader, const Json& object, const std::string& path, const char* key,
               std::vector<Entry>& out, ReadEntry readEntry) {
  const Json* array = reader.Array(object, path, key);
  if (array == nullptr) return;
  const std::string arrayPath = FieldReader::Path(path, key);
  for (size_t i = 0; i < array->size(); ++i) {
    const Json& entry = (*array)[i];
    const std::string entryPath = FieldReader::Index(arrayPath, i);
    Entry value;
    if (!entry.is_object()) {
      reader.Fail(entryPath, "expected an object, found " + Shown(entry));
    } else {
      readEntry(entry, entryPath, value);
    }
    out.push_back(std::move(value));
  }
}

// --- invariants of a level record ---

class LevelChecker {
 public:
  LevelChecker(const LevelData& level, const std::string& fileName, std::vector<std::string>& errors)
      : level(level), shape{level.width, level.height, level.isCenterHighest}, reader(fileName, errors) {}

  void Run() {
    if (!CheckShape()) return;
    for (size_t i = 0; i < level.lockedCells.size(); ++i) {
      const std::string path = FieldReader::Index("levelData.lockedCells", i);
      if (CheckAddress(level.lockedCells[i], path)) locked[Key(level.lockedCells[i])] = static_cast<int>(i);
    }
    for (size_t i = 0; i < level.stoneDatas.size(); ++i) CheckStone(i);
    if (level.characterDatas.empty()) {
      reader.Fail("levelData.characterDatas", "no capybaras: the level could never be won");
    }
    for (size_t i = 0; i < level.characterDatas.size(); ++i) CheckCharacterRun(i);
    for (size_t i = 0; i < level.stoneDatas.size(); ++i) CheckStoneUnderCharacter(i);
    // Which locks some key opens, found once: asking every lock to scan every capybara would
    // take quadratic time on a huge file.
    opened.assign(level.characterDatas.size(), false);
    for (const CharacterData& other : level.characterDatas) {
      if (other.hasKey && other.characterLinked >= 0 && static_cast<size_t>(other.characterLinked) < opened.size())
        opened[static_cast<size_t>(other.characterLinked)] = true;
    }
    for (size_t i = 0; i < level.characterDatas.size(); ++i) CheckLinks(i);
  }

 private:
  using CellKey = std::pair<int32_t, int32_t>;
  static CellKey Key(CellData cell) { return {cell.idX, cell.idY}; }

  bool CheckShape() {
    bool ok = true;
    if (level.width < 1 || level.width > LEVEL_MAX_BOARD_SIDE) {
      reader.Fail("levelData.width", std::to_string(level.width) + " is not a board width (1 to " +
                                          std::to_string(LEVEL_MAX_BOARD_SIDE) + ")");
      ok = false;
    }
    const int minHeight = level.isCenterHighest && level.width > 1 ? 2 : 1;
    if (level.height < minHeight || level.height > LEVEL_MAX_BOARD_SIDE) {
      reader.Fail("levelData.height", std::to_string(level.height) + " is not a board height (" +
                                           std::to_string(minHeight) + " to " +
                                           std::to_string(LEVEL_MAX_BOARD_SIDE) + ")");
      ok = false;
    }
    return ok;
  }

  bool CheckAddress(CellData cell, const std::string& path) {
    if (cell.idX < 0 || cell.idX >= level.width) {
      reader.Fail(path + ".idX", std::to_string(cell.idX) + " is off the board (the board has " +
                                      std::to_string(level.width) + " columns)");
      return false;
    }
    const int count = ColumnCellCount(shape, cell.idX);
    if (cell.idY < 0 || cell.idY >= count) {
      reader.Fail(path + ".idY", std::to_string(cell.idY) + " is off the board (column " +
                                      std::to_string(cell.idX) + " has " + std::to_string(count) + " cells)");
      return false;
    }
    return true;
  }

  void CheckStone(size_t index) {
    const CellData cell = level.stoneDatas[index].cell;
    const std::string path = FieldReader::Index("levelData.stoneDatas", index) + ".cell";
    if (!CheckAddress(cell, path)) return;
    const auto [it, fresh] = stones.emplace(Key(cell), static_cast<int>(index));
    if (!fresh) reader.Fail(path, CellText(cell) + " already holds stone " + std::to_string(it->second));
  }

  void CheckCharacterRun(size_t index) {
    const CharacterData& character = level.characterDatas[index];
    const std::string path = FieldReader::Index("levelData.characterDatas", index);
    const std::optional<int> size = CharacterSize(character.id);
    if (!size) {
      reader.Fail(path + ".id", "unknown capybara \"" + character.id + "\" (known: Character2 to Character5)");
    }
    const bool startOk = CheckAddress(character.startCell, path + ".startCell");
    const bool endOk = CheckAddress(character.endCell, path + ".endCell");
    if (!size || !startOk || !endOk) return;
    if (character.startCell == character.endCell) {
      reader.Fail(path + ".endCell", "equals the start cell; a capybara needs a direction to face");
      return;
    }
    const std::optional<HexRun> run = RunBetween(shape, character.startCell, character.endCell);
    if (!run) {
      reader.Fail(path + ".endCell", CellText(character.endCell) +
                                         " is not on one of the six grid lines through the start cell " +
                                         CellText(character.startCell));
      return;
    }
    if (run->steps != *size - 1) {
      reader.Fail(path + ".endCell", CellText(character.endCell) + " is " + std::to_string(run->steps) +
                                         (run->steps == 1 ? " step" : " steps") + " from the start cell; " +
                                         character.id + " covers " +
                                         std::to_string(*size) + " cells, so it must be " +
                                         std::to_string(*size - 1) + " steps away");
      return;
    }
    for (int step = 0; step < *size; ++step) {
      const CellData cell = LatticeStep(shape, character.startCell, run->direction, step);
      if (locked.contains(Key(cell))) {
        reader.Fail(path, "covers locked cell " + CellText(cell) + " (levelData.lockedCells[" +
                              std::to_string(locked[Key(cell)]) + "])");
      }
      const auto [it, fresh] = covered.emplace(Key(cell), static_cast<int>(index));
      if (!fresh) {
        reader.Fail(path, "overlaps capybara " + std::to_string(it->second) + " on cell " + CellText(cell));
      }
    }
  }

  void CheckStoneUnderCharacter(size_t index) {
    const CellData cell = level.stoneDatas[index].cell;
    const auto it = covered.find(Key(cell));
    if (it == covered.end()) return;
    reader.Fail(FieldReader::Index("levelData.stoneDatas", index) + ".cell",
                CellText(cell) + " lies under capybara " + std::to_string(it->second));
  }

  bool LinkInRange(const CharacterData& character, const std::string& path) {
    bool ok = true;
    const int count = static_cast<int>(level.characterDatas.size());
    if (character.characterLinked < 0 || character.characterLinked >= count) {
      reader.Fail(path + ".characterLinked", std::to_string(character.characterLinked) +
                                                 " is out of range (the level has " + std::to_string(count) +
                                                 " capybaras)");
      ok = false;
    }
    if (character.idLinked < 0 || character.idLinked >= LEVEL_KEY_PAIR_COUNT) {
      reader.Fail(path + ".idLinked", std::to_string(character.idLinked) + " is out of range (0 to " +
                                          std::to_string(LEVEL_KEY_PAIR_COUNT - 1) + ")");
      ok = false;
    }
    return ok;
  }

  void CheckLinks(size_t index) {
    const CharacterData& character = level.characterDatas[index];
    if (!character.hasKey && !character.hasLocked) return;
    const std::string path = FieldReader::Index("levelData.characterDatas", index);
    if (!LinkInRange(character, path)) return;
    const int linkedIndex = character.characterLinked;
    const CharacterData& linked = level.characterDatas[static_cast<size_t>(linkedIndex)];
    if (character.hasKey) {
      if (linkedIndex == static_cast<int>(index)) {
        reader.Fail(path + ".characterLinked", "a key cannot open its own carrier");
      } else if (!linked.hasLocked) {
        reader.Fail(path + ".characterLinked",
                    "capybara " + std::to_string(linkedIndex) + " is not locked, so the key has nothing to open");
      } else if (linked.idLinked != character.idLinked) {
        reader.Fail(path + ".idLinked", std::to_string(character.idLinked) + " differs from the idLinked " +
                                            std::to_string(linked.idLinked) + " of the lock it opens (capybara " +
                                            std::to_string(linkedIndex) + ")");
      }
    }
    if (!character.hasLocked) return;
    if (!character.hasKey) {
      // A lock names the carrier of its key; a locked carrier names the lock it opens instead.
      const bool carriesThisKey = linked.hasKey && linked.characterLinked == static_cast<int>(index);
      if (!carriesThisKey) {
        reader.Fail(path + ".characterLinked",
                    "capybara " + std::to_string(linkedIndex) + " does not carry the key to this lock");
      }
    }
    if (!opened[index]) reader.Fail(path + ".hasLocked", "no key carrier opens this lock, so it could never move");
  }

  const LevelData& level;
  BoardShape shape;
  FieldReader reader;
  std::map<CellKey, int> locked;
  std::map<CellKey, int> stones;
  std::map<CellKey, int> covered;
  std::vector<bool> opened;
};

std::string LevelTypeName(int value) {
  switch (value) {
    case 0: return "Normal";
    case 1: return "Hard";
    case 2: return "SuperHard";
    default: return std::to_string(value);
  }
}

std::string ElementName(int value) {
  switch (value) {
    case 0: return "None";
    case 1: return "KeyAndLock";
    case 2: return "LockedCell";
    case 3: return "Stone";
    case 4: return "LockDirection";
    default: return std::to_string(value);
  }
}

void WriteCell(std::ostringstream& out, CellData cell) {
  out << "{\"idX\": " << cell.idX << ", \"idY\": " << cell.idY << "}";
}

const char* BoolText(bool value) { return value ? "true" : "false"; }

}  // namespace

std::string LevelAssetResult::Error() const { return Join(errors); }

std::string LevelInfoTableResult::Error() const { return Join(errors); }

std::optional<int> CharacterSize(std::string_view id) {
  if (id == "Character2") return 2;
  if (id == "Character3") return 3;
  if (id == "Character4") return 4;
  if (id == "Character5") return 5;
  return std::nullopt;
}

LevelAssetResult ReadLevelAsset(std::string_view jsonText, const std::string& fileName) {
  LevelAssetResult result;
  const std::optional<Json> root = ParseJson(jsonText, fileName, result.errors);
  if (!root) return result;
  FieldReader reader(fileName, result.errors);
  if (!root->is_object()) {
    reader.Fail("(root)", "expected an object holding levelData, found " + Shown(*root));
    return result;
  }
  const Json* data = reader.Object(*root, "", "levelData");
  if (data == nullptr) return result;
  LevelData level;
  const std::string path = "levelData";
  reader.Int(*data, path, "width", level.width);
  reader.Int(*data, path, "height", level.height);
  reader.Bool(*data, path, "isCenterHighest", level.isCenterHighest);
  ReadArray(reader, *data, path, "lockedCells", level.lockedCells,
            [&](const Json& entry, const std::string& entryPath, CellData& cell) {
              reader.Int(entry, entryPath, "idX", cell.idX);
              reader.Int(entry, entryPath, "idY", cell.idY);
            });
  ReadArray(reader, *data, path, "stoneDatas", level.stoneDatas,
            [&](const Json& entry, const std::string& entryPath, StoneData& stone) {
              reader.Cell(entry, entryPath, "cell", stone.cell);
            });
  ReadArray(reader, *data, path, "characterDatas", level.characterDatas,
            [&](const Json& entry, const std::string& entryPath, CharacterData& character) {
              ReadCharacter(reader, entry, entryPath, character);
            });
  if (result.errors.empty()) result.asset = LevelAsset(std::move(level));
  return result;
}

LevelAssetResult ParseLevelAsset(std::string_view jsonText, const std::string& fileName) {
  LevelAssetResult result = ReadLevelAsset(jsonText, fileName);
  if (!result.Ok()) return result;
  result.errors = ValidateLevelData(result.asset->levelData, fileName);
  if (!result.errors.empty()) result.asset.reset();
  return result;
}

std::vector<std::string> ValidateLevelData(const LevelData& level, const std::string& fileName) {
  std::vector<std::string> errors;
  LevelChecker(level, fileName, errors).Run();
  return errors;
}

LevelInfoTableResult ParseLevelInfoTable(std::string_view jsonText, const std::string& fileName) {
  LevelInfoTableResult result;
  const std::optional<Json> root = ParseJson(jsonText, fileName, result.errors);
  if (!root) return result;
  FieldReader reader(fileName, result.errors);
  if (!root->is_object()) {
    reader.Fail("(root)", "expected an object holding levelInfos, found " + Shown(*root));
    return result;
  }
  LevelInfoTable table;
  const Json* rows = reader.Array(*root, "", "levelInfos");
  if (rows == nullptr) return result;
  for (size_t i = 0; i < rows->size(); ++i) {
    const Json& row = (*rows)[i];
    const std::string path = FieldReader::Index("levelInfos", i);
    int32_t type = 0;
    int32_t element = 0;
    LevelInfo info;
    if (!row.is_object()) {
      reader.Fail(path, "expected an object, found " + Shown(row));
    } else {
      reader.Int(row, path, "eTypeLevel", type);
      reader.Int(row, path, "coin", info.coin);
      reader.Int(row, path, "eTypeElement", element);
    }
    if (type < 0 || type > 2) {
      reader.Fail(path + ".eTypeLevel", std::to_string(type) + " is not a level type (0 Normal, 1 Hard, 2 SuperHard)");
    }
    if (element < 0 || element > 4) {
      reader.Fail(path + ".eTypeElement",
                  std::to_string(element) +
                      " is not a board element (0 None, 1 KeyAndLock, 2 LockedCell, 3 Stone, 4 LockDirection)");
    }
    info.eTypeLevel = static_cast<eTypeLevel>(type);
    info.eTypeElement = static_cast<eTypeElement>(element);
    table.levelInfos.push_back(info);
  }
  if (!result.errors.empty()) return result;
  result.errors = ValidateLevelInfoTable(table, fileName);
  if (result.errors.empty()) result.table = std::move(table);
  return result;
}

std::vector<std::string> ValidateLevelInfoTable(const LevelInfoTable& table, const std::string& fileName) {
  std::vector<std::string> errors;
  FieldReader reader(fileName, errors);
  if (table.levelInfos.size() != static_cast<size_t>(LEVEL_HAND_MADE_COUNT)) {
    reader.Fail("levelInfos", "has " + std::to_string(table.levelInfos.size()) + " rows; one per hand-made level (" +
                                  std::to_string(LEVEL_HAND_MADE_COUNT) + ") is needed");
  }
  std::map<int, size_t> introducedAt;
  for (size_t i = 0; i < table.levelInfos.size(); ++i) {
    const LevelInfo& info = table.levelInfos[i];
    const std::string path = FieldReader::Index("levelInfos", i);
    const int type = static_cast<int>(info.eTypeLevel);
    const int element = static_cast<int>(info.eTypeElement);
    if (type < 0 || type > 2) reader.Fail(path + ".eTypeLevel", LevelTypeName(type) + " is not a level type");
    if (info.coin < 1 || info.coin > LEVEL_MAX_COIN) {
      reader.Fail(path + ".coin", std::to_string(info.coin) + " is not a sensible reward (1 to " +
                                      std::to_string(LEVEL_MAX_COIN) + ")");
    }
    if (element < 0 || element > 4) {
      reader.Fail(path + ".eTypeElement", ElementName(element) + " is not a board element");
    } else if (element != 0) {
      const auto [it, fresh] = introducedAt.emplace(element, i);
      if (!fresh) {
        reader.Fail(path + ".eTypeElement", ElementName(element) + " is already introduced by level " +
                                                std::to_string(it->second + 1));
      }
    }
  }
  return errors;
}

std::string LevelAssetToJson(const LevelAsset& asset) {
  const LevelData& level = asset.levelData;
  std::ostringstream out;
  out << "{\n  \"levelData\": {\n";
  out << "    \"width\": " << level.width << ",\n";
  out << "    \"height\": " << level.height << ",\n";
  out << "    \"isCenterHighest\": " << BoolText(level.isCenterHighest) << ",\n";
  out << "    \"lockedCells\": [";
  for (size_t i = 0; i < level.lockedCells.size(); ++i) {
    out << (i == 0 ? "" : ", ");
    WriteCell(out, level.lockedCells[i]);
  }
  out << "],\n    \"stoneDatas\": [";
  for (size_t i = 0; i < level.stoneDatas.size(); ++i) {
    out << (i == 0 ? "{\"cell\": " : ", {\"cell\": ");
    WriteCell(out, level.stoneDatas[i].cell);
    out << "}";
  }
  out << "],\n    \"characterDatas\": [";
  for (size_t i = 0; i < level.characterDatas.size(); ++i) {
    const CharacterData& c = level.characterDatas[i];
    out << (i == 0 ? "\n" : ",\n") << "      {\"id\": " << Json(c.id).dump() << ", \"startCell\": ";
    WriteCell(out, c.startCell);
    out << ", \"endCell\": ";
    WriteCell(out, c.endCell);
    out << ", \"isLockDirection\": " << BoolText(c.isLockDirection) << ", \"hasLocked\": " << BoolText(c.hasLocked)
        << ", \"hasKey\": " << BoolText(c.hasKey) << ", \"idLinked\": " << c.idLinked
        << ", \"characterLinked\": " << c.characterLinked << "}";
  }
  out << (level.characterDatas.empty() ? "]\n" : "\n    ]\n") << "  }\n}\n";
  return out.str();
}

bool IsFolder(const std::string& path) {
  std::error_code ec;
  return std::filesystem::is_directory(path, ec);
}

std::optional<std::string> ReadTextFile(const std::string& path) {
  // A folder opens as a stream that reads as empty, which would pass for an empty file.
  if (IsFolder(path)) return std::nullopt;
  std::ifstream in(path, std::ios::binary);
  if (!in) return std::nullopt;
  std::ostringstream text;
  text << in.rdbuf();
  if (in.bad()) return std::nullopt;
  return text.str();
}

}  // namespace capy
