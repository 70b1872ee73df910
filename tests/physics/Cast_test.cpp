/*
 * Checks circle and box casts and the point, circle and box overlap queries against small scenes
 * whose answers can be worked out by hand. Each test builds colliders through the PhysicsTest
 * fixture, queries `physics`, and compares distances, normals and contact points, or the names of
 * what was met. The order in which a scene creates its colliders is part of the expectation:
 * overlap results, and cast hits at equal distance, come back in registration order. One table
 * drives the single-target circle casts; the other tests change their scene step by step, so their
 * later expectations depend on the earlier steps.
 */
#include <cmath>
#include <limits>

#include "PhysicsFixture.h"

using namespace capy;
using capy::test::PhysicsTest;

namespace {

// Picks the collider built for a case, and so how `size` and `angle` are read.
enum class eTarget { Circle, Box };

// One cast against one target. The expected distance is how far the cast circle's centre travels
// before contact: a 0.4 circle at x = 2 met by a 0.28 circle from 0 gives 2 - 0.4 - 0.28 = 1.32.
struct CastCase {
    const char* name;
    eTarget kind;
    Vec2 at;
    Vec2 size;   // of the box; a circle's radius in x
    float angle; // of the box
    Vec2 origin;
    float radius; // of the cast circle
    // Need not have unit length: {7, 0} gives the same 1.32 as {1, 0}. A zero direction leaves
    // only the overlap test at the start.
    Vec2 direction;
    // In world units, whatever the length of `direction`, and inclusive: 1.32 still meets a target
    // at 1.32, 1.31 does not. A negative value tests only the start instead of casting backwards,
    // and NaN meets nothing.
    float distance;
    bool hit;
    // Ignored on a miss; 0 when the shapes overlap or touch at the start. For "box centred behind,
    // reaching ahead" the gap to the slanted face is 0.366 - 0.05 - 0.28 = 0.036, and the cast
    // closes it at half its speed, so contact comes at about 0.072.
    float expectDistance;
    // Points from the target's surface back towards the cast circle. For a hit at distance 0 it is
    // the reversed cast direction instead, whatever side the target is on, and {0, 0} when there
    // is no direction to reverse.
    Vec2 expectNormal;
};

constexpr float INF = Physics2D::UNLIMITED;
// Every ordered comparison with NaN is false, so a range check can let it through unnoticed. Both
// NaN cases put the target at the world origin and expect no hit.
const float NaN = std::numeric_limits<float>::quiet_NaN();

// Cast circle 0.28 against a circle of 0.4 or a 0.6 square, the game's sizes.
const CastCase CAST_CASES[] = {
    {"circle ahead", eTarget::Circle, {2, 0}, {0.4f, 0.4f}, 0, {0, 0}, 0.28f, {1, 0}, 5, true, 1.32f, {-1, 0}},
    {"box face ahead", eTarget::Box, {2, 0}, {0.6f, 0.6f}, 0, {0, 0}, 0.28f, {1, 0}, 5, true, 1.42f, {-1, 0}},
    {"box corner ahead",
     eTarget::Box,
     {2, 0},
     {0.6f, 0.6f},
     45,
     {0, 0},
     0.28f,
     {1, 0},
     5,
     true,
     2 - 0.3f * std::sqrt(2.0f) - 0.28f,
     {-1, 0}},
    {"direction of any length",
     eTarget::Circle,
     {2, 0},
     {0.4f, 0.4f},
     0,
     {0, 0},
     0.28f,
     {7, 0},
     5,
     true,
     1.32f,
     {-1, 0}},
    {"diagonal",
     eTarget::Circle,
     {2, 2},
     {0.4f, 0.4f},
     0,
     {0, 0},
     0.28f,
     {1, 1},
     5,
     true,
     2 * std::sqrt(2.0f) - 0.68f,
     {-0.7071f, -0.7071f}},
    {"far from the world origin",
     eTarget::Circle,
     {12, 10},
     {0.4f, 0.4f},
     0,
     {10, 10},
     0.28f,
     {1, 0},
     5,
     true,
     1.32f,
     {-1, 0}},
    {"a ray (radius 0)", eTarget::Circle, {2, 0}, {0.4f, 0.4f}, 0, {0, 0}, 0, {1, 0}, 5, true, 1.6f, {-1, 0}},
    {"a ray onto a box", eTarget::Box, {2, 0}, {0.6f, 0.6f}, 0, {0, 0}, 0, {1, 0}, 5, true, 1.7f, {-1, 0}},
    {"miss to the side by 0.01", eTarget::Circle, {2, 0.69f}, {0.4f, 0.4f}, 0, {0, 0}, 0.28f, {1, 0}, 5, false, 0, {}},
    {"miss a box to the side by 0.01",
     eTarget::Box,
     {2, 0.59f},
     {0.6f, 0.6f},
     0,
     {0, 0},
     0.28f,
     {1, 0},
     5,
     false,
     0,
     {}},
    {"behind the origin", eTarget::Circle, {-2, 0}, {0.4f, 0.4f}, 0, {0, 0}, 0.28f, {1, 0}, INF, false, 0, {}},
    {"behind but overlapping",
     eTarget::Circle,
     {-0.5f, 0},
     {0.4f, 0.4f},
     0,
     {0, 0},
     0.28f,
     {1, 0},
     5,
     true,
     0,
     {-1, 0}},
    {"containing the origin", eTarget::Circle, {0, 0}, {3, 3}, 0, {0, 0}, 0.28f, {1, 0}, 5, true, 0, {-1, 0}},
    {"box containing the origin",
     eTarget::Box,
     {0.1f, 0},
     {0.6f, 0.6f},
     30,
     {0, 0},
     0.28f,
     {1, 0},
     5,
     true,
     0,
     {-1, 0}},
    {"box centred behind, reaching ahead",
     eTarget::Box,
     {-1, 1},
     {4, 0.1f},
     -30,
     {0, 0},
     0.28f,
     {1, 0},
     5,
     true,
     std::sqrt(3.0f) - 1.66f,
     {-0.5f, -0.866f}},
    {"touching at the start, moving away",
     eTarget::Circle,
     {0.68f, 0},
     {0.4f, 0.4f},
     0,
     {0, 0},
     0.28f,
     {-1, 0},
     5,
     true,
     0,
     {1, 0}},
    {"touching a box at the start",
     eTarget::Box,
     {0.58f, 0},
     {0.6f, 0.6f},
     0,
     {0, 0},
     0.28f,
     {0, 1},
     5,
     true,
     0,
     {0, -1}},
    {"within the tolerance at the start",
     eTarget::Circle,
     {0.68005f, 0},
     {0.4f, 0.4f},
     0,
     {0, 0},
     0.28f,
     {-1, 0},
     5,
     true,
     0,
     {1, 0}},
    {"beyond the tolerance at the start",
     eTarget::Circle,
     {0.6805f, 0},
     {0.4f, 0.4f},
     0,
     {0, 0},
     0.28f,
     {-1, 0},
     5,
     false,
     0,
     {}},
    {"distance ends short of contact",
     eTarget::Circle,
     {2, 0},
     {0.4f, 0.4f},
     0,
     {0, 0},
     0.28f,
     {1, 0},
     1.31f,
     false,
     0,
     {}},
    {"distance ends exactly at contact",
     eTarget::Circle,
     {2, 0},
     {0.4f, 0.4f},
     0,
     {0, 0},
     0.28f,
     {1, 0},
     1.32f,
     true,
     1.32f,
     {-1, 0}},
    {"box: distance ends exactly at contact",
     eTarget::Box,
     {2, 0},
     {0.6f, 0.6f},
     0,
     {0, 0},
     0.28f,
     {1, 0},
     1.42f,
     true,
     1.42f,
     {-1, 0}},
    {"unlimited reaches far away",
     eTarget::Circle,
     {500, 0},
     {0.4f, 0.4f},
     0,
     {0, 0},
     0.28f,
     {1, 0},
     INF,
     true,
     499.32f,
     {-1, 0}},
    {"huge finite distance",
     eTarget::Box,
     {0, 300},
     {0.6f, 0.6f},
     0,
     {0, 0},
     0.28f,
     {0, 1},
     1e30f,
     true,
     299.42f,
     {0, -1}},
    {"zero direction: only the start",
     eTarget::Circle,
     {2, 0},
     {0.4f, 0.4f},
     0,
     {0, 0},
     0.28f,
     {0, 0},
     5,
     false,
     0,
     {}},
    {"zero direction, overlapping",
     eTarget::Circle,
     {0.5f, 0},
     {0.4f, 0.4f},
     0,
     {0, 0},
     0.28f,
     {0, 0},
     5,
     true,
     0,
     {0, 0}},
    {"negative distance: only the start",
     eTarget::Circle,
     {2, 0},
     {0.4f, 0.4f},
     0,
     {0, 0},
     0.28f,
     {-1, 0},
     -3,
     false,
     0,
     {}},
    {"NaN origin", eTarget::Circle, {0, 0}, {0.4f, 0.4f}, 0, {NaN, 0}, 0.28f, {1, 0}, 5, false, 0, {}},
    {"NaN distance", eTarget::Circle, {0, 0}, {0.4f, 0.4f}, 0, {0, 0}, 0.28f, {1, 0}, NaN, false, 0, {}},
};

} // namespace

