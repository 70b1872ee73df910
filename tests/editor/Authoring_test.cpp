// Authoring on the editor board with the pointer and the controls: picking cells, creating and
// placing capybaras and stones, locking cells, links, the key and lock colours, and the place
// button with a selection missing.
#include <gtest/gtest.h>

#include "EditorSim.h"

using namespace editor;
using capy::BoardShape;

namespace {

const BoardShape BOARD{7, 7, true};

std::string NewSevenBoard() { return NewBoard("7", "7"); }

// A new capybara of `size` placed from `start` to `end`.
std::string PlaceCapybara(int size, capy::CellData start, capy::CellData end) {
    return "click LevelDesign.SelectElement(Character)\nchoose LevelDesign.typeCharacterDropDown " +
           std::to_string(size - 2) + "\nclick LevelDesign.CreateElement\n" + ClickCell(BOARD, start.idX, start.idY) +
           ClickCell(BOARD, end.idX, end.idY) + "click LevelDesign.CreateElementOnMap\n";
}

} // namespace

TEST(EditorAuthoringTest, CharacterPicksFillStartThenEndAndAThirdOnlyHighlights) {
    Editor editor;
    const SimRun run = editor.Run(NewSevenBoard() + "click LevelDesign.CreateElement\n" + ClickCell(BOARD, 3, 1) +
                                  "state\n" + ClickCell(BOARD, 3, 3) + "state\n" + ClickCell(BOARD, 5, 2) + "state\n" +
                                  ClickAt(20, 20) + "state\n");
    ASSERT_EQ(run.status, 0) << Errors(run);
    const auto s = States(run);
    ASSERT_EQ(s.size(), 4u);
    EXPECT_EQ(s[0]["current"]["startCell"], json::array({3, 1}));
    EXPECT_TRUE(s[0]["current"]["endCell"].is_null());
    EXPECT_EQ(s[1]["current"]["endCell"], json::array({3, 3}));
    EXPECT_EQ(s[2]["current"]["startCell"], json::array({3, 1}));
    EXPECT_EQ(s[2]["current"]["endCell"], json::array({3, 3}));
    EXPECT_EQ(s[2]["current"]["cell"], json::array({5, 2}));
    // In Character mode earlier picks stay highlighted.
    for (auto [x, y] : {std::pair{3, 1}, {3, 3}, {5, 2}}) EXPECT_TRUE((*CellOf(s[2], x, y))["selected"]) << x << y;
    // A click on nothing drops the picks; the capybara just made stays current.
    EXPECT_TRUE(s[3]["current"]["cell"].is_null());
    EXPECT_TRUE(s[3]["current"]["startCell"].is_null());
    EXPECT_FALSE((*CellOf(s[3], 3, 1))["selected"]);
    EXPECT_EQ(s[3]["current"]["character"], 0);
}

TEST(EditorAuthoringTest, APlacedCapybaraLiesOnItsStartCellFacingItsEndCell) {
    struct Case {
        int size;
        capy::CellData start, end;
        double rotation;
    };
    const std::vector<Case> cases = {
        {3, {2, 4}, {2, 2}, -90}, // straight down
        {2, {4, 2}, {3, 2}, 150}, // up-left
        {3, {6, 5}, {4, 6}, 150}, {2, {0, 5}, {0, 6}, 90}, {4, {0, 0}, {3, 1}, 30},
    };
    std::string script = NewSevenBoard();
    for (const Case& c : cases) script += PlaceCapybara(c.size, c.start, c.end);
    script += "state\n";
    Editor editor;
    const SimRun run = editor.Run(script);
    ASSERT_EQ(run.status, 0) << Errors(run);
    const json s = States(run).at(0);
    ASSERT_EQ(s["characters"].size(), cases.size());
    for (std::size_t i = 0; i < cases.size(); ++i) {
        SCOPED_TRACE(i);
        const json& c = s["characters"][i];
        EXPECT_EQ(c["size"], cases[i].size);
        EXPECT_EQ(c["id"], "Character" + std::to_string(cases[i].size));
        EXPECT_EQ(c["startCell"], json::array({cases[i].start.idX, cases[i].start.idY}));
        EXPECT_NEAR(c["rotation"].get<double>(), cases[i].rotation, 1e-3);
        const capy::BoardPoint p = capy::CellLocalPosition(BOARD, cases[i].start);
        EXPECT_NEAR(c["position"][0].get<double>(), p.x, 1e-4);
        EXPECT_NEAR(c["position"][1].get<double>(), p.y, 1e-4);
        EXPECT_FALSE(c["selected"]);
    }
    EXPECT_FALSE(s["buttons"]["place"]);
    EXPECT_FALSE((*CellOf(s, 2, 4))["selected"]);
}

TEST(EditorAuthoringTest, AnEndCellToTheLeftTurnsTheCapybaraToHalfACircle) {
    // Straight left is no grid line, yet the editor places what it is told (its checks come at
    // export): the turn is the angle of the vector, 180 degrees.
    Editor editor;
    const SimRun run = editor.Run(NewSevenBoard() + PlaceCapybara(3, {4, 3}, {2, 3}) + "state\n");
    ASSERT_EQ(run.status, 0) << Errors(run);
    const json c = States(run).at(0)["characters"][0];
    EXPECT_NEAR(std::fabs(c["rotation"].get<double>()), 180, 1e-3);
}

