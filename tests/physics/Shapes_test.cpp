/*
 * Tests polygon colliders and how exactly casts find contact. Two helpers build outlines and the
 * moving shape at a chosen place, so the gap between shapes can be measured at any point of a
 * cast. Fixed scenes check winding, offset, scale and refused outlines, and a grid of gaps and
 * collider kinds checks that casts and overlaps agree on what touches. Random trials then check
 * that a hit is the first contact and that a miss stays clear. The loops remove their collider
 * after each round, because the checks count on a single one.
 */
#include <cmath>
#include <random>

#include "PhysicsFixture.h"
#include "engine/ShapeDistance.h"

using namespace capy;
using capy::test::PhysicsTest;

namespace {

// The corners lie on a circle of the given radius, 360 / n degrees apart. With n = 8 and a turn of
// 22.5 they fall at 22.5, 67.5 and so on, which puts a flat side, not a corner, on the +x axis.
std::vector<Vec2> RegularPolygon(int n, float radius, float turnDegrees = 0) {
    std::vector<Vec2> pts;
    for (int i = 0; i < n; ++i) pts.push_back(Mathf::Direction(turnDegrees + 360.0f * i / n) * radius);
    return pts;
}

// Rebuilds the cast's shape at any place along its way. A circle is one point with a radius, a box
// is its four corners; the radius argument is ignored for a box.
ConvexShape2D CastShape(Vec2 centre, float radius, Vec2 boxSize, float angle, bool isBox) {
    ConvexShape2D s;
    if (!isBox) {
        s.points[0] = centre;
        s.count = 1;
        s.radius = radius;
        return s;
    }
    // Half-axes of the turned box, a quarter turn apart. Adding and subtracting them from the
    // centre in the order below walks round the outline, so neighbouring entries share an edge.
    const Vec2 ax = Mathf::Direction(angle) * (boxSize.x / 2), ay = Mathf::Direction(angle + 90) * (boxSize.y / 2);
    s.points = {centre - ax - ay, centre + ax - ay, centre + ax + ay, centre - ax + ay};
    s.count = 4;
    return s;
}

} // namespace

TEST_F(PhysicsTest, PolygonsInEitherWindingAreMetExactly) {
    PolygonCollider2D* ccw = Polygon("ccw", {0, 0}, {{0, 0}, {1, 0}, {0, 1}});
    // The first triangle's points in the opposite order, which must make no difference to the
    // queries.
    PolygonCollider2D* cw = Polygon("cw", {0, 3}, {{0, 0}, {0, 1}, {1, 0}});
    PolygonCollider2D* octagon = Polygon("octagon", {3, 0}, RegularPolygon(8, 0.5f, 22.5f));
    EXPECT_EQ(ccw->shapeError(), "");
    // The long side is x + y = 1, so a sum of 0.98 is inside and 1.02 is outside.
    EXPECT_EQ(physics.OverlapPoint({0.49f, 0.49f}), ccw);
    EXPECT_EQ(physics.OverlapPoint({0.51f, 0.51f}), nullptr);
    EXPECT_EQ(physics.OverlapPoint({0.49f, 3.49f}), cw);
    EXPECT_EQ(physics.OverlapPoint({3.46f, 0}), octagon); // the flat side lies at 0.5 cos 22.5 = 0.462
    EXPECT_EQ(physics.OverlapPoint({3.47f, 0}), nullptr);
    // Offset and scale move the points with the object.
    PolygonCollider2D* moved = Polygon("moved", {0, -3}, {{0, 0}, {1, 0}, {0, 1}});
    // The scale applies to the offset as well: (0, -3) + 2 * (2, 0) = (4, -3) is the first corner.
    moved->offset = {2, 0};
    moved->transform().SetLocalScale({2, 2, 1});
    EXPECT_EQ(physics.OverlapPoint({4.9f, -2.1f}), moved); // world corners (4,-3), (6,-3), (4,-1)
    EXPECT_EQ(physics.OverlapPoint({3.9f, -2}), nullptr);
    EXPECT_EQ(physics.CircleCast({4.5f, 0}, 0.2f, {0, -1})->collider, moved);

    // A ray down the diagonal meets the hypotenuse at (0.5, 0.5).
    auto hit = physics.CircleCast({2, 2}, 0, {-1, -1});
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit->collider, ccw);
    // Measured in world units, not in multiples of the direction (-1, -1): from (2, 2) to (0.5,
    // 0.5) is 1.5 * sqrt(2) = 2.121.
    EXPECT_NEAR(hit->distance, 1.5f * std::sqrt(2.0f), 1e-4f);
    EXPECT_NEAR(hit->point.x, 0.5f, 1e-4f);
    EXPECT_NEAR(hit->normal.x, 0.7071f, 1e-3f);
    EXPECT_NEAR(hit->normal.y, 0.7071f, 1e-3f);
}

