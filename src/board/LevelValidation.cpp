/*
 * Checks level records and the level info table, and turns each broken rule into one line naming
 * the file and the field path. LevelChecker walks a level in one of two depths: a light pass that
 * ValidateForBoard needs before it wraps the record as ValidLevelData, and a full pass for stored
 * levels behind ValidateLevelData. The full pass is ordered: locked cells and stones are recorded
 * before the capybara runs, and the runs before the tests that look cells up in them. Faults go
 * through Messages to AddFault, which caps the list, so checking carries on after a fault wherever
 * later steps do not depend on the broken value.
 */
#include "board/LevelValidation.h"

#include <map>
#include <utility>

#include "board/HexGeometry.h"
#include "engine/EchoText.h"

namespace capy {
namespace {

std::string CellText(CellData cell) { return "(" + std::to_string(cell.idX) + ", " + std::to_string(cell.idY) + ")"; }

// Indexes are zero-based, as in "levelData.stoneDatas[0]"; callers append a field such as ".cell"
// to the result.
std::string Index(const std::string& path, size_t index) { return path + "[" + std::to_string(index) + "]"; }

// One message per broken invariant, each naming the file and the field.
class Messages {
public:
    // Both arguments are kept by reference, so the file name and the error list must outlive this
    // object.
    Messages(const std::string& fileName, std::vector<std::string>& errors) : fileName(fileName), errors(errors) {}

    void Fail(const std::string& path, const std::string& what) { AddFault(errors, dropped, fileName, path, what); }

private:
    const std::string& fileName;
    std::vector<std::string>& errors;
    // Lives as long as the error list is being filled, because AddFault uses it to tell the first
    // surplus fault from later ones.
    size_t dropped = 0;
};

// Serves one run over one level: the lookup maps start empty and are filled as the run goes. It
// holds references to the level, the file name and the error list, so the callers below use it as
// a temporary within one statement.
class LevelChecker {
public:
    LevelChecker(const LevelData& level, const std::string& fileName, std::vector<std::string>& errors)
        : level(level), shape{level.width, level.height, level.isCenterHighest}, messages(fileName, errors) {}

    // What the board needs not to fail: a size, every address on it, a direction for each
    // capybara and links that name capybaras of the level.
    void RunForBoard() {
        // Addresses are measured against the shape, so a bad size ends the run here instead of
        // producing a misleading message for each cell.
        if (!CheckShape()) return;
        for (size_t i = 0; i < level.lockedCells.size(); ++i) {
            CheckAddress(level.lockedCells[i], Index("levelData.lockedCells", i));
        }
        for (size_t i = 0; i < level.stoneDatas.size(); ++i) {
            CheckAddress(level.stoneDatas[i].cell, Index("levelData.stoneDatas", i) + ".cell");
        }
        for (size_t i = 0; i < level.characterDatas.size(); ++i) {
            const CharacterData& character = level.characterDatas[i];
            const std::string path = Index("levelData.characterDatas", i);
            const bool startOk = CheckAddress(character.startCell, path + ".startCell");
            const bool endOk = CheckAddress(character.endCell, path + ".endCell");
            // Equal cells are reported only when both addresses are valid, which spares a capybara
            // with bad addresses a second message about the same values.
            if (startOk && endOk) CheckDirection(character, path);
            // The link fields are read only for a capybara with a key or a lock; on others they
            // may hold anything. The result is not needed here, since the message itself makes the
            // record fail.
            if (character.hasKey || character.hasLocked) LinkInRange(character, path);
        }
    }

    // A level as it is stored: besides the above, runs that match their templates, no overlaps,
    // nothing on locked cells or under stones, keys paired with their locks, and capybaras at all.
    void RunForStore() {
        if (!CheckShape()) return;
        for (size_t i = 0; i < level.lockedCells.size(); ++i) {
            const std::string path = Index("levelData.lockedCells", i);
            // Only cells on the board enter the map. If a cell is listed twice, the later index
            // replaces the earlier one and is the one an overlap message names.
            if (CheckAddress(level.lockedCells[i], path)) locked[Key(level.lockedCells[i])] = static_cast<int>(i);
        }
        for (size_t i = 0; i < level.stoneDatas.size(); ++i) CheckStone(i);
        if (level.characterDatas.empty()) {
            messages.Fail("levelData.characterDatas", "no capybaras: the level could never be won");
        }
        // Needs the locked cells recorded above, and fills the covered cells that the stone check
        // on the next line reads.
        for (size_t i = 0; i < level.characterDatas.size(); ++i) CheckCharacterRun(i);
        for (size_t i = 0; i < level.stoneDatas.size(); ++i) CheckStoneUnderCharacter(i);
        // Which locks some key opens, found once: asking every lock to scan every capybara would
        // take quadratic time on a huge file.
        opened.assign(level.characterDatas.size(), false);
        for (const CharacterData& other : level.characterDatas) {
            // Links have not been validated at this point, so the range is tested before the index
            // is used. Several keys may mark the same lock.
            if (other.hasKey && other.characterLinked >= 0 &&
                static_cast<size_t>(other.characterLinked) < opened.size())
                opened[static_cast<size_t>(other.characterLinked)] = true;
        }
        for (size_t i = 0; i < level.characterDatas.size(); ++i) CheckLinks(i);
    }

private:
    using CellKey = std::pair<int32_t, int32_t>;
    // A pair has the ordering that std::map needs for its keys.
    static CellKey Key(CellData cell) { return {cell.idX, cell.idY}; }