// Runs each table row alone in the world, through the list query and the single-hit query, which
// have to agree on whether and what they meet.
TEST_F(PhysicsTest, CircleCastCases) {
    for (const CastCase& c : CAST_CASES) {
        SCOPED_TRACE(c.name);
        // The cast to the base class gives both branches of the conditional a common pointer type.
        // For a circle only `size.x` is used, as the radius.
        Collider2D* target = c.kind == eTarget::Circle ? static_cast<Collider2D*>(Circle("T", c.at, c.size.x))
                                                       : Box("T", c.at, c.size, c.angle);
        const auto hits = physics.CircleCastAll(c.origin, c.radius, c.direction, c.distance);
        // Has to stop the test on a mismatch, because hits[0] is read below.
        ASSERT_EQ(hits.size(), c.hit ? 1u : 0u);
        const auto first = physics.CircleCast(c.origin, c.radius, c.direction, c.distance);
        ASSERT_EQ(first.has_value(), c.hit);
        if (c.hit) {
            EXPECT_EQ(hits[0].collider, target);
            // The allowed error grows with the distance, since float precision shrinks: about
            // 0.0001 at 1.32 but 0.0006 at 499.32.
            EXPECT_NEAR(hits[0].distance, c.expectDistance, 1e-4f + 1e-6f * c.expectDistance);
            EXPECT_NEAR(hits[0].normal.x, c.expectNormal.x, 1e-3f);
            EXPECT_NEAR(hits[0].normal.y, c.expectNormal.y, 1e-3f);
            EXPECT_EQ(first->collider, target);
            // The fraction is the share of the requested distance, 1.32 / 5 = 0.264 for the first
            // row. With no finite positive distance to divide by, 0 is expected.
            if (std::isfinite(c.distance) && c.distance > 0)
                EXPECT_NEAR(hits[0].fraction, hits[0].distance / c.distance, 1e-6f);
            else EXPECT_EQ(hits[0].fraction, 0);
            if (hits[0].distance > 0) {
                // The contact point lies on the target's surface, one cast radius from the centre.
                const Vec2 centre = c.origin + c.direction.Normalized() * hits[0].distance;
                EXPECT_NEAR(Vec2::Distance(hits[0].point, centre), c.radius, 1e-3f);
            } else {
                // An overlap at the start has no single contact point, so the cast's own origin is
                // reported.
                EXPECT_EQ(hits[0].point, c.origin);
            }
        }
        // Destroying only marks the object, and no frame runs in this loop to finish the job. The
        // flush removes it now, so targets do not pile up from row to row.
        Destroy(&target->gameObject());
        engine.FlushDestroyed();
    }
}

