// The editor's board: laying out by width and height, loading stored levels with every piece on
// the game's cells, and the board and level inputs that must change nothing.
#include <gtest/gtest.h>

#include <cmath>

#include "EditorSim.h"
#include "board/LevelLoader.h"
#include "engine/ResourcePaths.h"

using namespace editor;
using capy::BoardShape;

namespace {

// Counts the cells in each column from their `idX`. An empty column between others counts as 0,
// but empty columns at the right end leave no trace, so the result can be shorter than the board
// is wide.
std::vector<int> ColumnSizes(const json& state) {
    std::vector<int> sizes;
    for (const json& c : state["cells"]) {
        const int x = c["idX"];
        // The list grows to fit whichever column turns up, so the cells may come in any order. For
        // a 3 x 1 board, the cells (0, 0) and (2, 0) give {1, 0, 1}.
        if (x >= static_cast<int>(sizes.size())) sizes.resize(static_cast<std::size_t>(x) + 1, 0);
        ++sizes[static_cast<std::size_t>(x)];
    }
    return sizes;
}

} // namespace

TEST(EditorLayoutTest, BoardSizesGiveTheCentreHighestColumns) {
    struct Case {
        std::string width, height;
        std::vector<int> columns;
    };
    // Odd columns hold one cell fewer than even ones. A zero or negative width is accepted and
    // gives an empty board without a message, and 14 x 14 is the largest size allowed.
    const std::vector<Case> cases = {
        {"3", "4", {4, 3, 4}},
        {"0", "5", {}},
        {"3", "1", {1, 0, 1}}, // odd columns hold no cells at all
        {"5", "5", {5, 4, 5, 4, 5}},
        {"14", "14", {14, 13, 14, 13, 14, 13, 14, 13, 14, 13, 14, 13, 14, 13}},
        {"-2", "5", {}},
    };
    std::string script;
    // The boards follow one another in a single run, so the empty 0 x 5 board also shows that
    // laying out removes the cells of the 3 x 4 one before it.
    for (const Case& c : cases) script += NewBoard(c.width, c.height) + "state\n";
    Editor editor;
    const SimRun run = editor.Run(script);
    ASSERT_EQ(run.status, 0) << Errors(run);
    const auto states = States(run);
    ASSERT_EQ(states.size(), cases.size());
    for (std::size_t i = 0; i < cases.size(); ++i) {
        SCOPED_TRACE(cases[i].width + " x " + cases[i].height);
        std::vector<int> columns = ColumnSizes(states[i]);
        // Both lists are padded with zeros to the same length, so empty columns at the right end
        // do not count as a difference. Extra cells still do: {4, 3, 4} against an expected {} is
        // compared with {0, 0, 0} and fails.
        columns.resize(std::max(columns.size(), cases[i].columns.size()), 0);
        std::vector<int> expected = cases[i].columns;
        expected.resize(columns.size(), 0);
        EXPECT_EQ(columns, expected);
        EXPECT_EQ(states[i]["message"], "");
    }

    // Width 3, height 4: columns at -0.7967434, 0, 0.7967434; even columns from -1.38 up by
    // 0.92, the odd one half a pitch higher.
    const json& board = states[0];
    // Each column is centred on zero. Four cells 0.92 apart start at -1.5 x 0.92 = -1.38, and the
    // middle column's three start at -0.92.
    const std::vector<std::tuple<int, int, double, double>> expected = {
        {0, 0, -0.7967434, -1.38}, {0, 3, -0.7967434, 1.38}, {1, 0, 0, -0.92},        {1, 1, 0, 0},
        {1, 2, 0, 0.92},           {2, 1, 0.7967434, -0.46}, {2, 2, 0.7967434, 0.46},
    };
    for (const auto& [x, y, px, py] : expected) {
        const json* cell = CellOf(board, x, y);
        // This has to be an assertion that stops the test, since `CellOf` returns null for a cell
        // the board lacks and the next lines dereference it.
        ASSERT_NE(cell, nullptr) << x << "," << y;
        EXPECT_NEAR((*cell)["position"][0].get<double>(), px, 1e-5) << x << "," << y;
        EXPECT_NEAR((*cell)["position"][1].get<double>(), py, 1e-5) << x << "," << y;
    }
}

