/*
 * Checks how a capybara takes up cells: when it is placed, turned by hand, released, shuffled and
 * unlocked. During a drag CheckOverlapCell claims what the body covers and CheckCanPlaceEndCell
 * decides whether a cell may become the new end; OnEndDrag then snaps to the end cell last
 * accepted. The tests call these steps directly, in that order, without pointer input. Obstacles
 * must be in the record before Build, which also runs the frames the first marking needs.
 */
#include <gtest/gtest.h>

#include <functional>

#include "BoardFixture.h"

using namespace capy;
using namespace capy::test;

namespace {

TEST_F(BoardTest, InitPlacesTheCapybaraAndMarksItsCellsATenthOfASecondLater) {
    LevelData data = Level();
    data.characterDatas = {Capy(3, {2, 1}, D30), Capy(2, {0, 0}, D90)};
    data.characterDatas[1].isLockDirection = true;
    // BuildNow runs no frames, so the checks up to the first Run see the board before any cell is
    // marked.
    ASSERT_TRUE(BuildNow(data)) << refusal;
    Capybara* a = Capybara_(0);
    EXPECT_EQ(a->transform().localPosition(), CellAt({2, 1})->transform().localPosition());
    EXPECT_NEAR(a->transform().localEulerZ(), 30, 1e-3);
    EXPECT_EQ(a->CurrentAnimation(), "idle");
    EXPECT_FALSE(a->lockObj->activeSelf());
    EXPECT_FALSE(a->lockDirectionObj->activeSelf());
    EXPECT_TRUE(Capybara_(1)->lockDirectionObj->activeSelf());
    EXPECT_FALSE(a->wingObj->activeSelf());
    EXPECT_EQ(a->headRenderer->sortingOrder, 1);
    EXPECT_EQ(a->bodyRenderer->sortingOrder, 0);
    EXPECT_EQ(a->tailRenderer->sortingOrder, 1);

    // At 60 frames a second five frames are about 0.083 s; the sixth reaches the tenth of a
    // second.
    Run(5);
    EXPECT_EQ(CellAt({2, 1})->character, nullptr) << "not marked before 0.1 s";
    Run(1);
    for (int s = 0; s < 3; ++s) {
        // Along 30° the body covers (2, 1), (3, 1) and (4, 2). idY does not grow with every step
        // because neighbouring columns are shifted by half a cell.
        Cell* c = CellAt(Step({2, 1}, D30, s));
        EXPECT_EQ(c->character, a) << "step " << s;
        EXPECT_EQ(c->graphic->color, c->selectedColor);
    }
    EXPECT_EQ(a->cells.size(), 3u);
    EXPECT_EQ(CellAt({2, 2})->character, nullptr) << "the cell above the pivot is off the body";
}

struct EndCellCase {
    const char* name;
    // Adds the case's obstacles to the record. It gets the candidate as well, so that a lock or
    // stone can be put right on it.
    std::function<void(BoardTest&, LevelData&, CellData start, CellData candidate)> setUp;
    bool accepted;
    /// The candidate, when not the cell two steps up the 30° line.
    std::function<CellData(BoardTest&, CellData start)> candidate = nullptr;
};

TEST_F(BoardTest, EndCellIsAcceptedOnlyAlongAFreeStraightWay) {
    const CellData start{2, 1};
    const std::vector<EndCellCase> cases = {
        {"free way", [](BoardTest&, LevelData&, CellData, CellData) {}, true},
        {"locked candidate", [](BoardTest&, LevelData& d, CellData, CellData c) { d.lockedCells = {c}; }, false},
        {"capybara on the way",
         [](BoardTest& t, LevelData& d, CellData s, CellData) {
             // This one lies on (3, 1) and (4, 1), so it blocks the middle of the way while the
             // candidate (4, 2) itself stays free.
             d.characterDatas.push_back(t.Capy(2, t.Step(s, D30), D330));
         },
         false},
        {"stone on the way",
         [](BoardTest& t, LevelData& d, CellData s, CellData) { d.stoneDatas = {StoneData(t.Step(s, D30))}; }, false},
        {"stone on the candidate",
         [](BoardTest&, LevelData& d, CellData, CellData c) { d.stoneDatas = {StoneData(c)}; }, false},
        {"start cell itself", [](BoardTest&, LevelData&, CellData, CellData) {}, false,
         [](BoardTest&, CellData s) { return s; }},
        // Cells the tip reaches while turning that would not make a straight run of three.
        {"between two grid lines", [](BoardTest&, LevelData&, CellData, CellData) {}, false,
         [](BoardTest& t, CellData s) { return t.Step(t.Step(s, D30), D330); }},
        {"a grid line, one step", [](BoardTest&, LevelData&, CellData, CellData) {}, false,
         [](BoardTest& t, CellData s) { return t.Step(s, D30); }},
        {"its own line, three steps", [](BoardTest&, LevelData&, CellData, CellData) {}, false,
         [](BoardTest& t, CellData s) { return t.Step(s, D90, 3); }},
    };
    for (const EndCellCase& c : cases) {
        SCOPED_TRACE(c.name);
        LevelData data = Level();
        data.characterDatas = {Capy(3, start, D90)};
        // The default candidate is (4, 2), two steps from the start, which is exactly the reach of
        // a capybara of size 3.
        const CellData candidate = c.candidate ? c.candidate(*this, start) : Step(start, D30, 2);
        c.setUp(*this, data, start, candidate);
        ASSERT_TRUE(Build(data));
        Capybara* a = Capybara_(0);
        // Kept to show that a refusal changes nothing: the end must still be the record's (2, 3)
        // and not become null.
        Cell* oldEnd = a->EndCell();
        a->CheckCanPlaceEndCell(CellAt(candidate));
        if (c.accepted) {
            EXPECT_EQ(a->EndCell(), CellAt(candidate));
            EXPECT_TRUE(CellAt(candidate)->IsCanPlaceShown());
        } else {
            EXPECT_EQ(a->EndCell(), oldEnd) << "the previous end cell stays";
            EXPECT_FALSE(CellAt(candidate)->IsCanPlaceShown());
        }
        grid->RecycleAllElement();
    }
}

struct SnapCase {
    const char* name;
    float handAngle;     // where the player left it
    bool acceptDiagonal; // a 30° end cell was accepted during the drag
    bool stoneAhead;     // far along the 30° line
    float snapped;
    bool runs;
};

TEST_F(BoardTest, ReleaseAfterADragSnapsOntoTheAcceptedEndCell) {
    const CellData start{4, 1};
    const std::vector<SnapCase> cases = {
        {"accepted, free", 37, true, false, 30, true},
        {"accepted, blocked: stays without a bump", 37, true, true, 30, false},
        {"nothing accepted: back to the old end", 70, false, true, 90, true},
    };
    for (const SnapCase& c : cases) {
        SCOPED_TRACE(c.name);
        // Four steps along 30° from (4, 1) end at (8, 3), in the last column of a board 9 wide,
        // which leaves room for a stone beyond the body.
        LevelData data = Level(9, 7);
        data.characterDatas = {Capy(3, start, D90)};
        // The body will cover (4, 1), (5, 1) and (6, 2), and (7, 2) stays empty. The stone
        // therefore blocks the run but not the end cell.
        if (c.stoneAhead) data.stoneDatas = {StoneData(Step(start, D30, 4))};
        ASSERT_TRUE(Build(data));
        Capybara* a = Capybara_(0);
        a->OnSelected();
        EXPECT_EQ(a->CurrentAnimation(), "drag");
        a->transform().SetLocalEulerZ(c.handAngle);
        // Claims the cells under the body at the hand's angle, as a drag would, so that the
        // release has claims to correct.
        a->CheckOverlapCell();
        if (c.acceptDiagonal) a->CheckCanPlaceEndCell(CellAt(Step(start, D30, 2)));
        a->OnEndDrag(false);
        // The angle comes from the accepted end cell, not from the hand: 37 goes to 30, while 70
        // returns to 90 because no new end was accepted.
        EXPECT_NEAR(a->transform().localEulerZ(), c.snapped, 1e-3);
        EXPECT_EQ(a->IsRunning(), c.runs);
        if (c.stoneAhead) {
            EXPECT_FALSE(grid->stones[0]->onCollided) << "a drag end never bumps";
        }
        if (!c.runs) {
            EXPECT_EQ(a->CurrentAnimation(), "idle");
            // The body now covers the 30° line and has left the column.
            EXPECT_EQ(CellAt(Step(start, D30, 2))->character, a);
            // (4, 3) was the old end. A claim left here would block other capybaras on a cell that
            // looks empty.
            EXPECT_EQ(CellAt(Step(start, D90, 2))->character, nullptr);
            EXPECT_EQ(CellAt(Step(start, D90, 2))->graphic->color, CellAt(start)->defaultColor);
        }
        grid->RecycleAllElement();
    }
}

TEST_F(BoardTest, CellsLeftByATurnStayWithTheCapybaraThatClaimedThemFirst) {
    LevelData data = Level();
    // Two steps along 150° lead over (1, 1) to (0, 2), so a turn of `a` to that angle puts its tip
    // on the cell where `b` starts.
    const CellData bStart = Step({2, 1}, D150, 2);
    data.characterDatas = {Capy(3, {2, 1}, D90), Capy(2, bStart, D90)};
    ASSERT_TRUE(Build(data));
    Capybara* a = Capybara_(0);
    Capybara* b = Capybara_(1);
    // Swept by hand over b's cell and back: b keeps its claim, a's own cells go free.
    a->transform().SetLocalEulerZ(150);
    // Here `a` covers a free cell, (1, 1), which it may claim, and (0, 2), which it must not take
    // from `b`.
    a->CheckOverlapCell();
    EXPECT_EQ(CellAt(Step({2, 1}, D150))->character, a);
    a->transform().SetLocalEulerZ(90);
    a->CheckOverlapCell();
    EXPECT_EQ(CellAt(bStart)->character, b);
    // The colour is checked as well as the claim: `a` moving away must not repaint a cell that
    // still belongs to `b`.
    EXPECT_EQ(CellAt(bStart)->graphic->color, CellAt(bStart)->selectedColor);
    EXPECT_EQ(CellAt(Step({2, 1}, D150))->character, nullptr);
    for (int s = 0; s < 3; ++s) EXPECT_EQ(CellAt(Step({2, 1}, D90, s))->character, a);
}

TEST_F(BoardTest, ShuffleReversesARestingCapybaraInPlaceAndLeavesAnEscapedOneAlone) {
    LevelData data = Level();
    data.characterDatas = {Capy(3, {2, 1}, D90), Capy(2, {0, 0}, D90)};
    ASSERT_TRUE(Build(data));
    Capybara* resting = Capybara_(0);
    Capybara* gone = Capybara_(1);
    gone->OnEndDrag(true);
    RunUntil([&] { return gone->HasEscape(); });
    // RunUntil gives up after its frame limit without failing, so the escape is confirmed before
    // the test relies on it.
    ASSERT_TRUE(gone->HasEscape());
    const Vec3 gonePosition = gone->transform().localPosition();

    // Reversing swaps start and end. The pivot moves from (2, 1) to (2, 3) and the angle turns
    // from 90 to -90, so the body lies on the same three cells, facing down.
    grid->Shuffle();
    EXPECT_EQ(resting->StartCell(), CellAt({2, 3}));
    EXPECT_EQ(resting->EndCell(), CellAt({2, 1}));
    EXPECT_EQ(resting->transform().localPosition(), CellAt({2, 3})->transform().localPosition());
    EXPECT_NEAR(resting->transform().localEulerZ(), -90, 1e-3);
    for (int y = 1; y <= 3; ++y) EXPECT_EQ(CellAt({2, y})->character, resting) << "the same cells stay covered";

    // A reversed capybara would now start at (0, 1), so the old start cell shows that the escaped
    // one was skipped.
    EXPECT_EQ(gone->StartCell(), CellAt({0, 0}));
    EXPECT_EQ(gone->transform().localPosition(), gonePosition);
}

TEST_F(BoardTest, UnlockOpensTheLockWithAnEffectAtIt) {
    LevelData data = Level();
    data.characterDatas = {Capy(2, {0, 0}, D90)};
    data.characterDatas[0].hasLocked = true;
    // The number picks the lock's picture: 4 gives Lock4.
    data.characterDatas[0].idLinked = 4;
    ASSERT_TRUE(Build(data));
    Capybara* a = Capybara_(0);
    EXPECT_TRUE(a->HasLocked());
    EXPECT_TRUE(a->lockObj->activeSelf());
    EXPECT_EQ(a->lockRender->sprite, "Sprites/Lock/Lock4");
    // Read before Unlock switches the lock off, in world space, because the effect is compared by
    // its world position.
    const Vec3 at = a->lockObj->transform().position();
    a->Unlock();
    EXPECT_FALSE(a->HasLocked());
    EXPECT_FALSE(a->lockObj->activeSelf());
    GameObject* vfx = engine.FindByPath("VFX_Unlock");
    ASSERT_NE(vfx, nullptr);
    EXPECT_EQ(vfx->transform().position(), at);
}

} // namespace