TEST(EditorAuthoringTest, LinkingLinksBothWaysAndReleasesTheCurrentCapybara) {
    const std::string board = NewSevenBoard() + PlaceCapybara(2, {0, 0}, {0, 1}) + PlaceCapybara(2, {4, 0}, {4, 1}) +
                              PlaceCapybara(2, {6, 0}, {6, 1});
    Editor editor;
    const SimRun run = editor.Run(
        board + ClickCapybara(BOARD, {4, 0}, {4, 1}) + "click LevelDesign.SelectCharacterLinked\n" + "state\n" +
        ClickCapybara(BOARD, {6, 0}, {6, 1}) + "state\n" + ClickCell(BOARD, 2, 3) + ClickCell(BOARD, 2, 4) + "state\n" +
        // picked again, it can be laid on those cells
        ClickCapybara(BOARD, {4, 0}, {4, 1}) + ClickCell(BOARD, 2, 3) + ClickCell(BOARD, 2, 4) +
        "click LevelDesign.CreateElementOnMap\nstate\n" +
        // link mode with nothing current links nothing
        "click LevelDesign.SelectCharacterLinked\n" + ClickCapybara(BOARD, {0, 0}, {0, 1}) + "state\n");
    ASSERT_EQ(run.status, 0) << Errors(run);
    const auto s = States(run);
    ASSERT_EQ(s.size(), 5u);
    EXPECT_TRUE(s[0]["isSelectingLinked"]);
    EXPECT_EQ(s[0]["current"]["character"], 1);
    EXPECT_FALSE(s[1]["isSelectingLinked"]);
    EXPECT_EQ(s[1]["characters"][1]["linked"], 2);
    EXPECT_EQ(s[1]["characters"][2]["linked"], 1);
    EXPECT_EQ(s[1]["characters"][1]["idCharactedLinked"], 2);
    EXPECT_EQ(s[1]["characters"][2]["idCharactedLinked"], 1);
    EXPECT_EQ(s[1]["current"]["character"], -1);
    EXPECT_FALSE(s[1]["characters"][1]["selected"]);
    // Cells picked now place nothing: there is no capybara to place until one is picked again.
    EXPECT_FALSE(s[2]["buttons"]["place"]);
    EXPECT_EQ(s[2]["current"]["character"], -1);
    EXPECT_EQ(s[3]["characters"][1]["startCell"], json::array({2, 3}));
    EXPECT_EQ(s[3]["characters"][1]["linked"], 2); // laying it elsewhere keeps the link
    EXPECT_EQ(s[4]["characters"][0]["linked"], -1);
    EXPECT_FALSE(s[4]["isSelectingLinked"]);
    EXPECT_NE(s[4]["message"].get<std::string>().find("Pick the capybara to link"), std::string::npos);
}

TEST(EditorAuthoringTest, TogglesAndTheColourChangeThePickedCapybara) {
    const std::string pick = ClickCapybara(BOARD, {2, 2}, {2, 3});
    Editor editor;
    const SimRun run =
        editor.Run(NewSevenBoard() + PlaceCapybara(2, {2, 2}, {2, 3}) + pick +
                   // the colour goes in while key and lock are hidden...
                   "type LevelDesign.idLinkedCharacter 3\nstate\n" +
                   // ...and shows when they are
                   "click LevelDesign.OnValueKeyChanged\nclick LevelDesign.OnValueLockedChanged\n"
                   "click LevelDesign.OnValueLockDirectionChanged\nstate\n" +
                   // not a number, or past the colour table: nothing changes
                   "type LevelDesign.idLinkedCharacter x\nstate\ntype LevelDesign.idLinkedCharacter 6\nstate\n" +
                   // the field is read as the link number when placing; text there places nothing
                   ClickCell(BOARD, 5, 1) + ClickCell(BOARD, 5, 2) +
                   "type LevelDesign.idLinkedCharacter 1a\n"
                   "click LevelDesign.CreateElementOnMap\nstate\n");
    ASSERT_EQ(run.status, 0) << Errors(run);
    const auto s = States(run);
    ASSERT_EQ(s.size(), 5u);
    const json& hidden = s[0]["characters"][0];
    EXPECT_FALSE(hidden["hasKey"]);
    EXPECT_EQ(hidden["idLinked"], 3);
    EXPECT_EQ(hidden["keySprite"], "Sprites/Key/Key3");
    EXPECT_EQ(hidden["lockSprite"], "Sprites/Lock/Lock3");
    const json& shown = s[1]["characters"][0];
    EXPECT_TRUE(shown["hasKey"]);
    EXPECT_TRUE(shown["hasLocked"]);
    EXPECT_TRUE(shown["isLockDirection"]);
    EXPECT_EQ(shown["keySprite"], "Sprites/Key/Key3");
    for (std::size_t i : {2u, 3u}) {
        EXPECT_EQ(s[i]["characters"][0]["idLinked"], 3) << i;
        EXPECT_NE(s[i]["message"], "") << i;
    }
    EXPECT_EQ(s[4]["characters"][0]["startCell"], json::array({2, 2}));
    EXPECT_EQ(s[4]["current"]["character"], 0);
    EXPECT_NE(s[4]["message"].get<std::string>().find("whole number"), std::string::npos);
}