    // Tests width and height independently, so one call can report both.
    bool CheckShape() {
        bool ok = true;
        if (level.width < 1 || level.width > LEVEL_MAX_BOARD_SIDE) {
            messages.Fail("levelData.width", std::to_string(level.width) + " is not a board width (1 to " +
                                                 std::to_string(LEVEL_MAX_BOARD_SIDE) + ")");
            ok = false;
        }
        // The smallest height depends on the layout: with isCenterHighest set, a board 5 wide
        // needs height 2, while a board 1 wide may have height 1.
        const int minHeight = level.isCenterHighest && level.width > 1 ? 2 : 1;
        if (level.height < minHeight || level.height > LEVEL_MAX_BOARD_SIDE) {
            messages.Fail("levelData.height", std::to_string(level.height) + " is not a board height (" +
                                                  std::to_string(minHeight) + " to " +
                                                  std::to_string(LEVEL_MAX_BOARD_SIDE) + ")");
            ok = false;
        }
        return ok;
    }

    // Reports at most one fault per address. The column is checked first because the number of
    // cells is looked up per column, so idY has no limit to be compared with until idX is valid.
    bool CheckAddress(CellData cell, const std::string& path) {
        if (cell.idX < 0 || cell.idX >= level.width) {
            messages.Fail(path + ".idX", std::to_string(cell.idX) + " is off the board (the board has " +
                                             std::to_string(level.width) + " columns)");
            return false;
        }
        const int count = ColumnCellCount(shape, cell.idX);
        if (cell.idY < 0 || cell.idY >= count) {
            messages.Fail(path + ".idY", std::to_string(cell.idY) + " is off the board (column " +
                                             std::to_string(cell.idX) + " has " + std::to_string(count) + " cells)");
            return false;
        }
        return true;
    }

    bool CheckDirection(const CharacterData& character, const std::string& path) {
        if (character.startCell != character.endCell) return true;
        messages.Fail(path + ".endCell", "equals the start cell; a capybara needs a direction to face");
        return false;
    }

    void CheckStone(size_t index) {
        const CellData cell = level.stoneDatas[index].cell;
        const std::string path = Index("levelData.stoneDatas", index) + ".cell";
        if (!CheckAddress(cell, path)) return;
        // emplace leaves an existing entry alone, so when stones 1, 4 and 6 share a cell, the
        // messages for 4 and 6 both name stone 1.
        const auto [it, fresh] = stones.emplace(Key(cell), static_cast<int>(index));
        if (!fresh) messages.Fail(path, CellText(cell) + " already holds stone " + std::to_string(it->second));
    }

    // Works from the template's size to the run's geometry and then to its cells. A run that fails
    // an earlier step records no covered cells, so it causes no overlap messages for other
    // capybaras.
    void CheckCharacterRun(size_t index) {
        const CharacterData& character = level.characterDatas[index];
        const std::string path = Index("levelData.characterDatas", index);
        const std::optional<int> size = CharacterSize(character.id);
        // An unknown id does not return yet, so that bad addresses of the same capybara are
        // reported too.
        if (!size) {
            messages.Fail(path + ".id", "unknown capybara \"" + EchoText(character.id) + "\" (known: Character2 to Character5)");
        }
        const bool startOk = CheckAddress(character.startCell, path + ".startCell");
        const bool endOk = CheckAddress(character.endCell, path + ".endCell");
        // The length test needs a size and the line test needs two different cells on the board.
        // CheckDirection comes last so that it compares only valid addresses.
        if (!size || !startOk || !endOk || !CheckDirection(character, path)) return;
        const std::optional<HexRun> run = RunBetween(shape, character.startCell, character.endCell);
        if (!run) {
            messages.Fail(path + ".endCell", CellText(character.endCell) +
                                                 " is not on one of the six grid lines through the start cell " +
                                                 CellText(character.startCell));
            return;
        }
        // Steps count the moves between cells, not the cells: Character3 covers 3 cells, so its
        // end cell must be 2 steps from its start.
        if (run->steps != *size - 1) {
            messages.Fail(path + ".endCell", CellText(character.endCell) + " is " + std::to_string(run->steps) +
                                                 (run->steps == 1 ? " step" : " steps") + " from the start cell; " +
                                                 EchoText(character.id) + " covers " + std::to_string(*size) +
                                                 " cells, so it must be " + std::to_string(*size - 1) + " steps away");
            return;
        }
        // For Character4 the steps are 0 to 3. Each cell is tested by itself, so two capybaras
        // that share two cells give two messages.
        for (int step = 0; step < *size; ++step) {
            const CellData cell = LatticeStep(shape, character.startCell, run->direction, step);
            if (locked.contains(Key(cell))) {
                messages.Fail(path, "covers locked cell " + CellText(cell) + " (levelData.lockedCells[" +
                                        std::to_string(locked[Key(cell)]) + "])");
            }
            // The first capybara on a cell stays its recorded owner, and later ones are reported
            // against it.
            const auto [it, fresh] = covered.emplace(Key(cell), static_cast<int>(index));
            if (!fresh) {
                messages.Fail(path, "overlaps capybara " + std::to_string(it->second) + " on cell " + CellText(cell));
            }
        }
    }