TEST(EditorLayoutTest, BadBoardAndLevelInputChangeNothing) {
    struct Case {
        std::string name, script, message;
    };
    // A number too long for the field is reported as too large, not as malformed, while a decimal
    // point, a space or trailing letters make the input no whole number. A path that leaves the
    // level folder gets the same answer as a level that does not exist.
    const std::vector<Case> cases = {
        {"width not a number", NewBoard("abc", "5"), "whole numbers"},
        {"height with a space", NewBoard("5", "5 5"), "whole numbers"},
        {"height with junk", NewBoard("5", "5x"), "whole numbers"},
        {"width past the field's limit", NewBoard("99999999999", "5"), "up to 14 x 14"},
        {"width with a decimal point", NewBoard("5.5", "5"), "whole numbers"},
        {"wider than the editor shows", NewBoard("15", "5"), "up to 14 x 14"},
        {"taller than the editor shows", NewBoard("5", "40"), "up to 14 x 14"},
        {"no such level", Load("99"), "No level asset Levels/99"},
        {"a level name leaving the folder", Load("../Scenes/Game"), "No level asset"},
        {"a level that is not a level", Load("../LevelInfoTable"), "No level asset"},
    };
    // No case asks for a height of 6, so an input applied only in part would show: with `abc` x
    // `5`, taking just the height would turn 6 into 5.
    std::string script = NewBoard("5", "6") + "state\n";
    for (const Case& c : cases) script += c.script + "state\n";
    Editor editor;
    const SimRun run = editor.Run(script);
    ASSERT_EQ(run.status, 0) << Errors(run);
    const auto states = States(run);
    ASSERT_EQ(states.size(), cases.size() + 1);
    // Every case is compared with this first board and not with the one before it, so damage done
    // by one case stays visible in those that follow.
    const json before = states[0]["cells"];
    for (std::size_t i = 0; i < cases.size(); ++i) {
        SCOPED_TRACE(cases[i].name);
        // State 0 is the board before any bad input, so case i is answered by state i + 1.
        const json& s = states[i + 1];
        EXPECT_EQ(s["cells"], before);
        EXPECT_EQ(s["width"], 5);
        EXPECT_EQ(s["height"], 6);
        EXPECT_NE(s["message"].get<std::string>().find(cases[i].message), std::string::npos) << s["message"];
    }
}

TEST(EditorLayoutTest, EveryShippedLevelLoadsWithAllItsPiecesOnTheGamesCells) {
    std::string script;
    for (int level = 1; level <= 40; ++level) script += Load(std::to_string(level)) + "state\n";
    Editor editor;
    const SimRun run = editor.Run(script);
    ASSERT_EQ(run.status, 0) << Errors(run);
    const auto states = States(run);
    ASSERT_EQ(states.size(), 40u);
    for (int level = 1; level <= 40; ++level) {
        SCOPED_TRACE("level " + std::to_string(level));
        // The expected values come straight from the asset's JSON and not through the level
        // loader, so a loading mistake cannot appear on both sides of the comparison.
        const json asset = ResourceOverlay::ReadReal("Levels/" + std::to_string(level) + ".json")["levelData"];
        const json& s = states[static_cast<std::size_t>(level - 1)];
        const BoardShape shape{asset["width"], asset["height"], asset["isCenterHighest"]};
        // An empty message means the editor found nothing to report about the level, unlike the
        // two broken levels below.
        EXPECT_EQ(s["message"], "");
        EXPECT_EQ(s["isCenterHighest"], asset["isCenterHighest"]);
        // The total is summed column by column because the columns differ in height: with the
        // centre highest, a 3 x 4 board has 4 + 3 + 4 = 11 cells.
        int cellCount = 0;
        for (int x = 0; x < shape.width; ++x) cellCount += capy::ColumnCellCount(shape, x);
        EXPECT_EQ(s["cells"].size(), static_cast<std::size_t>(cellCount));
        for (const json& c : s["cells"]) {
            // The cells are checked against the shared board geometry at the indices they report,
            // and the first one out of place ends the test instead of printing a failure for each
            // cell.
            const capy::BoardPoint p = capy::CellLocalPosition(shape, {c["idX"], c["idY"]});
            ASSERT_NEAR(c["position"][0].get<double>(), p.x, 1e-4);
            ASSERT_NEAR(c["position"][1].get<double>(), p.y, 1e-4);
        }
        for (const json& locked : asset["lockedCells"]) {
            const json* cell = CellOf(s, locked["idX"], locked["idY"]);
            ASSERT_NE(cell, nullptr);
            EXPECT_TRUE((*cell)["isLocked"]);
        }
        ASSERT_EQ(s["characters"].size(), asset["characterDatas"].size());
        // Capybaras must keep the order of the asset, because `characterLinked` is an index into
        // that list.
        for (std::size_t i = 0; i < s["characters"].size(); ++i) {
            const json& shown = s["characters"][i];
            const json& record = asset["characterDatas"][i];
            EXPECT_EQ(shown["id"], record["id"]);
            EXPECT_EQ(shown["startCell"], json::array({record["startCell"]["idX"], record["startCell"]["idY"]}));
            EXPECT_EQ(shown["endCell"], json::array({record["endCell"]["idX"], record["endCell"]["idY"]}));
            const capy::BoardPoint p =
                capy::CellLocalPosition(shape, {record["startCell"]["idX"], record["startCell"]["idY"]});
            EXPECT_NEAR(shown["position"][0].get<double>(), p.x, 1e-4);
            EXPECT_NEAR(shown["position"][1].get<double>(), p.y, 1e-4);
            EXPECT_EQ(shown["hasKey"], record["hasKey"]);
            EXPECT_EQ(shown["hasLocked"], record["hasLocked"]);
            // The editor resolves the link only for a capybara with a key or a lock. For the
            // others the number in the asset has no effect, so it may differ from the -1 shown for
            // no link.
            if (record["hasKey"] || record["hasLocked"]) {
                EXPECT_EQ(shown["linked"], record["characterLinked"]);
            }
        }
        ASSERT_EQ(s["stones"].size(), asset["stoneDatas"].size());
        for (std::size_t i = 0; i < s["stones"].size(); ++i) {
            EXPECT_EQ(s["stones"][i]["idX"], asset["stoneDatas"][i]["cell"]["idX"]);
            EXPECT_EQ(s["stones"][i]["idY"], asset["stoneDatas"][i]["cell"]["idY"]);
        }
    }
    // The log is gathered over the whole run, so one unresolved link in any of the forty levels
    // fails here.
    EXPECT_TRUE(DeveloperLog(run).empty());
}

