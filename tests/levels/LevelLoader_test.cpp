/*
 * Checks how level files and the level info table are read from JSON, and which faults are refused
 * with what message. Most tests start from one sound document, GoodLevel or GoodTable, change a
 * detail, and look for a message that names the field path. Text goes through ParseLevelAsset or
 * ParseLevelInfoTable. LevelData already in memory goes through the strict ValidateLevelData and
 * the looser ValidateForBoard, which are compared side by side. The documents are built anew or
 * copied for each case, so no edit reaches the next one.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include <nlohmann/json.hpp>

#include "board/LevelLoader.h"

namespace capy {
namespace {

using Json = nlohmann::json;

// A small sound level on a 5 x 5 board whose odd columns hold 4 cells: a free capybara, a key
// carrier and the capybara its key opens, a locked cell and a stone.
Json GoodLevel() {
    // The broken cases below lean on these cells: capybara 0 covers (2, 0) to (2, 2), capybara 1
    // covers (0, 2) and (0, 3), and capybara 2 covers (4, 1) and (4, 2). Moving anything here can
    // give those cases a second fault or take away the one they mean to show.
    return Json::parse(R"({"levelData": {
    "width": 5, "height": 5, "isCenterHighest": true,
    "lockedCells": [{"idX": 0, "idY": 0}],
    "stoneDatas": [{"cell": {"idX": 4, "idY": 4}}],
    "characterDatas": [
      {"id": "Character3", "startCell": {"idX": 2, "idY": 0}, "endCell": {"idX": 2, "idY": 2},
       "isLockDirection": false, "hasLocked": false, "hasKey": false, "idLinked": 0, "characterLinked": 0},
      {"id": "Character2", "startCell": {"idX": 0, "idY": 2}, "endCell": {"idX": 0, "idY": 3},
       "isLockDirection": true, "hasLocked": false, "hasKey": true, "idLinked": 1, "characterLinked": 2},
      {"id": "Character2", "startCell": {"idX": 4, "idY": 1}, "endCell": {"idX": 4, "idY": 2},
       "isLockDirection": false, "hasLocked": true, "hasKey": false, "idLinked": 1, "characterLinked": 1}
    ]}})");
}

// Returns a reference into the document, so writing through it edits the level itself. The index
// must exist: this operator[] would fill a longer array with nulls instead of failing.
Json& Character(Json& level, int index) { return level["levelData"]["characterDatas"][static_cast<size_t>(index)]; }

TEST(LevelLoader, ReadsASoundLevelWithEveryField) {
    const LevelAssetResult result = ParseLevelAsset(GoodLevel().dump(), "Levels/7.json");
    // Stops the test here on failure, because result.asset is dereferenced next.
    ASSERT_TRUE(result.Ok()) << result.Error();
    const LevelData& level = result.asset->levelData;
    EXPECT_EQ(level.width, 5);
    EXPECT_TRUE(level.isCenterHighest);
    ASSERT_EQ(level.lockedCells.size(), 1u);
    ASSERT_EQ(level.stoneDatas.size(), 1u);
    EXPECT_EQ(level.stoneDatas[0].cell, CellData(4, 4));
    ASSERT_EQ(level.characterDatas.size(), 3u);
    const CharacterData& carrier = level.characterDatas[1];
    EXPECT_EQ(carrier.id, "Character2");
    EXPECT_EQ(carrier.startCell, CellData(0, 2));
    EXPECT_EQ(carrier.endCell, CellData(0, 3));
    EXPECT_TRUE(carrier.isLockDirection);
    EXPECT_TRUE(carrier.hasKey);
    EXPECT_FALSE(carrier.hasLocked);
    EXPECT_EQ(carrier.idLinked, 1);
    // characterLinked is an index into characterDatas, here the locked capybara 2, while idLinked
    // is the number that both halves of a pair share.
    EXPECT_EQ(carrier.characterLinked, 2);
}

TEST(LevelLoader, WrittenLevelsReadBackUnchanged) {
    const LevelAssetResult first = ParseLevelAsset(GoodLevel().dump(), "a.json");
    ASSERT_TRUE(first.Ok()) << first.Error();
    const std::string text = LevelAssetToJson(*first.asset);
    // The written text has to pass the same checks as a file, not merely be valid JSON.
    const LevelAssetResult second = ParseLevelAsset(text, "b.json");
    ASSERT_TRUE(second.Ok()) << second.Error();
    // Compares parsed documents, so key order and spacing do not matter, but a field that is lost,
    // added or changed does.
    EXPECT_EQ(Json::parse(text), GoodLevel());
}

TEST(LevelLoader, TheConstructorTakesTheAppearanceIndexBeforeTheLinkedIndex) {
    // Both indices are plain integers side by side, so swapping them would still compile. The
    // values 4 and 2 differ so that a swap shows.
    const CharacterData data("Character2", {0, 2}, {0, 3}, false, false, true, 4, 2);
    EXPECT_EQ(data.idLinked, 4);
    EXPECT_EQ(data.characterLinked, 2);
}

// One way to spoil a sound document and the message it must cause. It serves both the level cases
// and the table cases.
struct BrokenCase {
    const char* name;
    std::function<void(Json&)> breakIt;
    const char* expected; // the message must hold this, file name and field path included
};

TEST(LevelLoader, RefusesBrokenLevelsNamingTheField) {
    // Some values are picked to catch silent conversion: 4294967301 is 2^32 + 5, which cut to 32
    // bits would pass as the sound width 5, and 5.5 would also truncate to 5.
    const BrokenCase cases[] = {
        {"no levelData", [](Json& j) { j.erase("levelData"); }, "Levels/7.json: levelData: missing field"},
        {"width as text", [](Json& j) { j["levelData"]["width"] = "5"; },
         "Levels/7.json: levelData.width: expected an integer, found string \"5\""},
        {"width with a fraction", [](Json& j) { j["levelData"]["width"] = 5.5; },
         "levelData.width: expected an integer"},
        {"width too big for 32 bits", [](Json& j) { j["levelData"]["width"] = 4294967301ull; },
         "levelData.width: 4294967301 does not fit a 32-bit integer"},
        {"no width", [](Json& j) { j["levelData"]["width"] = 0; }, "levelData.width: 0 is not a board width"},
        {"flag as number", [](Json& j) { j["levelData"]["isCenterHighest"] = 1; },
         "levelData.isCenterHighest: expected true or false"},
        {"locked cells not a list", [](Json& j) { j["levelData"]["lockedCells"] = Json::object(); },
         "levelData.lockedCells: expected an array"},
        {"missing key flag", [](Json& j) { Character(j, 1).erase("hasKey"); },
         "levelData.characterDatas[1].hasKey: missing field"},
        {"stone without cell", [](Json& j) { j["levelData"]["stoneDatas"][0].erase("cell"); },
         "levelData.stoneDatas[0].cell: missing field"},
        {"capybara entry not an object", [](Json& j) { Character(j, 2) = 3; },
         "levelData.characterDatas[2]: expected an object"},
        {"column off the board", [](Json& j) { Character(j, 0)["startCell"]["idX"] = 5; },
         "levelData.characterDatas[0].startCell.idX: 5 is off the board (the board has 5 columns)"},
        {"cell above a short odd column",
         [](Json& j) {
             // Row 4 exists in the even columns, but column 3 is odd and ends at row 3.
             Character(j, 2)["startCell"] = {{"idX", 3}, {"idY", 4}};
         },
         "levelData.characterDatas[2].startCell.idY: 4 is off the board (column 3 has 4 cells)"},
        {"negative cell", [](Json& j) { j["levelData"]["lockedCells"][0]["idY"] = -1; },
         "levelData.lockedCells[0].idY: -1 is off the board (column 0 has 5 cells)"},
        {"run shorter than the template", [](Json& j) { Character(j, 0)["endCell"]["idY"] = 1; },
         "levelData.characterDatas[0].endCell: (2, 1) is 1 step from the start cell; Character3 covers 3 cells, so it "
         "must be 2 steps away"},
        {"run off the six lines",
         [](Json& j) {
             // (3, 1) is on the board, so the direction alone is at fault: it lies one column
             // across and 1.5 pitches up from (2, 0), where a neighbour would be half a pitch up
             // or down.
             Character(j, 0)["endCell"] = {{"idX", 3}, {"idY", 1}};
         },
         "levelData.characterDatas[0].endCell: (3, 1) is not on one of the six grid lines"},
        {"start equals end", [](Json& j) { Character(j, 0)["endCell"] = Character(j, 0)["startCell"]; },
         "levelData.characterDatas[0].endCell: equals the start cell"},
        {"unknown template", [](Json& j) { Character(j, 0)["id"] = "Character7"; },
         "levelData.characterDatas[0].id: unknown capybara \"Character7\""},
        {"link out of range", [](Json& j) { Character(j, 1)["characterLinked"] = 3; },
         "levelData.characterDatas[1].characterLinked: 3 is out of range (the level has 3 capybaras)"},
        {"picture index out of range", [](Json& j) { Character(j, 2)["idLinked"] = 6; },
         "levelData.characterDatas[2].idLinked: 6 is out of range (0 to 5)"},
        {"key for a capybara that is not locked", [](Json& j) { Character(j, 1)["characterLinked"] = 0; },
         "levelData.characterDatas[1].characterLinked: capybara 0 is not locked"},
        {"key and lock of different pairs", [](Json& j) { Character(j, 1)["idLinked"] = 2; },
         "levelData.characterDatas[1].idLinked: 2 differs from the idLinked 1 of the lock it opens (capybara 2)"},
        {"lock without a key", [](Json& j) { Character(j, 1)["hasKey"] = false; },
         "levelData.characterDatas[2].hasLocked: no key carrier opens this lock"},
        {"lock naming the wrong carrier", [](Json& j) { Character(j, 2)["characterLinked"] = 0; },
         "levelData.characterDatas[2].characterLinked: capybara 0 does not carry the key to this lock"},
        {"key opening its own carrier",
         [](Json& j) {
             // Capybara 2 is locked and trivially shares its own idLinked, so the rules on locked
             // targets and matching pairs hold. A rule of its own has to refuse the self-link.
             Character(j, 2)["hasKey"] = true;
             Character(j, 2)["characterLinked"] = 2;
         },
         "levelData.characterDatas[2].characterLinked: a key cannot open its own carrier"},
        {"capybara on a locked cell",
         [](Json& j) {
             // (2, 1) is the middle of capybara 0's run, so the check has to walk the whole run
             // and not just its two ends.
             j["levelData"]["lockedCells"].push_back({{"idX", 2}, {"idY", 1}});
         },
         "levelData.characterDatas[0]: covers locked cell (2, 1) (levelData.lockedCells[1])"},
        {"stone under a capybara",
         [](Json& j) {
             j["levelData"]["stoneDatas"].push_back({{"cell", {{"idX", 2}, {"idY", 2}}}});
         },
         "levelData.stoneDatas[1].cell: (2, 2) lies under capybara 0"},
        {"two stones on one cell",
         [](Json& j) {
             // The stone already in the list keeps the cell, and the later one is reported.
             j["levelData"]["stoneDatas"].push_back({{"cell", {{"idX", 4}, {"idY", 4}}}});
         },
         "levelData.stoneDatas[1].cell: (4, 4) already holds stone 0"},
        {"two capybaras on one cell",
         [](Json& j) {
             // The new run is sound in itself, two neighbouring cells for Character2, so what
             // remains wrong is the shared cell (2, 1) in the middle of capybara 0.
             Character(j, 2)["startCell"] = {{"idX", 1}, {"idY", 1}};
             Character(j, 2)["endCell"] = {{"idX", 2}, {"idY", 1}};
         },
         "levelData.characterDatas[2]: overlaps capybara 0 on cell (2, 1)"},
        {"no capybaras", [](Json& j) { j["levelData"]["characterDatas"] = Json::array(); },
         "levelData.characterDatas: no capybaras"},
    };
    for (const BrokenCase& c : cases) {
        Json level = GoodLevel();
        c.breakIt(level);
        const LevelAssetResult result = ParseLevelAsset(level.dump(), "Levels/7.json");
        EXPECT_FALSE(result.Ok()) << c.name;
        // Looks for a part of the text, because one edit may break several rules and bring further
        // messages along.
        EXPECT_NE(result.Error().find(c.expected), std::string::npos) << c.name << "\n  got: " << result.Error();
    }
}

TEST(LevelLoader, ACellThatIsOffOneShapeIsOnTheOther) {
    Json level = GoodLevel();
    // Rows 4 and 5 of column 3 are missing while odd columns hold 4 cells, and are the top two
    // once they hold 6.
    Character(level, 2)["startCell"] = {{"idX", 3}, {"idY", 4}};
    Character(level, 2)["endCell"] = {{"idX", 3}, {"idY", 5}};
    EXPECT_FALSE(ParseLevelAsset(level.dump(), "x.json").Ok());
    level["levelData"]["isCenterHighest"] = false; // odd columns now hold 6 cells
    // Column 0 is even and holds 5 cells under either flag, so row 4 is on the board, and it is
    // clear of capybara 1 in rows 2 and 3.
    level["levelData"]["lockedCells"][0] = {{"idX", 0}, {"idY", 4}};
    const LevelAssetResult result = ParseLevelAsset(level.dump(), "x.json");
    EXPECT_TRUE(result.Ok()) << result.Error();
}

TEST(LevelLoader, ReportsEveryProblemNotJustTheFirst) {
    Json level = GoodLevel();
    Character(level, 0)["startCell"]["idX"] = 9;
    Character(level, 1)["endCell"]["idY"] = 9;
    const LevelAssetResult result = ParseLevelAsset(level.dump(), "Levels/3.json");
    // Exactly two: a cell off the board must not set off further messages about its run or about
    // overlaps. The order follows characterDatas.
    ASSERT_EQ(result.errors.size(), 2u) << result.Error();
    EXPECT_NE(result.errors[0].find("characterDatas[0].startCell.idX"), std::string::npos);
    EXPECT_NE(result.errors[1].find("characterDatas[1].endCell.idY: 9 is off the board (column 0 has 5 cells)"),
              std::string::npos);
}

// The board needs less than a stored level: it must not be handed an address off the board, a
// capybara without a direction or a link to no capybara, but it builds boards no player could win.
TEST(LevelLoader, TheBoardsCheckRefusesOnlyWhatWouldBreakTheBoard) {
    // Each row is put to both checks. The over-long run still lies on a grid line and so has a
    // direction, which is all the board asks, while a stored level also needs the length its
    // template covers.
    const struct {
        const char* name;
        std::function<void(LevelData&)> change;
        const char* boardError; // nullptr: the board takes it
        bool stored;            // a stored level may hold it
    } cases[] = {
        {"sound", [](LevelData&) {}, nullptr, true},
        {"no capybaras", [](LevelData& d) { d.characterDatas.clear(); }, nullptr, false},
        {"lock without a key", [](LevelData& d) { d.characterDatas[1].hasKey = false; }, nullptr, false},
        {"run longer than its template", [](LevelData& d) { d.characterDatas[0].endCell.idY = 3; }, nullptr, false},
        {"stone under a capybara",
         [](LevelData& d) {
             // Moves the only stone onto the middle cell of capybara 0.
             d.stoneDatas[0].cell = {2, 1};
         },
         nullptr, false},
        {"cell off the board", [](LevelData& d) { d.lockedCells[0].idX = 5; },
         "levelData.lockedCells[0].idX: 5 is off the board", false},
        {"start equals end", [](LevelData& d) { d.characterDatas[0].endCell = d.characterDatas[0].startCell; },
         "levelData.characterDatas[0].endCell: equals the start cell", false},
        {"link to no capybara", [](LevelData& d) { d.characterDatas[2].characterLinked = 3; },
         "levelData.characterDatas[2].characterLinked: 3 is out of range", false},
    };
    const LevelAssetResult good = ParseLevelAsset(GoodLevel().dump(), "good.json");
    ASSERT_TRUE(good.Ok()) << good.Error();
    for (const auto& c : cases) {
        // The expectations below do not print the case name themselves, so this adds it to their
        // failure messages.
        SCOPED_TRACE(c.name);
        // A copy, so that each change starts from the sound level.
        LevelData data = good.asset->levelData;
        c.change(data);
        // A stored level is acceptable exactly when the list of errors is empty.
        EXPECT_EQ(ValidateLevelData(data, "x.json").empty(), c.stored);
        const ValidLevelResult board = ValidateForBoard(data, "x.json");
        EXPECT_EQ(board.Ok(), c.boardError == nullptr) << board.Error();
        if (c.boardError) {
            EXPECT_NE(board.Error().find(std::string("x.json: ") + c.boardError), std::string::npos) << board.Error();
        } else if (board.Ok()) {
            // An accepted level must reach the board with no capybara dropped; in the case without
            // capybaras this compares 0 with 0.
            EXPECT_EQ(board.level->data().characterDatas.size(), data.characterDatas.size());
        }
    }
}

TEST(LevelLoader, MalformedJsonGivesItsPosition) {
    const struct {
        const char* text;
        const char* expected;
    } cases[] = {
        {"{\"levelData\": {\"width\": 5,, }}", "Levels/9.json: malformed JSON: parse error at line 1, column 27"},
        {"{\n  \"levelData\": tru\n}", "parse error at line 3"},
        {"", "malformed JSON"},
        {"[1, 2]", "Levels/9.json: (root): expected an object holding levelData"},
    };
    for (const auto& c : cases) {
        const LevelAssetResult result = ParseLevelAsset(c.text, "Levels/9.json");
        EXPECT_FALSE(result.Ok()) << c.text;
        EXPECT_NE(result.Error().find(c.expected), std::string::npos) << c.text << "\n  got: " << result.Error();
    }
}

Json GoodTable() {
    Json rows = Json::array();
    for (int level = 1; level <= 40; ++level) {
        // Row index is level - 1. Levels 10, 20, 30 and 40 get type 2, and level 7 alone
        // introduces an element.
        rows.push_back({{"eTypeLevel", level % 10 == 0 ? 2 : 0}, {"coin", 15}, {"eTypeElement", level == 7 ? 1 : 0}});
    }
    return {{"levelInfos", rows}};
}

TEST(LevelInfoTable, ReadsFortyRows) {
    const LevelInfoTableResult result = ParseLevelInfoTable(GoodTable().dump(), "LevelInfoTable.json");
    ASSERT_TRUE(result.Ok()) << result.Error();
    ASSERT_EQ(result.table->levelInfos.size(), 40u);
    // Index 6 is level 7, and index 19 below is level 20.
    EXPECT_EQ(result.table->levelInfos[6].eTypeElement, eTypeElement::KeyAndLock);
    EXPECT_EQ(result.table->levelInfos[19].eTypeLevel, eTypeLevel::SuperHard);
    EXPECT_EQ(result.table->levelInfos[0].coin, 15);
}

TEST(LevelInfoTable, RefusesBrokenTables) {
    // Erasing index 39 leaves 39 rows, one under the 40 required. In the last case index 9 is
    // level 10, which repeats the element of level 7. Element 0 may repeat, as it does in 39 rows
    // of the sound table, so the rule against repeats covers real introductions only.
    const BrokenCase cases[] = {
        {"a row short", [](Json& j) { j["levelInfos"].erase(39); },
         "LevelInfoTable.json: levelInfos: has 39 rows; one per hand-made level (40) is needed"},
        {"unknown level type", [](Json& j) { j["levelInfos"][2]["eTypeLevel"] = 3; },
         "levelInfos[2].eTypeLevel: 3 is not a level type"},
        {"unknown element", [](Json& j) { j["levelInfos"][4]["eTypeElement"] = -1; },
         "levelInfos[4].eTypeElement: -1 is not a board element"},
        {"no reward", [](Json& j) { j["levelInfos"][0]["coin"] = 0; },
         "levelInfos[0].coin: 0 is not a sensible reward"},
        {"reward as text", [](Json& j) { j["levelInfos"][0]["coin"] = "15"; },
         "levelInfos[0].coin: expected an integer"},
        {"missing field", [](Json& j) { j["levelInfos"][8].erase("eTypeLevel"); },
         "levelInfos[8].eTypeLevel: missing field"},
        {"element introduced twice", [](Json& j) { j["levelInfos"][9]["eTypeElement"] = 1; },
         "levelInfos[9].eTypeElement: KeyAndLock is already introduced by level 7"},
    };
    for (const BrokenCase& c : cases) {
        // Built anew for each case, so a row erased earlier is back again.
        Json table = GoodTable();
        c.breakIt(table);
        const LevelInfoTableResult result = ParseLevelInfoTable(table.dump(), "LevelInfoTable.json");
        EXPECT_FALSE(result.Ok()) << c.name;
        EXPECT_NE(result.Error().find(c.expected), std::string::npos) << c.name << "\n  got: " << result.Error();
    }
}

} // namespace
} // namespace capy