// Distances are deliberately out of step with creation order, so sorting and tie-breaking can be
// told apart.
TEST_F(PhysicsTest, HitsComeNearestFirstAndTiesKeepRegistrationOrder) {
    Circle("far", {4.5f, 0}, 0.4f);
    Circle("near", {1.5f, 0}, 0.4f);
    Circle("behind", {-1.5f, 0}, 0.4f);
    Circle("middle", {3, 0}, 0.4f);
    // These two overlap the cast circle at the start, so both are hits at 0. B is created first
    // and has to stay ahead of A, though A lies closer to the origin.
    Circle("overlapB", {0.3f, 0.2f}, 0.1f);
    Circle("overlapA", {0.2f, -0.1f}, 0.3f);
    // Mirror images meet the cast at the same distance.
    Box("tieUp", {2.2f, 0.35f}, {0.2f, 0.2f});
    Box("tieDown", {2.2f, -0.35f}, {0.2f, 0.2f});
    // Contacts come at 0, 0, 0.82, about 1.97 twice, 2.32 and 3.82. "behind" is never reached.
    EXPECT_EQ(Names(physics.CircleCastAll({0, 0}, 0.28f, {1, 0})),
              (std::vector<std::string>{"overlapB", "overlapA", "near", "tieUp", "tieDown", "middle", "far"}));

    // Enabling again registers anew, at the end of the order.
    Collider2D* up = physics.CircleCastAll({0, 0}, 0.28f, {1, 0})[3].collider;
    // tieUp is at index 3, after the two overlaps and "near". Switching it off and on moves it
    // behind tieDown, which swaps the pair in the next result.
    up->SetEnabled(false);
    up->SetEnabled(true);
    // A limit of 2 keeps the ties at about 1.97 and drops "middle" at 2.32.
    auto hits = physics.CircleCastAll({0, 0}, 0.28f, {1, 0}, 2);
    EXPECT_EQ(Names(hits), (std::vector<std::string>{"overlapB", "overlapA", "near", "tieDown", "tieUp"}));
    EXPECT_NEAR(hits[3].distance, hits[4].distance, 1e-6f);
    // Overlaps count in whatever direction the cast goes, so overlapB at 0 wins over "behind" at
    // 0.82.
    EXPECT_EQ(physics.CircleCast({0, 0}, 0.28f, {-1, 0}, 2)->collider->gameObject().name, "overlapB");
}