TEST(EditorLayoutTest, LinkIndicesOutsideTheListAreLoggedAndLeftEmpty) {
    // With three capybaras the valid indices are 0 to 2, so 7, -1 and 9 all miss the list, one
    // past its end for a key, one below zero for a lock, and one on a capybara with neither.
    Editor editor;
    // A key carrier pointing past the list, and a lock pointing at a negative index.
    editor.resources.Write("Levels/90.json", R"({"levelData": {"width": 5, "height": 5, "isCenterHighest": true,
      "lockedCells": [], "stoneDatas": [], "characterDatas": [
      {"id": "Character2", "startCell": {"idX": 0, "idY": 0}, "endCell": {"idX": 0, "idY": 1}, "isLockDirection": false, "hasLocked": false, "hasKey": true, "idLinked": 1, "characterLinked": 7},
      {"id": "Character2", "startCell": {"idX": 2, "idY": 0}, "endCell": {"idX": 2, "idY": 1}, "isLockDirection": false, "hasLocked": true, "hasKey": false, "idLinked": 1, "characterLinked": -1},
      {"id": "Character3", "startCell": {"idX": 4, "idY": 0}, "endCell": {"idX": 4, "idY": 2}, "isLockDirection": true, "hasLocked": false, "hasKey": false, "idLinked": 0, "characterLinked": 9}]}})");
    const SimRun run = editor.Run("state\n" + Load("90") + "state\n");
    ASSERT_EQ(run.status, 0) << Errors(run);
    const auto states = States(run);
    ASSERT_EQ(states.size(), 2u);
    // The first state was taken before the load, so the level is in the second.
    const json& s = states[1];
    ASSERT_EQ(s["characters"].size(), 3u);
    // A link that cannot be resolved is shown as -1, the same as no link, and the capybara itself
    // stays on the board.
    EXPECT_EQ(s["characters"][0]["linked"], -1);
    EXPECT_EQ(s["characters"][1]["linked"], -1);
    // Only key carriers and locked capybaras resolve their link: the third is not looked at.
    EXPECT_EQ(DeveloperLog(run), (std::vector<std::string>{"Error IdCharactedLinked", "Error IdCharactedLinked"}));
    // The board still shows the level, and says it is broken.
    EXPECT_NE(s["message"].get<std::string>().find("problem"), std::string::npos) << s["message"];
}

TEST(EditorLayoutTest, ALevelNamingCellsTheBoardLacksLoadsWhatFitsAndSaysSo) {
    Editor editor;
    // On a 3 x 3 board the middle column has two cells, so locked cell (1, 2) does not exist, nor
    // do stone cell (5, 0) and end cell (0, 7). Those are the three pieces in the message; the
    // stone at (2, 2) fits, since column 2 has three cells.
    editor.resources.Write("Levels/91.json", R"({"levelData": {"width": 3, "height": 3, "isCenterHighest": true,
      "lockedCells": [{"idX": 1, "idY": 2}], "stoneDatas": [{"cell": {"idX": 5, "idY": 0}}, {"cell": {"idX": 2, "idY": 2}}],
      "characterDatas": [
      {"id": "Character2", "startCell": {"idX": 0, "idY": 0}, "endCell": {"idX": 0, "idY": 7}, "isLockDirection": false, "hasLocked": false, "hasKey": false, "idLinked": 0, "characterLinked": 0},
      {"id": "Character2", "startCell": {"idX": 2, "idY": 0}, "endCell": {"idX": 2, "idY": 1}, "isLockDirection": false, "hasLocked": false, "hasKey": false, "idLinked": 0, "characterLinked": 0}]}})");
    const SimRun run = editor.Run(Load("91") + "state\n");
    ASSERT_EQ(run.status, 0) << Errors(run);
    const json s = States(run).at(0);
    ASSERT_EQ(s["characters"].size(), 2u); // the index of the second stays 1
    // The capybara that does not fit keeps its place in the list but has no start cell, although
    // (0, 0) exists: one bad end is enough to leave it unplaced.
    EXPECT_TRUE(s["characters"][0]["startCell"].is_null());
    EXPECT_EQ(s["characters"][1]["startCell"], json::array({2, 0}));
    // A stone without a cell is dropped from the list altogether, unlike the capybara above.
    ASSERT_EQ(s["stones"].size(), 1u);
    EXPECT_NE(s["message"].get<std::string>().find("3 piece(s)"), std::string::npos) << s["message"];
}
