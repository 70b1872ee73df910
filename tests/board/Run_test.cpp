/*
 * Checks how a capybara leaves the board: the path it runs along, what stops it, how a blocker
 * reacts and what becomes of a key it carries. The path test calls ComputeRunPath directly and
 * needs no board. The board tests fill a LevelData, build it, start the action with OnEndDrag,
 * OnCollided or Rescue, then step the engine and compare positions, flags, sounds and haptics.
 * Times are counted in frames of 1/60 s, so 6 frames are 0.1 s. Tests that loop over cases reuse
 * one grid and recycle its elements before the next Build.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>

#include "BoardFixture.h"

using namespace capy;
using namespace capy::test;

namespace {

struct SideCase {
    float facing;
    eExitSide side;
};

// Each side owns the boundary at its counterclockwise end: Right is (-45, 45], Up (45, 135], Down
// (-135, -45], and Left takes the rest, with -135 and 180 in it. The two cases a thousandth of a
// degree past 45 and -45 pin down that the other side begins right there.
TEST(RunPath, ExitSideFollowsTheFacingWithTheBoundariesOnTheirSide) {
    const std::vector<SideCase> cases = {
        {45, eExitSide::Right},   {135, eExitSide::Up},         {-45, eExitSide::Down}, {-135, eExitSide::Left},
        {30, eExitSide::Right},   {-30, eExitSide::Right},      {150, eExitSide::Left}, {-150, eExitSide::Left},
        {90, eExitSide::Up},      {-90, eExitSide::Down},       {0, eExitSide::Right},  {180, eExitSide::Left},
        {45.001f, eExitSide::Up}, {-44.999f, eExitSide::Right},
    };
    // These put the side edges at x = 3 and -3, the top at 5 - 0.5 = 4.5 and the bottom at 2 * 0.5
    // - 5 = -4. With cy not zero the top and bottom lie at different distances from the origin, so
    // a formula that mixes them up or drops cy fails.
    const float W = 3, H = 5, cy = 0.5f;
    const Vec2 s{0.4f, -1.2f};
    for (const SideCase& c : cases) {
        SCOPED_TRACE(c.facing);
        const Vec2 u = Mathf::Direction(c.facing);
        const RunPath path = Capybara::ComputeRunPath(s, u, c.facing, W, H, cy);
        EXPECT_EQ(path.side, c.side);
        // The first waypoint is on the screen edge of that side, the second 2 units further out.
        switch (c.side) {
        // The 2 units are measured square to the edge, not along the path. At 45° from x = 0.4 the
        // waypoints have x = 3 and 5, while t0 is 2.6 / 0.7071 = 3.68 and t1 is 4.6 / 0.7071 =
        // 6.51, some 2.83 apart.
        case eExitSide::Right:
            EXPECT_NEAR(path.p0.x, W, 1e-4);
            EXPECT_NEAR(path.p1.x, W + 2, 1e-4);
            break;
        case eExitSide::Left:
            EXPECT_NEAR(path.p0.x, -W, 1e-4);
            EXPECT_NEAR(path.p1.x, -W - 2, 1e-4);
            break;
        case eExitSide::Up:
            EXPECT_NEAR(path.p0.y, H - cy, 1e-4);
            EXPECT_NEAR(path.p1.y, H + 2 - cy, 1e-4);
            break;
        case eExitSide::Down:
            EXPECT_NEAR(path.p0.y, 2 * cy - H, 1e-4);
            EXPECT_NEAR(path.p1.y, 2 * cy - H - 2, 1e-4);
            break;
        }
        // Both lie on the line of the facing, t0 and t1 along it.
        EXPECT_NEAR(path.p1.x, s.x + u.x * path.t1, 1e-4);
        EXPECT_NEAR(path.p1.y, s.y + u.y * path.t1, 1e-4);
        EXPECT_GT(path.t1, path.t0);
        EXPECT_GT(path.t0, 0);
    }
}

TEST_F(BoardTest, RunLeavesAtTenUnitsASecondWithItsEffectsAndEscapeAtTheEnd) {
    LevelData data = Level();
    data.characterDatas = {Capy(2, {2, 1}, D90), Capy(2, {0, 0}, D90)};
    ASSERT_TRUE(Build(data));
    Capybara* a = Capybara_(0);
    // The results of these two calls are dropped on purpose: the exact lists at the end of the
    // test are to hold just what the run itself causes.
    EventNames();
    Haptics();
    // Start y = -1.84, top edge 5, no camera: the run is 5 + 2 + 1.84 = 8.84 units, 0.884 s,
    // after a crouch of CROUCH_TIME.
    const float crouch = Capybara::CROUCH_TIME;
    a->OnEndDrag(true);
    EXPECT_TRUE(a->IsRunning());
    EXPECT_EQ(a->CurrentAnimation(), "run");
    EXPECT_FALSE(a->col2D->enabled());
    EXPECT_EQ(CellAt({2, 1})->character, nullptr) << "cells go free at once";
    // The capybara covered {2, 1} and {2, 2}, so this is its second cell, which must lose its
    // marking as soon as the run starts.
    EXPECT_EQ(CellAt({2, 2})->graphic->color, CellAt({2, 2})->defaultColor);

    // RunUntil returns the number of frames it stepped, and the later += turns the two counts into
    // one total since the drag. Reaching the edge takes 6.84 units, or 41.04 frames after the
    // crouch. The 1e-3 taken off before ceil keeps a rounding error from adding a frame when the
    // time falls on a whole one.
    int frames = RunUntil([&] { return sounds.size() == 1; });
    EXPECT_EQ(sounds, std::vector<std::string>{"EndSub"});
    EXPECT_EQ(frames, static_cast<int>(std::ceil((crouch + (5 + 1.84) * 0.1) * 60 - 1e-3)))
        << "first waypoint at the top edge";
    GameObject* puff = engine.FindByPath("VFX_GetDog");
    ASSERT_NE(puff, nullptr);
    // On the screen, just inside the edge it leaves by.
    EXPECT_NEAR(puff->transform().position().y, 5 - Capybara::PUFF_INSET, 0.2);

    frames += RunUntil([&] { return a->HasEscape(); });
    EXPECT_EQ(frames, static_cast<int>(std::ceil((crouch + 8.84 * 0.1) * 60 - 1e-3)));
    // The run ends 2 units beyond the top edge at 5, hence y = 7, and column 2 of this board has x
    // = 0.
    EXPECT_TRUE(Near(a->transform().position().xy(), {0, 7}));
    EXPECT_FALSE(a->IsRunning());
    EXPECT_EQ(EventNames(), std::vector<std::string>{"Escape"});
    EXPECT_EQ(Haptics(), std::vector<std::string>{"medium"});
}

// One board to try. The function adds obstacles to a level that already holds the tapped capybara
// at index 0, so the first capybara it appends has index 1. It is handed the fixture because the
// lambdas capture nothing yet need Capy.
struct BlockCase {
    const char* name;
    std::function<void(BoardTest&, LevelData&)> add;
    int bumpedCapybara; // index, -1 for none
    int bumpedStone;    // index, -1 for none
};

TEST_F(BoardTest, AnythingAnywhereAheadBlocksButCellsAndNeighbouringLinesNever) {
    // The tapped capybara lies at the bottom of column 2 of a 13-high board, facing up.
    const std::vector<BlockCase> cases = {
        {"capybara right ahead",
         [](BoardTest& t, LevelData& d) {
             d.characterDatas.push_back(t.Capy(2, {2, 3}, D90));
         },
         1, -1},
        {"capybara far ahead",
         [](BoardTest& t, LevelData& d) {
             // Covers rows 11 and 12, the top of the board, so distance alone must not let the run
             // through.
             d.characterDatas.push_back(t.Capy(2, {2, 11}, D90));
         },
         1, -1},
        {"capybara crossing far ahead",
         [](BoardTest& t, LevelData& d) {
             // Three cells at 30° from column 1 reach columns 1, 2 and 3, so the middle one lies
             // on the tapped capybara's line though neither end does.
             d.characterDatas.push_back(t.Capy(3, {1, 9}, D30));
         },
         1, -1},
        {"stone far ahead",
         [](BoardTest&, LevelData& d) {
             d.stoneDatas = {StoneData({2, 12})};
         },
         -1, 0},
        {"locked cells ahead",
         [](BoardTest&, LevelData& d) {
             // Locked cells alone do not stop a run, so nothing bumps and the capybara goes.
             d.lockedCells = {CellData(2, 5), CellData(2, 12)};
         },
         -1, -1},
        {"neighbouring lines",
         [](BoardTest& t, LevelData& d) {
             // Columns 1 and 3 are filled on both sides of the line with long capybaras and
             // stones. A collision test even slightly too wide would catch one of them.
             d.characterDatas.push_back(t.Capy(5, {1, 0}, D90));
             d.characterDatas.push_back(t.Capy(5, {3, 6}, D90));
             d.stoneDatas = {StoneData({1, 8}), StoneData({3, 3})};
         },
         -1, -1},
        {"diagonals with rump or snout beside the line",
         [](BoardTest& t, LevelData& d) {
             // Each of these has one end in column 1 or 3 and points away from column 2 or stops
             // short of it, so no cell of theirs is on the line.
             d.characterDatas.push_back(t.Capy(2, {3, 4}, D30));   // rump beside it
             d.characterDatas.push_back(t.Capy(2, {0, 6}, D30));   // snout beside it
             d.characterDatas.push_back(t.Capy(2, {1, 10}, D150)); // rump beside it, from the left
         },
         -1, -1},
    };
    for (const BlockCase& c : cases) {
        SCOPED_TRACE(c.name);
        LevelData data = Level(5, 13);
        data.characterDatas = {Capy(2, {2, 0}, D90)};
        c.add(*this, data);
        ASSERT_TRUE(Build(data));
        Capybara* tapped = Capybara_(0);
        const bool blocked = c.bumpedCapybara >= 0 || c.bumpedStone >= 0;
        // Both queries come before the tap, while the board is still as built. They must agree
        // with what the tap does afterwards.
        EXPECT_EQ(tapped->CheckCharacterCollided() != nullptr, c.bumpedCapybara >= 0);
        EXPECT_EQ(tapped->CheckStoneCollided() != nullptr, c.bumpedStone >= 0);
        tapped->OnEndDrag(true);
        EXPECT_EQ(tapped->IsRunning(), !blocked);
        // Starts at 1 because index 0 is the tapped capybara. An expected index of -1 matches
        // none, so the loop then demands that nobody bumps.
        for (std::size_t i = 1; i < grid->characters.size(); ++i)
            EXPECT_EQ(grid->characters[i]->onCollided, static_cast<int>(i) == c.bumpedCapybara) << "capybara " << i;
        for (std::size_t i = 0; i < grid->stones.size(); ++i)
            EXPECT_EQ(grid->stones[i]->onCollided, static_cast<int>(i) == c.bumpedStone) << "stone " << i;
        grid->RecycleAllElement();
    }
}

TEST_F(BoardTest, ARunningCapybaraBlocksNobody) {
    LevelData data = Level();
    data.characterDatas = {Capy(2, {2, 0}, D90), Capy(2, {2, 3}, D90)};
    ASSERT_TRUE(Build(data));
    Capybara* behind = Capybara_(0);
    Capybara* ahead = Capybara_(1);
    ahead->OnEndDrag(true);
    // One frame at 10 units a second is at most 0.17 units, so the capybara ahead is still on the
    // line. It is its running state that clears the way, not its distance.
    Run(1);
    ASSERT_TRUE(ahead->IsRunning());
    EXPECT_EQ(behind->CheckCharacterCollided(), nullptr);
    behind->OnEndDrag(true);
    EXPECT_TRUE(behind->IsRunning());
}

// The capybara and the stone both lie on the tapped line. Exactly one may bump, so a single flag
// gives the expectation for both.
struct NearestCase {
    const char* name;
    CellData capybaraAt, stoneAt;
    bool capybaraBumps;
};

TEST_F(BoardTest, OnlyTheNearestBlockerBumpsAndTheTappedOneNeverMoves) {
    const std::vector<NearestCase> cases = {
        {"capybara nearer", {2, 3}, {2, 6}, true},
        {"stone nearer", {2, 5}, {2, 3}, false},
    };
    for (const NearestCase& c : cases) {
        SCOPED_TRACE(c.name);
        LevelData data = Level();
        data.characterDatas = {Capy(2, {2, 0}, D90), Capy(2, c.capybaraAt, D90)};
        data.stoneDatas = {StoneData(c.stoneAt)};
        ASSERT_TRUE(Build(data));
        Capybara* tapped = Capybara_(0);
        const Vec3 position = tapped->transform().localPosition();
        tapped->OnEndDrag(true);
        EXPECT_EQ(Capybara_(1)->onCollided, c.capybaraBumps);
        EXPECT_EQ(grid->stones[0]->onCollided, !c.capybaraBumps);
        // A bump lasts 12 frames, so 15 cover it to its end. Comparing in each frame, and exactly,
        // also catches a move that would be undone by the end. The graphic is checked apart from
        // the root because a bump lifts only the graphic.
        for (int f = 0; f < 15; ++f) {
            engine.Frame();
            EXPECT_EQ(tapped->transform().localPosition(), position);
            EXPECT_EQ(tapped->graphic->transform().localPosition().y, 0);
        }
        EXPECT_FALSE(tapped->IsRunning());
        EXPECT_FALSE(tapped->onCollided);
        EXPECT_EQ(tapped->CurrentAnimation(), "idle");
        grid->RecycleAllElement();
    }
}

// Lets capybaras and stones share one test body. The functions look their object up through the
// fixture at each call, so they find the one on the board just built.
struct BumpCase {
    const char* name;
    float height;
    std::function<GameObject*(BoardTest&)> graphic;
    std::function<void(BoardTest&)> bump;
    std::function<bool(BoardTest&)> busy;
};

TEST_F(BoardTest, ABumpRequestedDuringABumpIsIgnored) {
    const std::vector<BumpCase> cases = {
        {"capybara", Capybara::BUMP_HEIGHT, [](BoardTest& t) { return t.Capybara_(0)->graphic; },
         [](BoardTest& t) { t.Capybara_(0)->OnCollided(); }, [](BoardTest& t) { return t.Capybara_(0)->onCollided; }},
        {"stone", Stone::WOBBLE_HEIGHT, [](BoardTest& t) { return t.grid->stones[0]->graphic; },
         [](BoardTest& t) { t.grid->stones[0]->OnCollided(); },
         [](BoardTest& t) { return t.grid->stones[0]->onCollided; }},
    };
    for (const BumpCase& c : cases) {
        SCOPED_TRACE(c.name);
        LevelData data = Level();
        data.characterDatas = {Capy(3, {2, 0}, D90)};
        data.stoneDatas = {StoneData({0, 3})};
        ASSERT_TRUE(Build(data));
        Transform& g = c.graphic(*this)->transform();
        c.bump(*this);
        Run(3);
        // Without the guard this call would start the hop over, and three frames later the graphic
        // would be 0.05 s into it instead of at its peak.
        c.bump(*this); // ignored: the first bump goes on to its peak at 0.1 s
        Run(3);
        EXPECT_NEAR(g.localPosition().y, c.height, 1e-4);
        // Brings the count to 11 frames, still busy. The twelfth, at 0.2 s, ends the first bump,
        // whereas one restarted at frame 3 would last until frame 15.
        Run(5);
        EXPECT_TRUE(c.busy(*this));
        Run(1);
        EXPECT_NEAR(g.localPosition().y, 0, 1e-5);
        EXPECT_FALSE(c.busy(*this));
        c.bump(*this);
        EXPECT_TRUE(c.busy(*this)) << "a new bump starts once the last has ended";
        Run(6);
        EXPECT_NEAR(g.localPosition().y, c.height, 1e-4);
        grid->RecycleAllElement();
    }
}

TEST_F(BoardTest, ABumpedCapybaraClosesItsEyesAndGoesBackToIdleAfterOneCycle) {
    LevelData data = Level();
    data.characterDatas = {Capy(3, {2, 0}, D90)};
    ASSERT_TRUE(Build(data));
    Capybara* a = Capybara_(0);
    Transform* eyesTF = a->headAnim->transform().Find("Sprite/EyesClosed");
    ASSERT_NE(eyesTF, nullptr);
    GameObject* eyes = &eyesTF->gameObject();
    a->OnCollided();
    Run(8);
    EXPECT_EQ(a->CurrentAnimation(), "collided");
    EXPECT_TRUE(eyes->activeSelf());
    Run(30);
    EXPECT_EQ(a->CurrentAnimation(), "idle");
    // The eyes get 12 more frames after the return to idle, so the test does not ask that they
    // open in the same frame as the animation changes.
    Run(12);
    EXPECT_FALSE(eyes->activeSelf());
}

TEST_F(BoardTest, ARescuedCapybaraFliesThroughEverythingAheadDrawnAboveTheRest) {
    LevelData data = Level();
    data.characterDatas = {Capy(2, {2, 1}, D90), Capy(2, {2, 3}, D90)};
    data.characterDatas[0].hasLocked = true;
    data.characterDatas[0].characterLinked = 1;
    data.stoneDatas = {StoneData({2, 6})};
    ASSERT_TRUE(Build(data));
    Capybara* a = Capybara_(0);
    Capybara* blocker = Capybara_(1);
    // Rescue starts the run without regard to the way ahead. The capybara in row 3 and the stone
    // in row 6 are on this line and would stop a tap.
    a->Rescue();
    EXPECT_TRUE(a->IsRunning());
    EXPECT_TRUE(a->wingObj->activeSelf());
    EXPECT_TRUE(a->dustVFX->isPlaying());
    // Head and tail are at 5 with the body one below, which keeps the capybara's own layering
    // while lifting all of it above the blocker's head at 1.
    EXPECT_EQ(a->headRenderer->sortingOrder, 5);
    EXPECT_EQ(a->bodyRenderer->sortingOrder, 4);
    EXPECT_EQ(a->tailRenderer->sortingOrder, 5);
    EXPECT_EQ(blocker->headRenderer->sortingOrder, 1);
    const int frames = RunUntil([&] { return a->HasEscape(); });
    // The same path a free run takes: the crouch, then 8.84 units at 10 a second.
    EXPECT_EQ(frames, static_cast<int>(std::ceil((Capybara::CROUCH_TIME + 8.84 * 0.1) * 60 - 1e-3)));
    EXPECT_TRUE(Near(a->transform().position().xy(), {0, 7}));
    EXPECT_FALSE(blocker->onCollided);
    EXPECT_FALSE(grid->stones[0]->onCollided);
    EXPECT_FALSE(blocker->IsRunning());
}

TEST_F(BoardTest, AKeyFliesToItsLockAndIsBackAtItsPlaceOnTheNextBoard) {
    LevelData data = Level();
    data.characterDatas = {Capy(2, {0, 0}, D90), Capy(2, {4, 0}, D90)};
    // In the level data characterLinked is an index into characterDatas, here pointing each way
    // between carrier and locked one. Build turns it into pointers. The shared idLinked of 3 picks
    // the numbered sprites.
    data.characterDatas[0].hasKey = true;
    data.characterDatas[0].idLinked = 3;
    data.characterDatas[0].characterLinked = 1;
    data.characterDatas[1].hasLocked = true;
    data.characterDatas[1].idLinked = 3;
    data.characterDatas[1].characterLinked = 0;
    ASSERT_TRUE(Build(data));
    Capybara* carrier = Capybara_(0);
    Capybara* locked = Capybara_(1);
    ASSERT_EQ(carrier->characterLinked, locked);
    ASSERT_EQ(locked->characterLinked, carrier);
    // Parent and local position are noted before the flight, as it moves the key to another
    // parent. The later boards are compared with these.
    Transform* key = carrier->keyTF;
    Transform* home = key->parent();
    const Vec3 authored = key->localPosition();
    EXPECT_TRUE(key->gameObject().activeSelf());
    EXPECT_TRUE(carrier->beltObj->activeSelf());
    EXPECT_EQ(carrier->keyRender->sprite, "Sprites/Key/Key3");
    EXPECT_EQ(carrier->beltRender->sprite, "Sprites/Belt/Belt3");
    EXPECT_EQ(locked->lockRender->sprite, "Sprites/Lock/Lock3");
    Haptics();

    carrier->OnEndDrag(true);
    EXPECT_FALSE(carrier->beltObj->activeSelf());
    EXPECT_EQ(key->parent(), &grid->transform()) << "the key stays behind when its carrier leaves";
    // Read before the lock opens, so the landing check does not depend on what opening does to the
    // lock object.
    const Vec3 lockAt = locked->lockObj->transform().position();
    Run(29);
    EXPECT_TRUE(locked->HasLocked());
    Run(1);
    EXPECT_FALSE(locked->HasLocked()) << "the lock opens 0.5 s after the run starts";
    EXPECT_FALSE(key->gameObject().activeSelf());
    EXPECT_TRUE(Near(key->position().xy(), lockAt.xy()));
    // Just the lock's haptic so far: at 30 frames the carrier is still on its way to the edge.
    EXPECT_EQ(Haptics(), std::vector<std::string>{"light"});
    RunUntil([&] { return carrier->HasEscape(); });

    // The same capybara object on the next two boards: without a key, then with one.
    grid->RecycleAllElement();
    LevelData second = Level();
    second.characterDatas = {Capy(2, {2, 0}, D90), Capy(2, {4, 0}, D90)};
    ASSERT_TRUE(Build(second));
    // The recycled object may come back at either index, so the test searches for it rather than
    // assuming a place.
    ASSERT_NE(std::find(grid->characters.begin(), grid->characters.end(), carrier), grid->characters.end());
    EXPECT_EQ(key->parent(), home);
    EXPECT_FALSE(key->gameObject().activeSelf());
    grid->RecycleAllElement();
    // Both capybaras get a key, linked to each other as 1 - i gives 1 and 0, so the old carrier
    // has one whichever entry it is used for.
    for (int i = 0; i < 2; ++i) {
        second.characterDatas[static_cast<std::size_t>(i)].hasKey = true;
        second.characterDatas[static_cast<std::size_t>(i)].characterLinked = 1 - i;
    }
    ASSERT_TRUE(Build(second));
    ASSERT_NE(std::find(grid->characters.begin(), grid->characters.end(), carrier), grid->characters.end());
    EXPECT_EQ(key->parent(), home);
    EXPECT_TRUE(key->gameObject().activeSelf());
    EXPECT_EQ(key->localPosition(), authored);
    EXPECT_TRUE(carrier->beltObj->activeSelf());
    // This board sets no idLinked, so the sprite must be Key0 and not the Key3 left from the first
    // board.
    EXPECT_EQ(carrier->keyRender->sprite, "Sprites/Key/Key0");
}

} // namespace
