/*
 * Takes whole boards through their life: built from a record, played until the last capybara
 * escapes, given back to the pool and built again. The tests check the events and sounds of a win,
 * that running tweens and old claims do not leak into the next board, that refused records leave
 * an empty grid, and that the JSON state matches the pieces. Records are made with Level first and
 * Capy after it, because Capy works out its end cell from the shape that Level stores.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "BoardFixture.h"
#include "board/BoardState.h"
#include "board/LevelAsset.h"
#include "board/LevelLoader.h"
#include "engine/ResourcePaths.h"

using namespace capy;
using namespace capy::test;

namespace {

TEST_F(BoardTest, TheLastEscapeWinsAndOnlyIt) {
    LevelData data = Level();
    data.characterDatas = {Capy(2, {0, 0}, D90), Capy(2, {2, 0}, D90), Capy(2, {4, 0}, D90)};
    ASSERT_TRUE(Build(data));
    // Empties the event log, so that the first round below sees only what its own escape emits.
    EventNames();
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        // Each capybara points up a column with nothing else in it, so its way off the board is
        // free and the release starts a run.
        Capybara_(i)->OnEndDrag(true);
        RunUntil([&] { return Capybara_(i)->HasEscape(); });
        EXPECT_EQ(grid->GetAmountPetEscape(), i + 1);
        // Reading the log also clears it, so each round compares only its own events: one Escape,
        // and after the last one EndGame right behind it.
        const std::vector<std::string> events = EventNames();
        if (i < 2) {
            EXPECT_EQ(events, std::vector<std::string>{"Escape"});
            EXPECT_TRUE(game->canControl);
            EXPECT_EQ(engine.FindByPath("VFX_Confetti"), nullptr);
        } else {
            EXPECT_EQ(events, (std::vector<std::string>{"Escape", "EndGame"}));
        }
    }
    EXPECT_FALSE(game->canControl);
    EXPECT_EQ(sounds, (std::vector<std::string>{"EndSub", "EndSub", "EndSub", "Confetti"}));
    GameObject* confetti = engine.FindByPath("VFX_Confetti");
    ASSERT_NE(confetti, nullptr);
    EXPECT_EQ(confetti->transform().position(), (Vec3{0, 0, 0}));
    EXPECT_EQ(confetti->transform().localScale(), (Vec3{0.4f, 0.4f, 1})) << "width 5";
    // The engine steps 60 frames a second, so 59 frames stay just short of the one second delay
    // and the single frame after them completes it.
    Run(59);
    EXPECT_EQ(sounds.back(), "Confetti");
    Run(1);
    EXPECT_EQ(sounds.back(), "Win") << "one second after the last escape";
}

TEST_F(BoardTest, ConfettiScaleFollowsTheBoardWidth) {
    // Widths 5, 7 and 9 have scales of their own; the other widths tried, below, between and above
    // them, share 0.575.
    const std::vector<std::pair<int, float>> cases = {{5, 0.4f}, {6, 0.575f}, {7, 0.45f},  {8, 0.575f},
                                                      {9, 0.5f}, {4, 0.575f}, {14, 0.575f}};
    for (const auto& [width, scale] : cases) EXPECT_FLOAT_EQ(Grid::ConfettiScale(width), scale) << width;
}

TEST_F(BoardTest, AnEmptyBoardIsNeverWon) {
    ASSERT_TRUE(Build(Level()));
    // With no capybaras, escaped equals total from the start, at 0 of 0. The event is sent by
    // hand, since no piece could send it, and must still not count as a win.
    engine.events().Emit("Escape");
    EXPECT_TRUE(game->canControl);
    EXPECT_TRUE(sounds.empty());
}

// Every kind of piece on a 5 x 7 board: a key carrier (0) and its locked capybara (1), the four
// sizes, a locked cell and two stones.
LevelData FullLevel(BoardTest& t) {
    LevelData data = t.Level();
    // This is the top cell of column 1, right above the five-cell capybara that fills (1, 0) to
    // (1, 4).
    data.lockedCells = {CellData(1, 5)};
    // The stones close the tops of columns 2 and 4, which leaves the carrier in column 0 as the
    // one capybara with a free way up.
    data.stoneDatas = {StoneData({2, 6}), StoneData({4, 6})};
    data.characterDatas = {t.Capy(2, {0, 0}, D90), t.Capy(3, {2, 0}, D90), t.Capy(4, {4, 0}, D90),
                           t.Capy(5, {1, 0}, D90)};
    // The link is written on both sides: the carrier names the index of the locked capybara, and
    // that one names the carrier.
    data.characterDatas[0].hasKey = true;
    data.characterDatas[0].characterLinked = 1;
    data.characterDatas[1].hasLocked = true;
    data.characterDatas[1].characterLinked = 0;
    return data;
}

TEST_F(BoardTest, RecycleGivesEverythingBackAndAThousandBoardsCreateNothingNew) {
    LevelData data = FullLevel(*this);
    // Level changes the fixture's shape to 6 x 6, so this has to come after FullLevel and before
    // the Capy calls that belong to the second board.
    LevelData other = Level(6, 6, false);
    other.characterDatas = {Capy(3, {0, 0}, D90), Capy(2, {3, 1}, D30)};
    other.stoneDatas = {StoneData({5, 5})};

    ASSERT_TRUE(Build(data));
    // Columns of 7, 6, 7, 6 and 7 make 33 cells; the four capybaras and two stones hang under the
    // same transform.
    EXPECT_EQ(grid->transform().childCount(), 33 + 4 + 2);
    grid->RecycleAllElement();
    EXPECT_EQ(grid->transform().childCount(), 0);
    EXPECT_TRUE(grid->colCells.empty());
    EXPECT_TRUE(grid->characters.empty());
    EXPECT_TRUE(grid->stones.empty());
    EXPECT_EQ(Pool().parkedCount("Gameplay/Cell"), 33u);
    EXPECT_EQ(Pool().parkedCount("Gameplay/Stone"), 2u);
    for (int size = 2; size <= 5; ++size)
        EXPECT_EQ(Pool().parkedCount("Gameplay/Character" + std::to_string(size)), 1u) << size;

    // Fills the pool before the count is taken. This board has three columns of 6 and three of 7,
    // 39 cells in all, so six new ones are still created here and would otherwise be counted in
    // the loop.
    ASSERT_TRUE(BuildNow(other)) << refusal;
    grid->RecycleAllElement();
    const std::size_t created = Pool().createdCount();
    for (int round = 0; round < 1000; ++round) {
        const LevelData& d = round % 2 ? other : data;
        ASSERT_TRUE(BuildNow(d));
        // Frames run in one round out of a hundred, so that claims really happen there. The other
        // boards are dropped while their marking delay is still pending.
        if (round % 100 == 0) Run(7);
        grid->RecycleAllElement();
    }
    EXPECT_EQ(Pool().createdCount(), created);
}

TEST_F(BoardTest, WhatALevelLeftRunningStopsWhenItsBoardIsGivenBack) {
    LevelData data = FullLevel(*this);
    ASSERT_TRUE(Build(data));
    Capybara* carrier = Capybara_(0);
    carrier->OnEndDrag(true);      // runs, its key in flight
    Capybara_(3)->OnCollided();    // bumping
    grid->stones[0]->OnCollided(); // wobbling
    // Three frames are enough to start the run, the bump and the wobble and too few to finish
    // them, so the board is given back in mid-movement.
    Run(3);
    grid->RecycleAllElement();
    // Rebuilt at once, inside the first marking delay of a board built and dropped at once.
    BuildNow(LevelData(data.width, data.height, data.isCenterHighest, {}, {}, {Capy(2, {0, 0}, D90)}));
    grid->RecycleAllElement();
    EventNames();
    // The same record draws on the same templates, so objects whose movement was cut short are in
    // use again.
    ASSERT_TRUE(Build(data));
    for (const Stone* s : grid->stones) {
        EXPECT_FALSE(s->onCollided);
        EXPECT_EQ(s->graphic->transform().localPosition().y, 0);
    }
    EXPECT_FALSE(Capybara_(3)->onCollided);
    // Two seconds leave time for a forgotten tween or delayed call to show itself as an escape, a
    // shifted graphic or an opened lock.
    Run(120);
    EXPECT_TRUE(EventNames().empty()) << "no escape from the old board";
    for (std::size_t i = 0; i < grid->characters.size(); ++i) {
        const Capybara* c = grid->characters[i];
        SCOPED_TRACE(i);
        EXPECT_FALSE(c->HasEscape());
        EXPECT_FALSE(c->IsRunning());
        EXPECT_EQ(c->transform().localPosition(), c->StartCell()->transform().localPosition());
        EXPECT_EQ(c->graphic->transform().localPosition().y, 0);
    }
    for (const Stone* s : grid->stones) EXPECT_EQ(s->graphic->transform().localPosition().y, 0);
    EXPECT_TRUE(Capybara_(1)->HasLocked()) << "the old key flight opened nothing";
    for (const ColCell& column : grid->colCells)
        for (const Cell* cell : column.cells)
            if (cell->character) {
                // A claim must point at a capybara of the present board; a pointer left from an
                // earlier one would not be in this list.
                EXPECT_NE(std::find(grid->characters.begin(), grid->characters.end(), cell->character),
                          grid->characters.end());
            }
}

TEST_F(BoardTest, AReusedCapybaraForgetsTheCellsOfItsLastBoard) {
    LevelData big = Level();
    big.characterDatas = {Capy(3, {2, 0}, D90)};
    ASSERT_TRUE(Build(big));
    grid->RecycleAllElement();
    // A smaller board takes the last cells given back; the old column 2 stays in the pool with
    // the same addresses the capybara covers now.
    LevelData small = Level(3, 3);
    // Columns of 3, 2 and 3 need 8 of the 33 parked cells, and the capybara again covers (2, 0) to
    // (2, 2).
    small.characterDatas = {Capy(3, {2, 0}, D90)};
    ASSERT_TRUE(Build(small));
    Capybara* a = Capybara_(0);
    for (int y = 0; y < 3; ++y) ASSERT_EQ(CellAt({2, y})->character, a);
    a->OnEndDrag(true);
    // A starting run frees its cells at once, without a frame in between. Had the capybara kept
    // its old cell list, it would free parked cells and these three would stay claimed.
    for (int y = 0; y < 3; ++y) {
        EXPECT_EQ(CellAt({2, y})->character, nullptr) << "idY " << y;
        EXPECT_EQ(CellAt({2, y})->graphic->color, CellAt({2, y})->defaultColor);
    }
}

struct RefusedCase {
    const char* name;
    std::function<void(LevelData&)> spoil;
    // A fragment that has to appear somewhere in the level's error text, not the whole message.
    const char* message;
};

// The way into the game: the level controller checks the record before the board sees it, and
// the board refuses a capybara whose template is missing.
TEST_F(BoardTest, ABoardThatCannotBeBuiltLeavesNothingBehind) {
    const std::vector<RefusedCase> cases = {
        {"missing capybara template", [](LevelData& d) { d.characterDatas[2].id = "Character9"; },
         "Gameplay/Character9"},
        {"start cell off the board",
         [](LevelData& d) {
             // Column 2 has cells 0 to 6, so 7 is the first idY past its top.
             d.characterDatas[1].startCell = {2, 7};
         },
         "characterDatas[1].startCell"},
        {"stone off the board",
         [](LevelData& d) {
             // The columns run from 0 to 4, so 5 is the first one off the right side.
             d.stoneDatas[0].cell = {5, 0};
         },
         "stoneDatas[0]"},
        {"link out of range", [](LevelData& d) { d.characterDatas[0].characterLinked = 4; }, "characterLinked"},
    };
    for (const RefusedCase& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_TRUE(Build(FullLevel(*this))); // a board left standing, which the refusal gives back
        // A fresh copy for each case, so that one spoiled field does not carry over into the next.
        LevelData data = FullLevel(*this);
        c.spoil(data);
        EXPECT_FALSE(level->Init(LevelAsset(data)));
        // rfind with position 0 can match only at the start, so this tests the prefix.
        EXPECT_EQ(level->initError.rfind("Board not built: ", 0), 0u) << level->initError;
        EXPECT_NE(level->initError.find(c.message), std::string::npos) << level->initError;
        EXPECT_EQ(grid->transform().childCount(), 0);
        EXPECT_TRUE(grid->colCells.empty());
        EXPECT_TRUE(grid->characters.empty());
        EXPECT_TRUE(grid->stones.empty());
        // The search covers the whole scene, so it would also find active cells that had merely
        // been detached from the grid.
        EXPECT_EQ(CountActive("Cell"), 0);
    }
    // The same board builds once the record is sound.
    EXPECT_TRUE(Build(FullLevel(*this)));
    EXPECT_TRUE(grid->buildError.empty());
}

TEST_F(BoardTest, BoardStateDescribesCellsStonesAndCapybaras) {
    LevelData data = FullLevel(*this);
    data.characterDatas[2].isLockDirection = true;
    ASSERT_TRUE(Build(data));
    Capybara_(3)->CheckCanPlaceEndCell(CellAt({1, 5})); // locked: refused
    CellAt({3, 0})->OnCanPlace();
    Capybara_(0)->OnEndDrag(true);
    // One frame is enough for the run to show in the state and too short for the escape, so
    // `running` is true while `escaped` is still 0.
    Run(1);
    const nlohmann::json s = BoardState(engine);
    ASSERT_TRUE(s.is_object());
    EXPECT_EQ(s["width"], 5);
    EXPECT_EQ(s["escaped"], 0);
    ASSERT_EQ(s["cells"].size(), 33u);
    // Looks a cell up by address. For an absent one it returns a null value, whose fields equal
    // none of the expected values, so the check fails instead of passing by accident.
    auto cell = [&](int x, int y) {
        for (const auto& c : s["cells"])
            if (c["idX"] == x && c["idY"] == y) return c;
        return nlohmann::json();
    };
    EXPECT_EQ(cell(1, 5)["hasLocked"], true);
    // Cells refer to capybaras by their index in the record, with -1 for a free cell.
    EXPECT_EQ(cell(2, 1)["character"], 1);
    EXPECT_EQ(cell(0, 1)["character"], -1) << "the running capybara has left its cells";
    EXPECT_EQ(cell(4, 1)["character"], 2);
    EXPECT_EQ(cell(2, 6)["stone"], true);
    EXPECT_EQ(cell(3, 0)["canPlace"], true);
    // Exact comparison is fine here: a float widened to the double that JSON stores and narrowed
    // again keeps its value.
    EXPECT_EQ(cell(0, 0)["position"][0].get<float>(), CellAt({0, 0})->transform().localPosition().x);
    EXPECT_EQ(s["stones"], nlohmann::json::parse(R"([{"idX": 2, "idY": 6}, {"idX": 4, "idY": 6}])"));
    ASSERT_EQ(s["characters"].size(), 4u);
    const auto& key = s["characters"][0];
    EXPECT_EQ(key["id"], "Character2");
    EXPECT_EQ(key["size"], 2);
    EXPECT_EQ(key["startCell"], nlohmann::json::parse("[0, 0]"));
    // The end cell is still the one from the record, although the capybara has already left its
    // cells.
    EXPECT_EQ(key["endCell"], nlohmann::json::parse("[0, 1]"));
    EXPECT_NEAR(key["rotation"].get<float>(), 90, 1e-3);
    EXPECT_EQ(key["hasKey"], true);
    EXPECT_EQ(key["running"], true);
    EXPECT_EQ(key["animation"], "run");
    EXPECT_EQ(key["hasEscape"], false);
    EXPECT_EQ(s["characters"][1]["hasLocked"], true);
    EXPECT_EQ(s["characters"][1]["running"], false);
    EXPECT_EQ(s["characters"][1]["animation"], "idle");
    EXPECT_EQ(s["characters"][2]["isLockDirection"], true);
}

} // namespace

namespace {

// The shipped levels on the real board: each builds, and after the first marking every capybara
// claims exactly the run of cells its record gives it.
TEST_F(BoardTest, EveryShippedLevelBuildsAndEachCapybaraClaimsItsOwnRun) {
    for (int n = 1; n <= GameManager::MAX_LEVEL; ++n) {
        SCOPED_TRACE("level " + std::to_string(n));
        const std::string file = "Levels/" + std::to_string(n);
        const std::optional<std::string> text = ResourcePaths::ReadText(file, ".json");
        ASSERT_TRUE(text.has_value());
        const LevelAssetResult parsed = ParseLevelAsset(*text, file + ".json");
        ASSERT_TRUE(parsed.Ok()) << parsed.Error();
        const LevelData& data = parsed.asset->levelData;
        shape = {data.width, data.height, data.isCenterHighest};
        // Prints both reasons because either stage can refuse: the record check fills `refusal`,
        // the board itself fills buildError.
        ASSERT_TRUE(Build(data)) << refusal << grid->buildError;
        std::map<const Cell*, const Capybara*> expected;
        for (std::size_t i = 0; i < data.characterDatas.size(); ++i) {
            const CharacterData& c = data.characterDatas[i];
            const std::optional<HexRun> run = RunBetween(shape, c.startCell, c.endCell);
            ASSERT_TRUE(run.has_value());
            // A run counts steps between cells, one fewer than the cells covered: from (2, 0) to
            // (2, 2) is 2 steps for a capybara of size 3.
            ASSERT_EQ(run->steps + 1, grid->characters[i]->Size()) << "capybara " << i;
            for (int s = 0; s <= run->steps; ++s)
                expected[CellAt(Step(c.startCell, run->direction, s))] = grid->characters[i];
        }
        for (const ColCell& column : grid->colCells)
            for (const Cell* cell : column.cells) {
                // Cells outside the runs are checked too and must be unclaimed, so a capybara that
                // marks one cell too many fails here.
                const auto it = expected.find(cell);
                EXPECT_EQ(cell->character, it == expected.end() ? nullptr : it->second)
                    << "cell (" << cell->idX << ", " << cell->idY << ")";
            }
        // Giving each board back means that the next level is built from used objects, and their
        // old claims would show up in its check.
        grid->RecycleAllElement();
    }
}

} // namespace