// Bit n of the mask selects layer n, up to bit 31, the sign bit of the int. An object on layer 40
// matches no mask, not even ALL_LAYERS.
TEST_F(PhysicsTest, LayerMasksSelectByObjectLayer) {
    Circle("zero", {2, 0}, 0.4f, 0);
    Circle("three", {3, 0}, 0.4f, 3);
    Circle("last", {4, 0}, 0.4f, 31);
    Circle("outOfRange", {5, 0}, 0.4f, 40);
    const struct {
        int mask;
        std::vector<std::string> expect;
    } cases[] = {
        {Physics2D::ALL_LAYERS, {"zero", "three", "last"}},
        {1 << 3, {"three"}},
        {(1 << 0) | (1 << 31), {"zero", "last"}},
        {0, {}},
    };
    // The objects are created from near to far, so one expected list serves the casts, sorted by
    // distance, and the overlap, in registration order. The overlap circle spans x from 1.5 to 5.5
    // and does reach "outOfRange", so only its layer keeps it out.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.mask);
        EXPECT_EQ(Names(physics.CircleCastAll({0, 0}, 0.28f, {1, 0}, Physics2D::UNLIMITED, c.mask)), c.expect);
        EXPECT_EQ(Names(physics.BoxCastAll({0, 0}, {0.3f, 0.3f}, 0, {1, 0}, Physics2D::UNLIMITED, c.mask)), c.expect);
        EXPECT_EQ(Names(physics.OverlapCircleAll({3.5f, 0}, 2, c.mask)), c.expect);
    }
}