    // Runs after all capybaras are recorded, since a stone can lie under any of them.
    void CheckStoneUnderCharacter(size_t index) {
        const CellData cell = level.stoneDatas[index].cell;
        const auto it = covered.find(Key(cell));
        if (it == covered.end()) return;
        messages.Fail(Index("levelData.stoneDatas", index) + ".cell",
                      CellText(cell) + " lies under capybara " + std::to_string(it->second));
    }

    // Shared by both depths. It reports the two fields independently, and a true result means
    // characterLinked can be used as an index into the capybaras.
    bool LinkInRange(const CharacterData& character, const std::string& path) {
        bool ok = true;
        const int count = static_cast<int>(level.characterDatas.size());
        if (character.characterLinked < 0 || character.characterLinked >= count) {
            messages.Fail(path + ".characterLinked", std::to_string(character.characterLinked) +
                                                         " is out of range (the level has " + std::to_string(count) +
                                                         " capybaras)");
            ok = false;
        }
        if (character.idLinked < 0 || character.idLinked >= LEVEL_KEY_PAIR_COUNT) {
            messages.Fail(path + ".idLinked", std::to_string(character.idLinked) + " is out of range (0 to " +
                                                  std::to_string(LEVEL_KEY_PAIR_COUNT - 1) + ")");
            ok = false;
        }
        return ok;
    }

    // Checks the key side and the lock side of one capybara, which may have both. Example of a
    // sound chain: 2 carries the key to 1, 1 is locked and carries the key to 0, and 0 names 1.
    // All three must share one idLinked, because 1 has a single field for its key and its lock.
    void CheckLinks(size_t index) {
        const CharacterData& character = level.characterDatas[index];
        if (!character.hasKey && !character.hasLocked) return;
        const std::string path = Index("levelData.characterDatas", index);
        // Guards the indexing below; an out-of-range link has already been reported.
        if (!LinkInRange(character, path)) return;
        const int linkedIndex = character.characterLinked;
        const CharacterData& linked = level.characterDatas[static_cast<size_t>(linkedIndex)];
        // The tests form a chain, so a key yields at most one message: the picture numbers are
        // compared only once the target is another, locked capybara.
        if (character.hasKey) {
            if (linkedIndex == static_cast<int>(index)) {
                messages.Fail(path + ".characterLinked", "a key cannot open its own carrier");
            } else if (!linked.hasLocked) {
                messages.Fail(path + ".characterLinked", "capybara " + std::to_string(linkedIndex) +
                                                             " is not locked, so the key has nothing to open");
            } else if (linked.idLinked != character.idLinked) {
                messages.Fail(path + ".idLinked", std::to_string(character.idLinked) + " differs from the idLinked " +
                                                      std::to_string(linked.idLinked) +
                                                      " of the lock it opens (capybara " + std::to_string(linkedIndex) +
                                                      ")");
            }
        }
        if (!character.hasLocked) return;
        if (!character.hasKey) {
            // A lock names the carrier of its key; a locked carrier names the lock it opens instead.
            const bool carriesThisKey = linked.hasKey && linked.characterLinked == static_cast<int>(index);
            if (!carriesThisKey) {
                messages.Fail(path + ".characterLinked",
                              "capybara " + std::to_string(linkedIndex) + " does not carry the key to this lock");
            }
        }
        // Applies to locked carriers as well, whose own link says nothing about who frees them. A
        // plain lock that no key opens gets this message on top of the one above.
        if (!opened[index])
            messages.Fail(path + ".hasLocked", "no key carrier opens this lock, so it could never move");
    }