TEST(EditorAuthoringTest, PlacingWithASelectionMissingDoesNothingAndSaysWhat) {
    // Each place press where the button shows with a piece of the selection missing (the
    // missing capybara is in the linking test: linking releases it).
    std::string script = NewSevenBoard();
    script += "click LevelDesign.SelectElement(Character)\nclick LevelDesign.CreateElement\n";
    script += "click LevelDesign.CreateElementOnMap\nstate\n";
    script += ClickCell(BOARD, 1, 1) + "click LevelDesign.CreateElementOnMap\nstate\n";
    script += "click LevelDesign.SelectElement(Stone)\nclick LevelDesign.CreateElement\n";
    script += ClickAt(20, 20) + "click LevelDesign.CreateElementOnMap\nstate\n";
    script += "click LevelDesign.SelectElement(CellLocked)\nclick LevelDesign.CreateElementOnMap\nstate\n";
    Editor editor;
    const SimRun run = editor.Run(script);
    ASSERT_EQ(run.status, 0) << Errors(run);
    const auto s = States(run);
    ASSERT_EQ(s.size(), 4u);
    EXPECT_EQ(s[0]["message"], "Pick the start cell");
    EXPECT_EQ(s[1]["message"], "Pick the end cell");
    EXPECT_EQ(s[2]["message"], "Pick the cell for the stone");
    EXPECT_EQ(s[3]["message"], "Pick a cell to lock");
    // Nothing moved: the capybara and the stone still wait at the spawn anchor.
    EXPECT_TRUE(s[3]["characters"][0]["startCell"].is_null());
    ASSERT_EQ(s[3]["stones"].size(), 1u);
    EXPECT_EQ(s[3]["current"]["stone"], 0);
    for (const json& c : s[3]["cells"]) EXPECT_FALSE(c["isLocked"]);
}

TEST(EditorAuthoringTest, StonesAndLockedCellsArePlacedPickedAndRemoved) {
    std::string script = NewSevenBoard();
    script += "click LevelDesign.SelectElement(Stone)\nclick LevelDesign.CreateElement\n" + ClickCell(BOARD, 3, 3) +
              "click LevelDesign.CreateElementOnMap\n";
    script += "click LevelDesign.SelectElement(CellLocked)\n" + ClickCell(BOARD, 1, 1) +
              "click LevelDesign.CreateElementOnMap\n" + ClickCell(BOARD, 5, 5) +
              "click LevelDesign.CreateElementOnMap\nstate\n";
    // a locked cell picked offers removal, which unlocks it
    script += ClickCell(BOARD, 1, 1) + "state\nclick LevelDesign.RemoveElementOnMap\n";
    // the stone picked turns green and is removed
    script += ClickCell(BOARD, 3, 3) + "state\nclick LevelDesign.RemoveElementOnMap\nstate\n";
    Editor editor;
    const SimRun run = editor.Run(script);
    ASSERT_EQ(run.status, 0) << Errors(run);
    const auto s = States(run);
    ASSERT_EQ(s.size(), 4u);
    ASSERT_EQ(s[0]["stones"].size(), 1u);
    EXPECT_EQ(s[0]["stones"][0]["idX"], 3);
    EXPECT_EQ(s[0]["stones"][0]["idY"], 3);
    EXPECT_TRUE((*CellOf(s[0], 1, 1))["isLocked"]);
    EXPECT_TRUE((*CellOf(s[0], 5, 5))["isLocked"]);
    EXPECT_TRUE(s[0]["buttons"]["place"]); // more cells may be locked one after another
    EXPECT_TRUE(s[1]["buttons"]["remove"]);
    EXPECT_EQ(s[2]["eTypeElement"], "Stone");
    EXPECT_TRUE(s[2]["stones"][0]["selected"]);
    EXPECT_FALSE((*CellOf(s[3], 1, 1))["isLocked"]);
    EXPECT_TRUE((*CellOf(s[3], 5, 5))["isLocked"]);
    EXPECT_TRUE(s[3]["stones"].empty());
    EXPECT_FALSE(s[3]["buttons"]["remove"]);
}

TEST(EditorAuthoringTest, SaveChangesNothing) {
    Editor editor;
    const SimRun run =
        editor.Run(NewSevenBoard() + PlaceCapybara(2, {2, 2}, {2, 3}) + "state\nclick LevelDesign.SaveLevel\nstate\n");
    ASSERT_EQ(run.status, 0) << Errors(run);
    const auto s = States(run);
    ASSERT_EQ(s.size(), 2u);
    EXPECT_EQ(s[0], s[1]);
    EXPECT_FALSE(std::filesystem::exists(editor.exports()));
}
