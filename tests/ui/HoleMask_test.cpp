/*
 * Checks a dark overlay with a hole in it from two sides: which object a touch reaches, and how
 * much area the drawn mesh covers. A helper builds the same scene for each test, with a button, a
 * full-screen mask above it and a hole centred on the button. Raycasts must find the mask
 * everywhere but inside the hole, and the mesh must leave out that same region. The hole comes
 * either from a separate rectangle or from position and size values kept in the mask itself.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "UITestKit.h"
#include "engine/Button.h"
#include "engine/HoleMask.h"

using namespace capy;
using namespace capy::uitest;

namespace {

// Sums absolute triangle areas, so triangles that overlap would count twice; the dark area matches
// only if the mesh is cut without overlaps.
float MeshArea(const DrawCommand& c) {
    float area = 0;
    for (std::size_t i = 0; i + 2 < c.indices.size(); i += 3) {
        const Vec2 a = c.vertices[c.indices[i]].position, b = c.vertices[c.indices[i + 1]].position,
                   d = c.vertices[c.indices[i + 2]].position;
        area += std::fabs((b.x - a.x) * (d.y - a.y) - (b.y - a.y) * (d.x - a.x)) / 2;
    }
    return area;
}

// The tutorial overlay over a button: a full-screen dark panel and a hole rectangle placed by
// its anchored position and size, as the tutorial places and tweens it.
struct Overlay {
    Button* below;
    HoleMask* mask;
    RectTransform* hole;
    // Counts the clicks that reach the button through the mask.
    int clicks = 0;

    // The button is created before the panel so that the panel lies above it. The click listener
    // captures this, so the object must stay where it was built and must not be copied or moved
    // while the button can be clicked.
    explicit Overlay(UIFixture& f) {
        Image* img = f.AddImage("Booster", nullptr, {-300, -700}, {200, 200});
        below = img->gameObject().AddComponent<Button>();
        below->onClick.AddListener([this] { ++clicks; });
        RectTransform* panel = f.AddRect("UnmaskPanel", nullptr, {0, 0}, {1, 1}, {}, {});
        mask = panel->gameObject().AddComponent<HoleMask>();
        // The hole is 400 wide around a 200 wide button, which leaves a rim of 100 units where the
        // hole shows no interface.
        hole = f.AddRect("UnmaskRect", &panel->transform(), {0.5f, 0.5f}, {0.5f, 0.5f}, {-300, -700}, {400, 400});
        mask->hole = hole;
    }
};

TEST(HoleMaskTest, TouchesPassOnlyThroughTheHole) {
    UIFixture f(1080, 2340);
    Overlay o(f);
    // The screen is taller than in the other tests, so points are converted from canvas positions
    // instead of being written in pixels.
    const Vec2 inHole = ScreenOfCanvas(f, {-300, -700});
    const Vec2 outside = ScreenOfCanvas(f, {300, 500});
    EXPECT_EQ(f.events().RaycastTop(inHole), &o.below->gameObject());
    EXPECT_EQ(f.events().RaycastTop(outside), &o.mask->gameObject());

    // Nothing of the interface under the hole's edge: the board gets the touch.
    const Vec2 holeOverBoard = ScreenOfCanvas(f, {-300 + 150, -700 + 150});
    // This point is 150 units from the hole's centre on both axes: inside the hole, which reaches
    // 200, but past the button, which reaches 100.
    f.engine.input().QueuePointerMove(holeOverBoard);
    f.engine.Frame();
    EXPECT_FALSE(f.events().IsPointerOverGameObject());
    f.engine.input().QueuePointerMove(outside);
    f.engine.Frame();
    EXPECT_TRUE(f.events().IsPointerOverGameObject());

    f.Tap(inHole);
    EXPECT_EQ(o.clicks, 1);
    o.hole->anchoredPosition = {300, 500}; // the hole moves away from the button
    // The same touch now lands on the mask, since the hole is read afresh from its rectangle.
    f.Tap(inHole);
    EXPECT_EQ(o.clicks, 1);
}

TEST(HoleMaskTest, RoundedCornersStayDark) {
    UIFixture f;
    Overlay o(f);
    // Each rounding has its centre 150 units from the hole's centre on both axes. The point at 195
    // is 45 off on both axes, a distance of about 64, beyond the radius of 50. The point at 170 is
    // 20 off, about 28, and so is open.
    o.mask->cornerRadius = 50;
    // Near the hole's corner but outside the rounding: blocked; the rounded edge's inside: open.
    EXPECT_EQ(f.events().RaycastTop(ScreenOfCanvas(f, {-300 - 195, -700 - 195})), &o.mask->gameObject());
    EXPECT_EQ(f.events().RaycastTop(ScreenOfCanvas(f, {-300 - 170, -700 - 170})), nullptr);
    // Halfway up the side there is no rounding, so even 195 of the 200 units is open.
    EXPECT_EQ(f.events().RaycastTop(ScreenOfCanvas(f, {-300 - 195, -700})), nullptr);
}

TEST(HoleMaskTest, DarkMeshCoversThePanelLessTheHole) {
    UIFixture f;
    Overlay o(f);
    struct Case {
        const char* label;
        Vec2 holeSize;
        float radius;
        float darkArea;
    };
    const float screen = 1080.0f * 1920;
    // Each rounded corner keeps its 50 x 50 square less a quarter circle dark, about 537 square
    // pixels, or 2146 for all four.
    const float roundedCorners = 4 * (50 * 50 - 3.14159265f * 50 * 50 / 4);
    const Case cases[] = {
        {"closed in to 400", {400, 400}, 0, screen - 400 * 400},
        {"rounded", {400, 400}, 50, screen - 400 * 400 + roundedCorners},
        {"starting beyond the screen", {5000, 5000}, 0, 0},
        {"half way in", {2700, 2700}, 0, -1}, // partly outside: checked against the clipped hole
    };
    for (const Case& c : cases) {
        o.hole->sizeDelta = c.holeSize;
        o.mask->cornerRadius = c.radius;
        const DrawList list = f.Draw();
        // Points into the list, which therefore has to outlive the checks below; it stays null
        // when no mesh was drawn.
        const DrawCommand* mesh = nullptr;
        for (const DrawCommand& cmd : list.commands())
            if (cmd.kind == DrawCommand::Kind::Mesh) mesh = &cmd;
        float want = c.darkArea;
        // A negative area marks the case whose hole is cut by the screen edge. Its hole covers
        // 1080 x 1610, which leaves the top 310 rows dark: 334800 square pixels.
        if (want < 0) {
            // The hole centred at (240, 260) px, 2700 wide: it covers x 0..1080 and y 0..1610.
            want = screen - 1080.0f * (260 + 1350);
        }
        // A hole larger than the screen leaves nothing dark, and then no mesh command may be
        // issued at all.
        if (want == 0) {
            EXPECT_EQ(mesh, nullptr) << c.label;
            continue;
        }
        ASSERT_NE(mesh, nullptr) << c.label;
        EXPECT_NEAR(MeshArea(*mesh), want, want * 0.002f) << c.label;
        EXPECT_EQ(mesh->layer, 1);
        EXPECT_EQ(mesh->clip, (Rect{0, 0, 1080, 1920})) << c.label;
    }
}

TEST(HoleMaskTest, HiddenOrEmptyHoleLeavesThePanelWhole) {
    UIFixture f;
    Overlay o(f);
    // An inactive hole rectangle counts as no hole, so the mask blocks the touch over the button
    // too.
    o.hole->gameObject().SetActive(false);
    EXPECT_EQ(f.events().RaycastTop(ScreenOfCanvas(f, {-300, -700})), &o.mask->gameObject());
    // The inline hole, animated by property name.
    o.mask->hole.reset();
    o.mask->holePosition = {-300, -700};
    // With no rectangle set, the mask uses its own holePosition and holeSize; these two properties
    // are the sides of that size.
    EXPECT_TRUE(o.mask->SetAnimatedFloat("holeWidth", 300));
    EXPECT_TRUE(o.mask->SetAnimatedFloat("holeHeight", 300));
    EXPECT_EQ(f.events().RaycastTop(ScreenOfCanvas(f, {-300, -700})), &o.below->gameObject());
    // A size of zero closes the hole again, for touches as well as for drawing.
    o.mask->holeSize = {};
    EXPECT_EQ(f.events().RaycastTop(ScreenOfCanvas(f, {-300, -700})), &o.mask->gameObject());
    EXPECT_NEAR(MeshArea(f.Draw().commands().back()), 1080.0f * 1920, 1);
}

} // namespace
