/*
 * Builds boards through the BoardTest fixture and checks where the cells end up, who may claim
 * them and what a cell remembers once it has been recycled. Build also runs the few frames after
 * which capybaras claim their cells, so claims can be read right after it. Boards are given back
 * with RecycleAllElement, and the next Build draws its cells from the pool, which is how stale
 * state could travel from one board to another.
 */
#include <gtest/gtest.h>

#include "BoardFixture.h"

using namespace capy;
using namespace capy::test;

namespace {

struct LayoutCase {
    int width, height;
    bool isCenterHighest;
    // Expected cells per column. Even columns have `height` cells; odd ones have one fewer when
    // the centre is high and one more when it is low, so 5 x 5 gives 5, 4, 5, 4, 5 or 5, 6, 5, 6,
    // 5.
    std::vector<int> columns;
    // A few cells with their expected positions.
    std::vector<std::pair<CellData, Vec2>> samples;
};

TEST_F(BoardTest, ColumnsAndCellPositionsFollowTheLayoutFlag) {
    // Distance between columns: the cell pitch 0.92 times cos 30°. A neighbouring column is also
    // shifted by half a pitch, 0.46, and sqrt(P² + 0.46²) is 0.92 again.
    const float P = 0.7967434f;
    const std::vector<LayoutCase> cases = {
        {5, 5, true, {5, 4, 5, 4, 5}, {{{0, 0}, {-2 * P, -1.84f}}, {{1, 0}, {-P, -1.38f}}, {{4, 4}, {2 * P, 1.84f}}}},
        {5, 5, false, {5, 6, 5, 6, 5}, {{{1, 0}, {-P, -2.30f}}, {{3, 5}, {P, 2.30f}}, {{2, 2}, {0, 0}}}},
        {6,
         4,
         false,
         {4, 5, 4, 5, 4, 5},
         {{{0, 0}, {-3 * P, -1.38f}}, {{1, 0}, {-2 * P, -1.84f}}, {{5, 4}, {2 * P, 1.84f}}}},
        {6, 6, true, {6, 5, 6, 5, 6, 5}, {{{0, 0}, {-3 * P, -2.30f}}, {{3, 4}, {0, 1.84f}}}},
        {7, 6, false, {6, 7, 6, 7, 6, 7, 6}, {{{2, 0}, {-P, -2.30f}}, {{3, 0}, {0, -2.76f}}, {{6, 5}, {3 * P, 2.30f}}}},
    };
    for (const LayoutCase& c : cases) {
        SCOPED_TRACE(testing::Message() << c.width << "x" << c.height
                                        << (c.isCenterHighest ? " centre high" : " centre low"));
        ASSERT_TRUE(Build(Level(c.width, c.height, c.isCenterHighest)));
        ASSERT_EQ(grid->colCells.size(), c.columns.size());
        std::vector<Vec2> all;
        for (std::size_t x = 0; x < c.columns.size(); ++x) {
            const auto& cells = grid->colCells[x].cells;
            ASSERT_EQ(static_cast<int>(cells.size()), c.columns[x]) << "column " << x;
            for (std::size_t y = 0; y < cells.size(); ++y) {
                EXPECT_EQ(cells[y]->idX, static_cast<int>(x));
                EXPECT_EQ(cells[y]->idY, static_cast<int>(y));
                all.push_back(cells[y]->transform().localPosition().xy());
            }
            // Every column is centred on y = 0.
            EXPECT_NEAR(cells.front()->transform().localPosition().y + cells.back()->transform().localPosition().y, 0,
                        1e-4);
        }
        // An odd width centres the board on x = 0, an even one half a column to the left.
        const float xs = grid->colCells.front().cells[0]->transform().localPosition().x +
                         grid->colCells.back().cells[0]->transform().localPosition().x;
        // The sum of the two outer columns is twice the centre. For width 6 they stand at -3P and
        // 2P, so the sum is -P and the centre lies at -P / 2.
        EXPECT_NEAR(xs, c.width % 2 ? 0.0f : -P, 1e-4);
        for (const auto& [cell, expected] : c.samples)
            EXPECT_TRUE(Near(CellAt(cell)->transform().localPosition().xy(), expected))
                << "cell (" << cell.idX << ", " << cell.idY << ")";
        // Hexagonal packing: nothing closer than a pitch, and up to six neighbours at a pitch.
        for (Vec2 a : all) {
            int neighbours = 0;
            for (Vec2 b : all) {
                if (a == b) continue;
                const float d = Vec2::Distance(a, b);
                EXPECT_GT(d, 0.92f - 1e-3f);
                // The next distance in such a lattice is 0.92 * sqrt(3), about 1.59, so the small
                // tolerance absorbs float error without counting a second ring.
                if (d < 0.92f + 1e-3f) ++neighbours;
            }
            EXPECT_LE(neighbours, 6);
        }
        grid->RecycleAllElement();
    }
}

TEST_F(BoardTest, CellSelectionKeepsTheFirstClaimAndMatchComparesAddressesOnly) {
    LevelData data = Level();
    data.characterDatas = {Capy(2, {0, 0}, D90), Capy(2, {4, 0}, D90)};
    data.stoneDatas = {StoneData({2, 3})};
    ASSERT_TRUE(Build(data));
    Cell* cell = CellAt({2, 0});
    Capybara* first = Capybara_(0);
    Capybara* second = Capybara_(1);

    // The hint is switched on first so that the check below proves that selecting a cell hides it.
    cell->OnCanPlace();
    cell->OnSelected(first);
    cell->OnSelected(second);
    EXPECT_EQ(cell->character, first);
    EXPECT_FALSE(cell->IsCanPlaceShown());
    EXPECT_EQ(cell->graphic->color, cell->selectedColor);

    Cell* stoneCell = CellAt({2, 3});
    stoneCell->OnSelected(first);
    EXPECT_EQ(stoneCell->character, nullptr) << "a stone claimed it first";
    // The refused claim still changes the colour: the cell counts as selected although its
    // character stays null.
    EXPECT_EQ(stoneCell->graphic->color, stoneCell->selectedColor);
    stoneCell->OnDeselected();
    EXPECT_EQ(stoneCell->stone, grid->stones[0]) << "deselecting leaves the stone";
    EXPECT_EQ(stoneCell->graphic->color, stoneCell->defaultColor);

    Cell* other = CellAt({3, 1});
    EXPECT_FALSE(cell->Match(*other));
    // The address is overwritten on a different cell object, which shows that Match looks at idX
    // and idY and not at identity.
    other->idX = 2;
    other->idY = 0;
    EXPECT_TRUE(cell->Match(*other)) << "another object at the same address matches";
}

TEST_F(BoardTest, LockedCellsShowTheirLockAndAReusedCellStartsClean) {
    LevelData first = Level();
    first.lockedCells = {CellData(1, 2)};
    first.stoneDatas = {StoneData({3, 3}), StoneData({0, 6})};
    ASSERT_TRUE(Build(first));
    EXPECT_TRUE(CellAt({1, 2})->HasLocked());
    EXPECT_TRUE(CellAt({1, 2})->lockObj->activeSelf());
    EXPECT_EQ(grid->stones[0]->transform().localPosition(), CellAt({3, 3})->transform().localPosition());
    grid->RecycleAllElement();

    // Every cell object comes back from the pool for the same board.
    const std::size_t created = Pool().createdCount();
    LevelData second = Level();
    second.characterDatas = {Capy(4, {3, 0}, D90)};
    ASSERT_TRUE(Build(second));
    EXPECT_EQ(Pool().createdCount(), created + 1) << "only the capybara is new";
    for (const ColCell& column : grid->colCells)
        for (const Cell* cell : column.cells) {
            // A leftover belongs to the cell object, not to its address, so the whole board is
            // searched rather than only (1, 2), (3, 3) and (0, 6). A forgotten stone would also
            // refuse the capybara's claim.
            EXPECT_FALSE(cell->HasLocked());
            EXPECT_FALSE(cell->lockObj->activeSelf());
            EXPECT_EQ(cell->stone, nullptr) << "cell (" << cell->idX << ", " << cell->idY << ") kept an old stone";
        }
    // The capybara now lies where a stone stood before and claims every cell it covers.
    for (int y = 0; y < 4; ++y) EXPECT_EQ(CellAt({3, y})->character, Capybara_(0)) << "idY " << y;
}

} // namespace
