// The element panel follows the selection: a moved capybara keeps its pair and colour, the panel
// never shows a selection that is gone, the remove button names what it removes and offers only
// that, the size list holds the sizes there are, and the picked piece and the cell under the
// pointer are named.
#include <gtest/gtest.h>

#include "EditorSim.h"

using namespace editor;
using capy::BoardShape;

namespace {

const BoardShape BOARD{5, 5, true};

json Capybara(const std::string& id, int sx, int sy, int ex, int ey, bool locked, bool key, int colour, int linked) {
    return {{"id", id},         {"startCell", {{"idX", sx}, {"idY", sy}}}, {"endCell", {{"idX", ex}, {"idY", ey}}},
            {"isLockDirection", false}, {"hasLocked", locked}, {"hasKey", key}, {"idLinked", colour},
            {"characterLinked", linked}};
}

// Capybara 0 carries the key of colour 2 that opens capybara 1; cell (4, 4) is locked.
json Pair() {
    return {{"levelData",
             {{"width", 5},
              {"height", 5},
              {"isCenterHighest", true},
              {"lockedCells", json::array({{{"idX", 4}, {"idY", 4}}})},
              {"stoneDatas", json::array()},
              {"characterDatas", json::array({Capybara("Character2", 0, 0, 0, 1, false, true, 2, 1),
                                              Capybara("Character3", 2, 0, 2, 2, true, false, 2, 0)})}}}};
}

std::string PickKeyCarrier() { return ClickCapybara(BOARD, {0, 0}, {0, 1}); }

} // namespace

TEST(EditorPanelTest, AMovedCapybaraKeepsItsPairAndColour) {
    Editor editor;
    editor.resources.WriteJson("Levels/pair.json", Pair());
    const SimRun run = editor.Run(Load("pair") + PickKeyCarrier() + ClickCell(BOARD, 4, 0) + ClickCell(BOARD, 4, 1) +
                                  "click LevelDesign.CreateElementOnMap\nstate\n");
    ASSERT_EQ(run.status, 0) << Errors(run);
    const json moved = States(run).at(0)["characters"][0];
    EXPECT_EQ(moved["startCell"], json::array({4, 0}));
    EXPECT_EQ(moved["endCell"], json::array({4, 1}));
    EXPECT_EQ(moved["hasKey"], true);
    EXPECT_EQ(moved["idLinked"], 2);
    EXPECT_EQ(moved["keySprite"], "Sprites/Key/Key2");
    EXPECT_EQ(moved["idCharactedLinked"], 1);
    EXPECT_EQ(moved["linked"], 1);
}

// After each of these nothing is picked, and the panel says so: no remove button, toggles off,
// no start or end cell.
TEST(EditorPanelTest, ThePanelLetsGoOfASelectionThatIsGone) {
    struct Case {
        std::string name, script;
    };
    const std::vector<Case> cases = {
        {"load", Load("pair")},
        {"new board", NewBoard("5", "5")},
        {"clear", "click LevelDesign.ClearLevel\n"},
        {"link", "click LevelDesign.SelectCharacterLinked\n" + ClickCapybara(BOARD, {2, 0}, {2, 2})},
        {"a click on nothing", ClickAt(20, 20)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Editor editor;
        editor.resources.WriteJson("Levels/pair.json", Pair());
        const SimRun run = editor.Run(Load("pair") + PickKeyCarrier() + "state\n" + c.script + "state\n");
        ASSERT_EQ(run.status, 0) << Errors(run);
        const auto s = States(run);
        ASSERT_EQ(s.size(), 2u);
    for (const json& st : s) ASSERT_TRUE(st.contains("panel"));
        for (const json& st : s) ASSERT_TRUE(st.contains("panel"));
        EXPECT_EQ(s[0]["panel"]["hasKey"], true);
        EXPECT_EQ(s[0]["panel"]["startCellTxt"], "0-0");
        EXPECT_EQ(s[0]["buttons"]["remove"], true);
        const json& after = s[1];
        EXPECT_EQ(after["current"]["character"], -1);
        EXPECT_EQ(after["buttons"]["remove"], false);
        EXPECT_EQ(after["panel"]["hasKey"], false);
        EXPECT_EQ(after["panel"]["hasLocked"], false);
        EXPECT_EQ(after["panel"]["startCellTxt"], "");
        EXPECT_EQ(after["panel"]["endCellTxt"], "");
        EXPECT_EQ(after["panel"]["pickedTxt"], "");
    }
}

// Remove names what it removes, in the kind being edited: a locked cell picked while a capybara
// is being made offers no remove, so the capybara cannot be deleted by mistake.
TEST(EditorPanelTest, RemoveNamesWhatItRemovesAndOffersNothingElse) {
    Editor editor;
    editor.resources.WriteJson("Levels/pair.json", Pair());
    const SimRun run = editor.Run(Load("pair") + PickKeyCarrier() + "state\n" +
                                  "click LevelDesign.SelectElement(CellLocked)\n" + ClickCell(BOARD, 4, 4) + "state\n" +
                                  "click LevelDesign.SelectElement(Character)\nclick LevelDesign.CreateElement\n" +
                                  ClickCell(BOARD, 4, 4) + "state\n");
    ASSERT_EQ(run.status, 0) << Errors(run);
    const auto s = States(run);
    ASSERT_EQ(s.size(), 3u);
    for (const json& st : s) ASSERT_TRUE(st.contains("panel"));
    EXPECT_EQ(s[0]["panel"]["removeTxt"], "Remove capybara 0");
    EXPECT_EQ(s[1]["buttons"]["remove"], true);
    EXPECT_EQ(s[1]["panel"]["removeTxt"], "Unlock cell 4-4");
    EXPECT_EQ(s[2]["current"]["character"], 2);
    EXPECT_EQ(s[2]["current"]["startCell"], json::array({4, 4}));
    EXPECT_EQ(s[2]["buttons"]["remove"], false);
}

// The size list holds the sizes that have a capybara, and follows the capybara picked; the
// picked piece is named, and the cell under the pointer shows its address.
TEST(EditorPanelTest, SizesThePickedPieceAndTheCellUnderThePointerAreShown) {
    Editor editor;
    editor.resources.WriteJson("Levels/pair.json", Pair());
    const capy::BoardPoint cell = capy::CellLocalPosition(BOARD, {3, 1});
    std::ostringstream hover;
    hover << "movew " << cell.x << " " << cell.y << "\nstate\nmovew 20 20\nstate\n";
    const SimRun run = editor.Run("state\n" + Load("pair") + ClickCapybara(BOARD, {2, 0}, {2, 2}) + "state\n" +
                                  hover.str());
    ASSERT_EQ(run.status, 0) << Errors(run);
    const auto s = States(run);
    ASSERT_EQ(s.size(), 4u);
    for (const json& st : s) ASSERT_TRUE(st.contains("panel"));
    EXPECT_EQ(s[0]["panel"]["sizes"], json::array({"2", "3", "4", "5"}));
    EXPECT_EQ(s[0]["panel"]["size"], "2");
    EXPECT_EQ(s[1]["panel"]["size"], "3");
    EXPECT_EQ(s[1]["panel"]["pickedTxt"], "Picked: capybara 1, size 3");
    EXPECT_EQ(s[2]["panel"]["hoverTxt"], "Cell 3-1");
    EXPECT_EQ(s[3]["panel"]["hoverTxt"], "");
}
