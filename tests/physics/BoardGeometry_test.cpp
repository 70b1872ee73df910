#include <cmath>
#include <set>

#include "PhysicsFixture.h"

using namespace capy;
using capy::test::PhysicsTest;

// The board's geometry: cells of radius 0.4 on a hexagonal lattice 0.92 apart (columns 0.7967
// apart, odd columns half a pitch up), capybaras as 0.6 wide boxes along their run, stones of
// radius 0.4. Casts of radius 0.28 along a lattice line must meet exactly the pieces covering a
// cell on that line and nothing on the neighbouring lines, 0.7967 away.
namespace {

constexpr float PITCH = 0.92f;
constexpr float COLUMN = 0.7967434f;
constexpr int CELL = 8, CHARACTER = 9, STONE = 10;
constexpr float FACINGS[] = {90, 30, -30, -90, -150, 150};

Vec2 CellPos(int x, int y) { return {x * COLUMN, y * PITCH + (x % 2 ? PITCH / 2 : 0)}; }

struct Piece {
    const char* name;
    int x, y;
    float facing;
    int size; // 1 for a stone
};

const Piece CAPYBARAS[] = {
    {"A", 1, 1, 90, 2}, {"B", 3, 2, 30, 2}, {"C", 5, 4, -150, 3}, {"D", 0, 4, -30, 2}, {"E", 2, 0, 150, 2},
};
const Piece STONES[] = {{"S1", 4, 1, 0, 1}, {"S2", 1, 4, 0, 1}, {"S3", 3, 5, 0, 1}};

std::vector<Vec2> Covered(const Piece& p) {
    std::vector<Vec2> cells;
    for (int i = 0; i < p.size; ++i) cells.push_back(CellPos(p.x, p.y) + Mathf::Direction(p.facing) * (PITCH * i));
    return cells;
}

// On the ray from `from` along `facing`, the start included.
bool OnRay(Vec2 from, float facing, Vec2 cell) {
    const Vec2 d = Mathf::Direction(facing), rel = cell - from;
    return std::fabs(d.x * rel.y - d.y * rel.x) < 0.01f && Vec2::Dot(d, rel) > -0.01f;
}

class BoardTest : public PhysicsTest {
protected:
    void SetUp() override {
        for (int x = 0; x < 6; ++x)
            for (int y = 0; y < 6; ++y) Circle("cell", CellPos(x, y), 0.4f, CELL);
        for (const Piece& p : CAPYBARAS) {
            BoxCollider2D* body =
                Box(p.name, CellPos(p.x, p.y), {(p.size - 1) * PITCH + 0.6f, 0.6f}, p.facing, CHARACTER);
            body->offset = {(p.size - 1) * PITCH / 2, 0};
        }
        for (const Piece& p : STONES) Circle(p.name, CellPos(p.x, p.y), 0.4f, STONE);
    }

    template <class Pieces>
    static std::set<std::string> Expected(const Pieces& pieces, Vec2 from, float facing) {
        std::set<std::string> out;
        for (const Piece& p : pieces)
            for (Vec2 c : Covered(p))
                if (OnRay(from, facing, c)) out.insert(p.name);
        return out;
    }
};

} // namespace

TEST_F(BoardTest, LookAheadCastsMeetExactlyThePiecesOnTheLine) {
    int blocked = 0;
    for (int x = 0; x < 6; ++x)
        for (int y = 0; y < 6; ++y)
            for (float facing : FACINGS) {
                SCOPED_TRACE(testing::Message() << "from " << x << "," << y << " facing " << facing);
                const Vec2 from = CellPos(x, y);
                const Vec2 dir = Mathf::Direction(facing);
                for (int layer : {CHARACTER, STONE}) {
                    const auto hits = physics.CircleCastAll(from, 0.28f, dir, Physics2D::UNLIMITED, 1 << layer);
                    const auto names = Names(hits);
                    const std::set<std::string> got(names.begin(), names.end());
                    EXPECT_EQ(got.size(), names.size());
                    EXPECT_EQ(got,
                              layer == CHARACTER ? Expected(CAPYBARAS, from, facing) : Expected(STONES, from, facing));
                    for (std::size_t i = 1; i < hits.size(); ++i) EXPECT_LE(hits[i - 1].distance, hits[i].distance);
                    blocked += !hits.empty();
                }
            }
    EXPECT_GT(blocked, 50); // the layout puts something ahead of many cells
}

TEST_F(BoardTest, CellMarkingCastCoversTheRunFromStartToEndCell) {
    // A capybara of size s marks its s cells: from the start cell over the distance to the end cell.
    for (const Piece& p : CAPYBARAS) {
        SCOPED_TRACE(p.name);
        const std::vector<Vec2> run = Covered(p);
        const Vec2 from = run.front();
        const auto hits =
            physics.CircleCastAll(from, 0.28f, Mathf::Direction(p.facing), Vec2::Distance(from, run.back()), 1 << CELL);
        std::vector<Vec2> got;
        for (const RaycastHit2D& h : hits) got.push_back(h.collider->transform().position().xy());
        // Cells off the board are simply absent.
        std::vector<Vec2> onBoard;
        for (Vec2 c : run)
            if (c.x > -0.1f && c.x < 5.5f * COLUMN && c.y > -0.1f && c.y < 5.6f * PITCH) onBoard.push_back(c);
        ASSERT_EQ(got.size(), onBoard.size());
        for (std::size_t i = 0; i < got.size(); ++i) EXPECT_LT(Vec2::Distance(got[i], onBoard[i]), 1e-4f);
    }
}

TEST_F(BoardTest, TurnStepTestsAlwaysMeetTheHeldBodyFirst) {
    // The game skips the held capybara's own body, which every test from its start cell meets at 0.
    for (const Piece& p : CAPYBARAS)
        for (float theta : FACINGS) {
            SCOPED_TRACE(testing::Message() << p.name << " at " << theta);
            const Vec2 start = CellPos(p.x, p.y), dir = Mathf::Direction(theta);
            for (const auto& hits : {physics.CircleCastAll(start, 0.35f, dir, p.size * PITCH - 0.35f, 1 << CHARACTER),
                                     physics.CircleCastAll(start, 0.28f, dir, Physics2D::UNLIMITED, 1 << CHARACTER)}) {
                ASSERT_FALSE(hits.empty());
                EXPECT_EQ(hits[0].collider->gameObject().name, p.name);
                EXPECT_EQ(hits[0].distance, 0);
            }
        }
}

TEST_F(BoardTest, TurnStepStoneTestReachesOverItsDistance) {
    // S2 stands at (1,4): two cells above (1,2), met by the turned square at 1.84 - 0.4 - 0.175.
    const Vec2 up = Mathf::Direction(90);
    EXPECT_FALSE(physics.BoxCast(CellPos(1, 2), {0.35f, 0.35f}, 90, up, 1.26f, 1 << STONE));
    auto stone = physics.BoxCast(CellPos(1, 2), {0.35f, 0.35f}, 90, up, 2 * PITCH, 1 << STONE);
    ASSERT_TRUE(stone);
    EXPECT_EQ(stone->collider->gameObject().name, "S2");
    EXPECT_NEAR(stone->distance, 2 * PITCH - 0.4f - 0.175f, 1e-4f);
    // Facing the neighbouring line, the stone beside the way is not met.
    EXPECT_FALSE(physics.BoxCast(CellPos(1, 2), {0.35f, 0.35f}, 30, Mathf::Direction(30), 3 * PITCH, 1 << STONE));
}