TEST_F(PhysicsTest, UnusablePolygonsAreRefusedWithAMessageAndNeverMet) {
    // The star joins every second corner of this pentagon. All its turns go the same way, so
    // comparing their signs alone would accept it; it is not convex because the outline goes round
    // twice and crosses itself.
    const std::vector<Vec2> pentagon = RegularPolygon(5, 1);
    const struct {
        const char* name;
        std::vector<Vec2> points;
        const char* why;
    } cases[] = {
        {"dart", {{-1, -1}, {1, -1}, {-0.5f, -0.5f}, {-1, 1}}, "is not convex"},
        {"star", {pentagon[0], pentagon[2], pentagon[4], pentagon[1], pentagon[3]}, "is not convex"},
        {"nonagon", RegularPolygon(9, 1), "has 9 points, at most 8 are allowed"},
        {"segment", {{-1, 0}, {1, 0}}, "needs at least 3 points, has 2"},
        {"collinear", {{-1, 0}, {0, 0}, {1, 0}}, "encloses no area"},
        {"repeated", {{-1, -1}, {1, -1}, {1, -1}, {-1, 1}}, "has two equal neighbouring points"},
        {"NaN", {{-1, -1}, {1, -1}, {std::nanf(""), 1}}, "has a point that is not a finite number"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        PolygonCollider2D* p = Polygon(c.name, {0, 0}, c.points);
        EXPECT_EQ(p->shapeError(), std::string("PolygonCollider2D on '") + c.name + "' " + c.why);
        EXPECT_FALSE(p->WorldShape());
        // This point and the path of the cast below both meet the corrected triangle, so an empty
        // answer here comes from the refusal and not from a badly placed probe.
        EXPECT_EQ(physics.OverlapPoint({-0.5f, -0.6f}), nullptr);
        EXPECT_FALSE(physics.CircleCast({-3, -0.6f}, 0.2f, {1, 0}));
        // Put right, it takes part at once.
        p->points = {{-1, -1}, {1, -1}, {-1, 1}};
        // Changing the points is enough to clear the error; the collider is not added or enabled
        // again.
        EXPECT_EQ(p->shapeError(), "");
        EXPECT_EQ(physics.OverlapPoint({-0.5f, -0.6f}), p);
        Destroy(&p->gameObject());
        engine.FlushDestroyed();
    }
}

// Box2D gives polygons a 0.01 skin; these colliders have none. A cast passing a collider's
// nearest point at `gap` meets it exactly when gap <= TOUCH_TOLERANCE, for every kind of
// collider, with finite and unlimited distances, and the overlap test at the closest approach
// agrees.
TEST_F(PhysicsTest, GrazingCastsAgreeWithOverlapsAtTheTolerance) {
    const float tol = Physics2D::TOUCH_TOLERANCE;
    // Negative gaps are real overlaps. The last two are gaps that a skin of 0.01 on one or both
    // shapes would wrongly close.
    const struct {
        float gap;
        bool hit;
    } gaps[] = {{-0.001f, true}, {0, true}, {tol / 2, true}, {tol * 2, false}, {0.01f, false}, {0.02f, false}};
    enum eKind { eCircle, eBox, eRoundedBox, eTriangle };
    for (eKind kind : {eCircle, eBox, eRoundedBox, eTriangle}) {
        for (const auto& g : gaps) {
            SCOPED_TRACE(testing::Message() << "kind " << kind << " gap " << g.gap);
            // Each collider's top lies at y = -(0.28 + gap), below a cast of radius 0.28 along y = 0.
            const float top = -(0.28f + g.gap);
            Collider2D* c = nullptr;
            if (kind == eCircle) c = Circle("c", {2, top - 0.4f}, 0.4f);
            if (kind == eBox) c = Box("c", {2, top - 0.3f}, {0.6f, 0.6f});
            if (kind == eRoundedBox) {
                // Rounding adds 0.1 on each side, so 0.4 becomes an outer size of 0.6 and the top
                // is level with the plain box's.
                BoxCollider2D* b = Box("c", {2, top - 0.3f}, {0.4f, 0.4f});
                b->edgeRadius = 0.1f;
                c = b;
            }
            if (kind == eTriangle) c = Polygon("c", {2, top}, {{-0.3f, -0.5f}, {0.3f, -0.5f}, {0, 0}});

            auto finite = physics.CircleCastAll({0, 0}, 0.28f, {1, 0}, 4);
            auto unlimited = physics.CircleCastAll({0, 0}, 0.28f, {1, 0});
            // An unturned 0.56 square has its lower edge at y = -0.28, level with the circle's
            // lowest point, so the same gaps apply.
            auto box = physics.BoxCastAll({0, 0}, {0.56f, 0.56f}, 0, {1, 0}, 4);
            EXPECT_EQ(finite.size(), g.hit ? 1u : 0u);
            EXPECT_EQ(unlimited.size(), g.hit ? 1u : 0u);
            EXPECT_EQ(box.size(), g.hit ? 1u : 0u);
            EXPECT_EQ(physics.OverlapCircle({2, 0}, 0.28f) == c, g.hit);
            // EXPECT goes on after a failure, so the sizes are tested again before the first
            // elements are read.
            if (g.hit && finite.size() == 1 && unlimited.size() == 1) {
                const float t = finite[0].distance;
                EXPECT_NEAR(t, unlimited[0].distance, 1e-5f);
                // A real touch is met where it starts; a graze within the tolerance at its
                // closest approach: the top point at x = 2, or anywhere along a flat top.
                if (g.gap < 0) {
                    EXPECT_LT(t, 2 - 1e-3f);
                    // The height between the two centres. For a gap of -0.001 it is 0.679, so
                    // contact comes sqrt(0.68 * 0.68 - 0.679 * 0.679) = 0.037 before x = 2, near
                    // 1.963.
                    const float y = 0.68f + g.gap;
                    if (kind == eCircle) {
                        EXPECT_NEAR(t, 2 - std::sqrt(0.68f * 0.68f - y * y), 1e-3f);
                    }
                } else if (kind == eCircle || kind == eTriangle) {
                    EXPECT_NEAR(t, 2, 1e-3f);
                } else {
                    EXPECT_GE(t, 1.7f - 1e-3f);
                    EXPECT_LE(t, 2.3f);
                }
            }
            Destroy(&c->gameObject());
            engine.FlushDestroyed();
        }
    }
}

// Random shapes and casts: a reported hit is the first touch along the way, and a reported miss
// never comes within the tolerance; circles against circles match the closed form.
TEST_F(PhysicsTest, RandomCastsReportTheFirstTouch) {
    // The fixed seed gives the same generator output on each run, so a failing trial can be found
    // again by its number.
    std::mt19937 rng(20240611);
    auto uni = [&](float lo, float hi) { return std::uniform_real_distribution<float>(lo, hi)(rng); };
    const float tol = Physics2D::TOUCH_TOLERANCE;
    int hits = 0, misses = 0;
    for (int trial = 0; trial < 600; ++trial) {
        SCOPED_TRACE(trial);
        const Vec2 at{uni(-3, 3), uni(-3, 3)};
        const int kind = trial % 3;
        Collider2D* target = nullptr;
        if (kind == 0) target = Circle("t", at, uni(0.05f, 0.7f));
        if (kind == 1) target = Box("t", at, {uni(0.05f, 1.2f), uni(0.05f, 1.2f)}, uni(0, 360));
        // Here trial % 3 is 2, so trial % 6 is 2 or 5 and the polygon has 5 or 8 corners, within
        // the limit of 8.
        if (kind == 2) target = Polygon("t", at, RegularPolygon(3 + trial % 6, uni(0.1f, 0.7f), uni(0, 360)));

        // One trial in four casts a box. As 3 and 4 share no factor, each kind of target meets
        // both cast shapes.
        const bool castBox = trial % 4 == 3;
        const float radius = castBox ? 0 : uni(0, 0.5f);
        const Vec2 boxSize{uni(0.05f, 0.8f), uni(0.05f, 0.8f)};
        const float angle = uni(-180, 180);
        // Aim near the target so that about half the casts hit.
        const Vec2 origin{uni(-3, 3), uni(-3, 3)};
        // Has to be of length 1, so that origin + dir * t in gapAt lies exactly t along the cast.
        const Vec2 dir = Mathf::Direction(Mathf::Facing(origin, at) + uni(-25, 25));
        const float distance = trial % 5 == 0 ? Physics2D::UNLIMITED : uni(0.5f, 7);
        auto found = castBox ? physics.BoxCastAll(origin, boxSize, angle, dir, distance)
                             : physics.CircleCastAll(origin, radius, dir, distance);
        ASSERT_LE(found.size(), 1u);
        const ConvexShape2D world = *target->WorldShape();
        auto gapAt = [&](float t) {
            return ShapeDistance::Gap(world, CastShape(origin + dir * t, radius, boxSize, angle, castBox));
        };

        if (!found.empty()) {
            ++hits;
            const float t = found[0].distance;
            EXPECT_GE(t, 0);
            EXPECT_LE(t, distance);
            EXPECT_LE(gapAt(t), tol + 1e-5f);
            if (t > 1e-3f) {
                // Just before the hit the shapes must still be apart. The bound is 0 and not the
                // tolerance, because a graze is reported at its closest approach and can be within
                // the tolerance a little earlier.
                EXPECT_GT(gapAt(t - 1e-3f), 0);
            }
            if (kind == 0 && !castBox && t > 0) {
                // The closed form for two circles: a target 3 along and 0.3 across with a reach of
                // 0.5 is met at 3 - sqrt(0.25 - 0.09) = 2.6. The max keeps the root real for a
                // graze just beyond the reach but within the tolerance.
                const float reach = static_cast<CircleCollider2D*>(target)->radius + radius;
                const Vec2 rel = at - origin;
                const float along = Vec2::Dot(rel, dir);
                const float across = rel.x * dir.y - rel.y * dir.x;
                EXPECT_NEAR(t, along - std::sqrt(std::max(0.0f, reach * reach - across * across)), 2e-3f);
            }
        } else {
            ++misses;
            // Both centres lie in a 6 by 6 square, at most 8.49 apart, and the shapes' extents add
            // less than 1.5, so nothing can touch beyond 12. The way is sampled at 401 places, at
            // most 0.03 apart.
            const float end = std::min(distance, 12.0f);
            for (int i = 0; i <= 400; ++i) ASSERT_GT(gapAt(end * static_cast<float>(i) / 400), tol) << i;
        }
        Destroy(&target->gameObject());
        engine.FlushDestroyed();
    }
    // Both outcomes were exercised.
    EXPECT_GT(hits, 150);
    EXPECT_GT(misses, 150);
}