// Five ways for a collider to drop out: an inactive parent, the collider disabled, its own object
// inactive, its object destroyed, or the component alone destroyed. The first three can be undone,
// the last two cannot.
TEST_F(PhysicsTest, OnlyEnabledCollidersOfLiveActiveObjectsAreMet) {
    auto all = [&] { return Names(physics.CircleCastAll({0, 0}, 0.28f, {1, 0})); };
    auto at = [&](Vec2 p) { return physics.OverlapPoint(p); };

    GameObject* parent = Object("parent", {0, 0});
    CircleCollider2D* child = Circle("child", {2, 0}, 0.4f, 0, &parent->transform());
    CircleCollider2D* disabled = Circle("disabled", {3, 0}, 0.4f);
    CircleCollider2D* inactive = Circle("inactive", {4, 0}, 0.4f);
    CircleCollider2D* destroyed = Circle("destroyed", {5, 0}, 0.4f);
    CircleCollider2D* removed = Circle("removed", {6, 0}, 0.4f);
    EXPECT_EQ(all(), (std::vector<std::string>{"child", "disabled", "inactive", "destroyed", "removed"}));

    // The child itself stays active; the inactive parent is enough to hide it.
    parent->SetActive(false);
    disabled->SetEnabled(false);
    inactive->gameObject().SetActive(false);
    Destroy(&destroyed->gameObject());
    Destroy(removed);
    // Destruction waits for the end of the frame, but a doomed collider blocks nothing meanwhile.
    EXPECT_EQ(all(), std::vector<std::string>{});
    EXPECT_EQ(at({3, 0}), nullptr);
    EXPECT_EQ(at({5, 0}), nullptr);
    // The frame carries out both pending destructions, and the answers must not change when it
    // does.
    engine.Frame();
    EXPECT_EQ(all(), std::vector<std::string>{});
    EXPECT_EQ(at({6, 0}), nullptr);

    parent->SetActive(true);
    disabled->SetEnabled(true);
    inactive->gameObject().SetActive(true);
    EXPECT_EQ(all(), (std::vector<std::string>{"child", "disabled", "inactive"}));
    EXPECT_EQ(at({2, 0}), child);

    // A collider added to an inactive object waits for its activation.
    GameObject* later = Object("later", {0, 3});
    later->SetActive(false);
    later->AddComponent<CircleCollider2D>();
    EXPECT_EQ(at({0, 3}), nullptr);
    later->SetActive(true);
    EXPECT_NE(at({0, 3}), nullptr);
    // child, disabled, inactive and later; the two destroyed colliders have left the registry.
    EXPECT_EQ(physics.colliders().size(), 4u);
}

// World shapes are worked out from the whole transform chain: scale, then rotation, then position,
// with the collider's offset going through the same steps.
TEST_F(PhysicsTest, ShapesFollowParentTransforms) {
    // A parent turned a quarter and stretched along its own x: the child's x runs up the world.
    GameObject* parent = Object("parent", {1, 1}, 90);
    parent->transform().SetLocalScale({2, 1, 1});
    // The child's local x of 0.5 is doubled to 1 and turned upwards, which puts it at (1, 1 + 1).
    BoxCollider2D* box = Box("box", {0.5f, 0}, {1, 0.2f}, 0, 0, &parent->transform());
    // World box: centre (1, 2), 2 tall, 0.2 wide.
    EXPECT_EQ(physics.OverlapPoint({1, 2.95f}), box);
    EXPECT_EQ(physics.OverlapPoint({1.09f, 1.05f}), box);
    EXPECT_EQ(physics.OverlapPoint({1.15f, 2}), nullptr);
    EXPECT_EQ(physics.OverlapPoint({1, 3.05f}), nullptr);
    // At height 2.5 this passes clear of the box unless the parent's stretch is applied, since
    // unstretched it would end at 2.
    auto hit = physics.CircleCast({-1, 2.5f}, 0.28f, {1, 0});
    ASSERT_TRUE(hit);
    EXPECT_NEAR(hit->distance, 2 - 0.1f - 0.28f, 1e-4f);

    // The offset moves with the object; a circle's radius takes the larger scale factor.
    GameObject* holder = Object("holder", {-3, 0}, 180);
    // Only the size of the factor counts for the radius, not its sign: 0.2 * 3 = 0.6. The half
    // turn carries the offset of 1 to the left, from -3 to -4.
    holder->transform().SetLocalScale({1, -3, 1});
    auto* circle = holder->AddComponent<CircleCollider2D>();
    circle->radius = 0.2f;
    circle->offset = {1, 0};
    // World centre (-4, 0), radius 0.6.
    EXPECT_EQ(physics.OverlapPoint({-4, 0.58f}), circle);
    // The radius is 0.6 along x too, although x is not scaled: the shape stays a circle and does
    // not become an ellipse.
    EXPECT_EQ(physics.OverlapPoint({-3.42f, 0}), circle);
    EXPECT_EQ(physics.OverlapPoint({-4, 0.62f}), nullptr);
    hit = physics.CircleCast({-4, -3}, 0.1f, {0, 1});
    ASSERT_TRUE(hit);
    // 0.7 is the target's radius of 0.6 plus the cast radius of 0.1.
    EXPECT_NEAR(hit->distance, 3 - 0.7f, 1e-4f);
    EXPECT_NEAR(hit->point.y, -0.6f, 1e-4f);

    // Moving the parent moves the shape at the next query.
    holder->transform().SetLocalPosition({-3, 5});
    EXPECT_EQ(physics.OverlapPoint({-4, 0}), nullptr);
    EXPECT_EQ(physics.OverlapPoint({-4, 5}), circle);
}