    const LevelData& level;
    BoardShape shape;
    Messages messages;
    // These three maps go from a cell to the index of the locked cell, stone or capybara found
    // there, so that messages can name it.
    std::map<CellKey, int> locked;
    std::map<CellKey, int> stones;
    std::map<CellKey, int> covered;
    // Indexed by capybara; it must be filled before CheckLinks runs.
    std::vector<bool> opened;
};

// The enumerator's name, or its number when it names none.
template <class E>
std::string NameOrNumber(E value) {
    const std::string name = EnumName(value);
    return name.empty() ? std::to_string(static_cast<int>(value)) : name;
}

} // namespace

// The break goes between lines, not after the last: "a" and "b" give "a\nb", and an empty list
// gives an empty text.
std::string JoinLines(const std::vector<std::string>& lines) {
    std::string text;
    for (const std::string& line : lines) {
        if (!text.empty()) text += '\n';
        text += line;
    }
    return text;
}

std::string ValidLevelResult::Error() const { return JoinLines(errors); }

// The match is exact, including case. A new template needs a line here and a change to the list of
// known names in CheckCharacterRun's message.
std::optional<int> CharacterSize(std::string_view id) {
    if (id == "Character2") return 2;
    if (id == "Character3") return 3;
    if (id == "Character4") return 4;
    if (id == "Character5") return 5;
    return std::nullopt;
}

std::vector<std::string> ValidateLevelData(const LevelData& level, const std::string& fileName) {
    std::vector<std::string> errors;
    LevelChecker(level, fileName, errors).RunForStore();
    return errors;
}

ValidLevelResult ValidateForBoard(LevelData level, const std::string& fileName) {
    ValidLevelResult result;
    LevelChecker(level, fileName, result.errors).RunForBoard();
    // The checker only refers to the level and is gone by now, so the record can be moved into the
    // result. On failure the level stays empty and the errors tell why.
    if (result.errors.empty()) result.level = ValidLevelData(std::move(level));
    return result;
}

std::vector<std::string> ValidateLevelInfoTable(const LevelInfoTable& table, const std::string& fileName) {
    std::vector<std::string> errors;
    Messages messages(fileName, errors);
    // A wrong row count does not stop the check; the rows that are there are still examined.
    if (table.levelInfos.size() != static_cast<size_t>(LEVEL_HAND_MADE_COUNT)) {
        messages.Fail("levelInfos", "has " + std::to_string(table.levelInfos.size()) +
                                        " rows; one per hand-made level (" + std::to_string(LEVEL_HAND_MADE_COUNT) +
                                        ") is needed");
    }
    // Maps an element to the first row that introduces it.
    std::map<eTypeElement, size_t> introducedAt;
    for (size_t i = 0; i < table.levelInfos.size(); ++i) {
        const LevelInfo& info = table.levelInfos[i];
        const std::string path = Index("levelInfos", i);
        if (EnumName(info.eTypeLevel).empty()) {
            messages.Fail(path + ".eTypeLevel", NameOrNumber(info.eTypeLevel) + " is not a level type");
        }
        if (info.coin < 1 || info.coin > LEVEL_MAX_COIN) {
            messages.Fail(path + ".coin", std::to_string(info.coin) + " is not a sensible reward (1 to " +
                                              std::to_string(LEVEL_MAX_COIN) + ")");
        }
        if (EnumName(info.eTypeElement).empty()) {
            // None introduces nothing, so it may appear in any number of rows.
            messages.Fail(path + ".eTypeElement", NameOrNumber(info.eTypeElement) + " is not a board element");
        } else if (info.eTypeElement != eTypeElement::None) {
            const auto [it, fresh] = introducedAt.emplace(info.eTypeElement, i);
            if (!fresh) {
                // Rows count from 0 and levels from 1: if rows 4 and 9 name the same element, the
                // message for levelInfos[9] says level 5.
                messages.Fail(path + ".eTypeElement", EnumName(info.eTypeElement) + " is already introduced by level " +
                                                          std::to_string(it->second + 1));
            }
        }
    }
    return errors;
}

void AddFault(std::vector<std::string>& errors, size_t& dropped, const std::string& fileName, const std::string& path,
              const std::string& what) {
    // The limit looks at the size of the list, so messages already in it when the caller passes it
    // count too.
    if (errors.size() < LEVEL_MAX_MESSAGES) {
        errors.push_back(fileName + ": " + path + ": " + what);
        return;
    }
    ++dropped;
    const std::string more =
        fileName + ": and " + std::to_string(dropped) + (dropped == 1 ? " more fault" : " more faults");
    // With 25 faults in a list that began empty, the first 20 are kept, the 21st appends the
    // closing line and the 22nd to 25th rewrite it, ending at 21 lines with "and 5 more faults".
    // Rewriting the last entry relies on nothing else being appended to the list in between.
    if (dropped == 1) errors.push_back(more);
    else errors.back() = more;
}

} // namespace capy