TEST_F(PhysicsTest, RotatedBoxCastMeetsACircleOnlyWhenTurnedIntoIt) {
    Circle("stone", {2, 0.5f}, 0.1f);
    // A long thin box: lying along the cast it passes under the circle, standing up it meets it.
    EXPECT_FALSE(physics.BoxCast({0, 0}, {1.2f, 0.2f}, 0, {1, 0}));
    // Standing up, the box reaches 0.6 above its path and covers the circle's height of 0.5; lying
    // down it reached only 0.1, below the circle's lowest point at 0.4.
    auto hit = physics.BoxCast({0, 0}, {1.2f, 0.2f}, 90, {1, 0});
    ASSERT_TRUE(hit);
    EXPECT_NEAR(hit->distance, 2 - 0.1f - 0.1f, 1e-4f);
    EXPECT_NEAR(hit->normal.x, -1, 1e-3f);
    hit = physics.BoxCast({0, 0}, {1.2f, 0.2f}, 60, {1, 0});
    ASSERT_TRUE(hit);

    // The game's stone test: a 0.35 square turned with the facing, cast along it.
    Circle("ahead", {0, 1.84f}, 0.4f);
    auto stones = physics.BoxCastAll({0, 0}, {0.35f, 0.35f}, 90, {0, 1}, 0.92f * 2);
    EXPECT_EQ(Names(stones), std::vector<std::string>{"ahead"});
    EXPECT_NEAR(stones[0].distance, 1.84f - 0.4f - 0.175f, 1e-4f);
    // Turned by 30 degrees the square's corner reaches the stone first.
    stones = physics.BoxCastAll({0, 0}, {0.35f, 0.35f}, 30, {0, 1}, 0.92f * 2);
    ASSERT_EQ(stones.size(), 1u);
    // The leading corner is 0.175 * (cos 30 + sin 30), about 0.24, ahead of the centre and
    // slightly to the side, so contact comes near 1.21 instead of 1.265.
    EXPECT_LT(stones[0].distance, 1.84f - 0.4f - 0.175f);
}

// Overlap queries look only at one place and return colliders in registration order, not by
// closeness.
TEST_F(PhysicsTest, OverlapQueries) {
    CircleCollider2D* circle = Circle("circle", {0, 0}, 0.4f);
    BoxCollider2D* box = Box("box", {2, 0}, {0.6f, 0.6f}, 45);
    PolygonCollider2D* tri = Polygon("tri", {4, 0}, {{0, 0}, {1, 0}, {0, 1}});
    // Lies inside "circle" and is registered later, so a single-result query that touches both has
    // to return "circle".
    Circle("second", {0.1f, 0}, 0.1f);

    EXPECT_EQ(physics.OverlapPoint({0.39f, 0}), circle);
    EXPECT_EQ(physics.OverlapPoint({2, 0.42f}), box);       // inside the diamond's top corner (0.4243)
    EXPECT_EQ(physics.OverlapPoint({2.3f, 0.3f}), nullptr); // a corner of the unturned square
    // The triangle's slanted side runs where the local x + y is 1: 0.4 + 0.4 is inside, 0.6 + 0.6
    // below is outside.
    EXPECT_EQ(physics.OverlapPoint({4.4f, 0.4f}), tri);
    EXPECT_EQ(physics.OverlapPoint({4.6f, 0.6f}), nullptr);
    EXPECT_EQ(physics.OverlapPoint({10, 10}), nullptr);

    // First in registration order; All lists every one.
    EXPECT_EQ(physics.OverlapCircle({0.1f, 0}, 0.05f), circle);
    // Reaches from 0.35 to 1.65: past the circle's edge at 0.4 and the diamond's corner at about
    // 1.576, but short of "second", which ends at 0.2.
    EXPECT_EQ(Names(physics.OverlapCircleAll({1, 0}, 0.65f)), (std::vector<std::string>{"circle", "box"}));
    EXPECT_EQ(physics.OverlapCircle({1, 0}, 0.1f), nullptr);

    // A box between the circle and the diamond: reaching both only when turned along the axis.
    EXPECT_EQ(Names(physics.OverlapBoxAll({1, 0}, {1.4f, 0.2f}, 0)), (std::vector<std::string>{"circle", "box"}));
    EXPECT_EQ(physics.OverlapBox({1, 0}, {1.4f, 0.2f}, 90), nullptr);
    // The small box lies wholly within the triangle and crosses none of its sides, so containment
    // has to count as overlap.
    EXPECT_EQ(physics.OverlapBox({4.2f, 0.2f}, {0.1f, 0.1f}, 10), tri);
}

// Colliders leaving the registry (a board given back to the pool) keep the others' order
// whether few leave or most (when the registry closes its gaps), and one that comes back is
// last.
TEST_F(PhysicsTest, LeavingCollidersKeepTheOthersInRegistrationOrder) {
    // All ten share one spot, so position cannot influence the order and the results show the
    // registry's order alone.
    std::vector<Collider2D*> all;
    for (int i = 0; i < 10; ++i) all.push_back(Circle("c" + std::to_string(i), {0, 0}, 0.4f));
    const auto names = [&] { return Names(physics.OverlapCircleAll({0, 0}, 0.1f)); };
    // Two of ten leave, the case of few gaps.
    for (int i : {1, 4}) all[static_cast<std::size_t>(i)]->SetEnabled(false);
    EXPECT_EQ(names(), (std::vector<std::string>{"c0", "c2", "c3", "c5", "c6", "c7", "c8", "c9"}));
    all[4]->SetEnabled(true);
    EXPECT_EQ(names(), (std::vector<std::string>{"c0", "c2", "c3", "c5", "c6", "c7", "c8", "c9", "c4"}));
    // Six of the remaining nine leave at once, the case of mostly gaps. c4 has to keep its place
    // at the end, behind c7 and c9.
    for (int i : {0, 2, 3, 5, 6, 8}) all[static_cast<std::size_t>(i)]->SetEnabled(false);
    EXPECT_EQ(names(), (std::vector<std::string>{"c7", "c9", "c4"}));
    all[1]->SetEnabled(true);
    EXPECT_EQ(names(), (std::vector<std::string>{"c7", "c9", "c4", "c1"}));
    // Counts only the registered colliders, with no places left over from those that went.
    EXPECT_EQ(physics.colliders().size(), 4u);
    // Removes from the middle once more, after the earlier departures and returns, to show that
    // the order still holds.
    all[9]->SetEnabled(false);
    EXPECT_EQ(names(), (std::vector<std::string>{"c7", "c4", "c1"}));
}
