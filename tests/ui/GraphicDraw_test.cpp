/*
 * Draws small UI scenes into a command list and checks the commands: their kind, rectangles,
 * texture coordinates, colours, borders, fonts and order. Nothing is rasterised; quads are
 * compared by their bounds and meshes by their area. Rectangles are written as x, y, width, height
 * in screen pixels with y pointing up. On the default 1080 x 1920 screen a canvas unit is one
 * pixel, while the tests on a 540 x 960 screen show what gets scaled. The fixture class swaps the
 * resource roots, which are shared by the whole process, so it must put them back after each test.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <optional>

#include "UITestKit.h"
#include "engine/CanvasGroup.h"
#include "engine/ImageGeometry.h"
#include "engine/ResourcePaths.h"
#include "engine/SpriteCatalog.h"
#include "engine/Text.h"

using namespace capy;
using namespace capy::uitest;

namespace {

// Sprites from this folder's data: Panel 120 x 80 with border (20 10 30 15), Wide 200 x 100.
class GraphicDrawTest : public ::testing::Test {
protected:
    // The cache is emptied after the roots change, so that no sprite found under the earlier roots
    // is reused in these tests.
    void SetUp() override {
        saved_ = ResourcePaths::Roots();
        ResourcePaths::SetRoots({CAPY_TEST_DATA_DIR});
        SpriteCatalog::ClearCache();
    }
    // Puts the earlier roots back and empties the cache again, so sprites loaded from the test
    // data do not leak into tests that run later.
    void TearDown() override {
        ResourcePaths::SetRoots(saved_);
        SpriteCatalog::ClearCache();
    }
    // The roots in force before the test, held from SetUp to TearDown.
    std::vector<std::filesystem::path> saved_;
};

// Adds up the triangles named by each three indices, as half the absolute cross product of two
// edges. The absolute value makes the winding irrelevant, but overlapping triangles count twice.
// The corners (0,0), (300,0), (0,200) give 300 * 200 / 2 = 30000. Writing the loop test as i + 2 <
// size keeps it from wrapping below zero when there are no indices.
float MeshArea(const DrawCommand& c) {
    float area = 0;
    for (std::size_t i = 0; i + 2 < c.indices.size(); i += 3) {
        const Vec2 a = c.vertices[c.indices[i]].position, b = c.vertices[c.indices[i + 1]].position,
                   d = c.vertices[c.indices[i + 2]].position;
        area += std::fabs((b.x - a.x) * (d.y - a.y) - (b.y - a.y) * (d.x - a.x)) / 2;
    }
    return area;
}

// The axis-aligned bounds of a sprite command's quad.
Rect QuadBounds(const DrawCommand& c) {
    // Starting from the first corner rather than from zero keeps the bounds right wherever the
    // quad lies, and the order of the corners does not matter.
    float x0 = c.corners[0].x, x1 = x0, y0 = c.corners[0].y, y1 = y0;
    for (const Vec2& p : c.corners) {
        x0 = std::min(x0, p.x), x1 = std::max(x1, p.x), y0 = std::min(y0, p.y), y1 = std::max(y1, p.y);
    }
    return {x0, y0, x1 - x0, y1 - y0};
}

TEST_F(GraphicDrawTest, LinearFillsShowTheirPartFromTheirOrigin) {
    // The screen rectangle and the uv rectangle must shrink together, or the picture would be
    // squeezed instead of cut. A quarter filled from the right shows 400 * 0.25 = 100 pixels
    // ending at x 740, so it starts at 640 and its uv starts at 0.75.
    struct Case {
        Image::eFillMethod method;
        int origin;
        float amount;
        Rect screen, uv;
    };
    // A 400 x 200 image centred on the screen: x 340..740, y 860..1060.
    const Case cases[] = {
        {Image::eFillMethod::Horizontal, 0, 0.5f, {340, 860, 200, 200}, {0, 0, 0.5f, 1}},
        {Image::eFillMethod::Horizontal, 1, 0.25f, {640, 860, 100, 200}, {0.75f, 0, 0.25f, 1}},
        {Image::eFillMethod::Vertical, 0, 0.5f, {340, 860, 400, 100}, {0, 0, 1, 0.5f}},
        {Image::eFillMethod::Vertical, 1, 1.5f, {340, 860, 400, 200}, {0, 0, 1, 1}}, // clamped to full
    };
    for (const Case& c : cases) {
        UIFixture f;
        Image* img = f.AddImage("Bar", nullptr, {}, {400, 200});
        img->sprite = "Sprites/Wide";
        img->type = Image::eType::Filled;
        img->fillMethod = c.method;
        img->fillOrigin = c.origin;
        img->fillAmount = c.amount;
        const DrawList list = f.Draw();
        ASSERT_EQ(list.commands().size(), 1u);
        const DrawCommand& cmd = list.commands()[0];
        EXPECT_EQ(cmd.kind, DrawCommand::Kind::Sprite);
        EXPECT_EQ(cmd.layer, 1);
        EXPECT_EQ(QuadBounds(cmd), c.screen);
        EXPECT_EQ(cmd.uv, c.uv);
    }
    // Nothing is drawn for an empty fill.
    UIFixture f;
    // An amount of 0 must give no command at all, rather than a quad without width.
    Image* img = f.AddImage("Bar", nullptr, {}, {400, 200});
    img->type = Image::eType::Filled;
    img->fillAmount = 0;
    EXPECT_TRUE(f.Draw().commands().empty());
}

TEST_F(GraphicDrawTest, RadialFillCoversItsShareOfTheRectangle) {
    struct Case {
        float amount;
        int origin;
        bool clockwise;
    };
    // Shares in eighths: each eighth of a turn sweeps one eighth of the square.
    const Case cases[] = {{0.25f, 0, true},  {0.25f, 3, false},  {0.5f, 2, true},
                          {0.125f, 1, true}, {0.875f, 0, false}, {1, 0, true}};
    // Only multiples of an eighth are used because only there does the area equal the amount. From
    // the middle of an edge to a corner is 45 degrees and cuts off exactly one eighth, but within
    // an eighth the area does not grow evenly with the angle: 0.8 of a turn covers about 0.79 of
    // the rectangle.
    for (const Case& c : cases) {
        UIFixture f;
        Image* img = f.AddImage("Timer", nullptr, {}, {300, 200});
        img->type = Image::eType::Filled;
        img->fillMethod = Image::eFillMethod::Radial360;
        img->fillAmount = c.amount;
        img->fillOrigin = c.origin;
        img->fillClockwise = c.clockwise;
        const DrawList list = f.Draw();
        ASSERT_EQ(list.commands().size(), 1u);
        const DrawCommand& cmd = list.commands()[0];
        EXPECT_EQ(cmd.kind, DrawCommand::Kind::Mesh);
        // A quarter of the 300 x 200 image is 15000 square pixels, whichever edge it starts from
        // and whichever way it turns.
        EXPECT_NEAR(MeshArea(cmd), 300 * 200 * c.amount, 1.0f) << c.amount << " from " << c.origin;
    }
    // A clockwise quarter from the bottom is the lower-left quadrant.
    const auto poly = ImageGeometry::RadialFill(0.25f, 0, true);
    // RadialFill works in a unit square with its centre at (0.5, 0.5), so the lower-left quadrant
    // is every point up to 0.5 on both axes.
    for (const Vec2& p : poly) {
        EXPECT_LE(p.x, 0.5f + 1e-5f);
        EXPECT_LE(p.y, 0.5f + 1e-5f);
    }
    EXPECT_TRUE(ImageGeometry::RadialFill(0, 0, true).empty());
    // Between eighths the edge turns evenly: 0.8 anticlockwise from the bottom ends at 198 degrees.
    const Vec2 last = ImageGeometry::RadialFill(0.8f, 0, false).back();
    // The bottom lies at 270 degrees and 0.8 of a turn is 288, which gives 558, or 198 after a
    // full turn is taken off. atan2 answers between -180 and 180, so the expected value is 198 -
    // 360 = -162. That direction leaves the square through its left edge, hence x is 0.
    EXPECT_NEAR(std::atan2(last.y - 0.5f, last.x - 0.5f) * RAD2DEG, 198 - 360, 1e-3f);
    EXPECT_NEAR(last.x, 0, 1e-5f);
}

TEST_F(GraphicDrawTest, SlicedPanelCarriesTheSpriteBorderAtScreenScale) {
    UIFixture f(540, 960); // half-size screen: one canvas unit is half a pixel
    Image* panel = f.AddImage("Panel", nullptr, {}, {600, 400});
    panel->sprite = "Sprites/Panel";
    panel->type = Image::eType::Sliced;
    const DrawList list = f.Draw();
    ASSERT_EQ(list.commands().size(), 1u);
    const DrawCommand& cmd = list.commands()[0];
    // The border stays in the sprite's own pixels; the screen scale travels apart from it in
    // borderScale, so nothing may multiply the border beforehand.
    EXPECT_EQ(cmd.border.left, 20);
    EXPECT_EQ(cmd.border.bottom, 10);
    EXPECT_EQ(cmd.border.right, 30);
    EXPECT_EQ(cmd.border.top, 15);
    EXPECT_FLOAT_EQ(cmd.borderScale, 0.5f);
    // 600 x 400 units at half scale are 300 x 200 pixels around the screen centre (270, 480), so
    // the corner is at (120, 380).
    EXPECT_EQ(QuadBounds(cmd), (Rect{120, 380, 300, 200}));

    // A simple image of the same sprite is not sliced.
    panel->type = Image::eType::Simple;
    EXPECT_TRUE(f.Draw().commands()[0].border.IsZero());
}

TEST_F(GraphicDrawTest, NativeSizeAndKeptAspectFollowTheSprite) {
    UIFixture f;
    Image* icon = f.AddImage("Icon", nullptr, {}, {10, 10});
    icon->sprite = "Sprites/Wide";
    icon->SetNativeSize();
    EXPECT_EQ(icon->rectTransform()->sizeDelta, (Vec2{200, 100}));

    // In a square the wide sprite keeps its aspect, centred by the pivot.
    icon->rectTransform()->sizeDelta = {300, 300};
    icon->preserveAspect = true;
    // The 2:1 sprite fits the 300 square at 300 x 150, and 960 - 75 = 885 is its lower edge.
    EXPECT_EQ(QuadBounds(f.Draw().commands()[0]), (Rect{390, 885, 300, 150}));

    // A missing sprite leaves the size alone.
    icon->sprite = "Sprites/Missing";
    icon->SetNativeSize();
    EXPECT_EQ(icon->rectTransform()->sizeDelta, (Vec2{300, 300}));
}

TEST_F(GraphicDrawTest, DrawOrderFollowsCanvasSortingThenHierarchy) {
    UIFixture f;
    GameObject* overlay = f.engine.CreateGameObject("Overlay");
    // Placing the overlay first in the hierarchy means that only its sortingOrder can bring it to
    // the end of the drawing order.
    overlay->transform().SetSiblingIndex(0);
    overlay->AddComponent<Canvas>()->sortingOrder = 3;
    f.AddImage("OverlayImage", &overlay->transform(), {}, {10, 10})->sprite = "Sprites/O";
    Image* a = f.AddImage("A", nullptr, {}, {10, 10});
    a->sprite = "Sprites/A";
    f.AddImage("AChild", &a->transform(), {}, {10, 10})->sprite = "Sprites/AChild";
    f.AddImage("B", nullptr, {}, {10, 10})->sprite = "Sprites/B";

    DrawList list = f.Draw();
    // The order is read after Sort(), which puts canvases by sorting order and, within one canvas,
    // parents before children and earlier siblings before later ones.
    list.Sort();
    std::vector<std::string> order;
    for (const DrawCommand& c : list.commands()) order.push_back(c.sprite);
    EXPECT_EQ(order, (std::vector<std::string>{"Sprites/A", "Sprites/AChild", "Sprites/B", "Sprites/O"}));

    // An inactive subtree and a disabled graphic draw nothing.
    a->gameObject().SetActive(false);
    overlay->GetComponentInChildren<Image>()->SetEnabled(false);
    // Switching A off takes AChild with it and the overlay's image is disabled, so B alone is
    // left.
    EXPECT_EQ(f.Draw().commands().size(), 1u);
}

TEST_F(GraphicDrawTest, AlphaMultipliesThroughGroupsAndZeroDrawsNothing) {
    UIFixture f;
    Image* panel = f.AddImage("Panel", nullptr, {}, {100, 100});
    panel->color = {1, 0.5f, 0, 0.8f};
    panel->gameObject().AddComponent<CanvasGroup>()->alpha = 0.5f;
    Image* child = f.AddImage("Child", &panel->transform(), {}, {10, 10});
    child->SetAnimatedFloat("alpha", 0.5f);
    const DrawList list = f.Draw();
    ASSERT_EQ(list.commands().size(), 2u);
    // The panel's own alpha 0.8 times the group's 0.5 gives 0.4. The group touches alpha only, so
    // green keeps its 0.5.
    EXPECT_FLOAT_EQ(list.commands()[0].color.a, 0.4f);
    EXPECT_FLOAT_EQ(list.commands()[0].color.g, 0.5f);
    // The child gets its own 0.5 times the group's 0.5. The panel's colour alpha is not passed
    // down, or this would be 0.2.
    EXPECT_FLOAT_EQ(list.commands()[1].color.a, 0.25f);

    // One group at zero silences the panel and its child together.
    panel->gameObject().GetComponent<CanvasGroup>()->SetAnimatedFloat("alpha", 0);
    EXPECT_TRUE(f.Draw().commands().empty());
}

TEST_F(GraphicDrawTest, AnimationHooksReachTheNamedProperties) {
    UIFixture f;
    Image* img = f.AddImage("Bar", nullptr, {}, {100, 100});
    RectTransform* rt = img->rectTransform();
    auto* group = img->gameObject().AddComponent<CanvasGroup>();
    struct Case {
        const char* property;
        std::function<bool(float)> set;
        std::function<std::optional<float>()> get;
    };
    // Wraps a component of any type that has the two animated-float methods. The lambdas hold bare
    // pointers, so the cases must not be used after the fixture is gone.
    auto on = [](auto* c, const char* p) {
        return Case{p, [c, p](float v) { return c->SetAnimatedFloat(p, v); },
                    [c, p] { return c->GetAnimatedFloat(p); }};
    };
    const Case cases[] = {on(img, "alpha"),   on(img, "color.r"),           on(img, "fillAmount"),
                          on(group, "alpha"), on(rt, "anchoredPosition.x"), on(rt, "sizeDelta.y")};
    for (const Case& c : cases) {
        EXPECT_TRUE(c.set(0.25f)) << c.property;
        // Exact comparison works because 0.25 has an exact float representation.
        EXPECT_EQ(c.get(), 0.25f) << c.property;
    }
    EXPECT_FLOAT_EQ(img->color.a, 0.25f);
    EXPECT_FLOAT_EQ(rt->sizeDelta.y, 0.25f);
    // A name the component does not know makes the setter return false and the getter return an
    // empty optional, instead of being ignored silently.
    EXPECT_FALSE(img->SetAnimatedFloat("holeWidth", 1));
    EXPECT_FALSE(rt->GetAnimatedFloat("alpha").has_value());
    // A fill beyond its range is clamped.
    img->SetAnimatedFloat("fillAmount", 3);
    EXPECT_FLOAT_EQ(img->fillAmount, 1);
}

TEST_F(GraphicDrawTest, TextCarriesItsBoxAndSizesInScreenPixels) {
    UIFixture f(540, 960);
    RectTransform* rt = f.AddRect("Label", nullptr, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 100}, {400, 100});
    Text* label = rt->gameObject().AddComponent<Text>();
    label->text = "05:00";
    label->fontSize = 72;
    label->color = Color::FromHex("#4A3426");
    label->alignment = TextAlign::UpperLeft;
    label->bestFit = true;
    label->outlineColor = Color::Black();
    label->outlineWidth = 4;

    DrawList list = f.Draw();
    ASSERT_EQ(list.commands().size(), 1u);
    const DrawCommand& cmd = list.commands()[0];
    EXPECT_EQ(cmd.kind, DrawCommand::Kind::Text);
    EXPECT_EQ(cmd.text, "05:00");
    // Lengths in canvas units are halved on this screen: font size 72 becomes 36 and the outline 4
    // becomes 2.
    EXPECT_FLOAT_EQ(cmd.fontSize, 36);
    EXPECT_FLOAT_EQ(cmd.outlineWidth, 2);
    // The label's centre is 100 units, or 50 pixels, above the screen centre, at (270, 530). Its
    // 200 x 50 pixel box therefore starts at (170, 505).
    EXPECT_EQ(cmd.box, (Rect{170, 505, 200, 50}));
    EXPECT_EQ(cmd.align, TextAlign::UpperLeft);
    EXPECT_TRUE(cmd.bestFit);

    // A label pulsing at 1.2 times its size grows its font with it.
    rt->transform().SetLocalScale({1.2f, 1.2f, 1});
    // The object's own scale multiplies the screen scale: 72 * 0.5 * 1.2 = 43.2.
    EXPECT_NEAR(f.Draw().commands()[0].fontSize, 43.2f, 1e-3f);

    label->text.clear();
    EXPECT_TRUE(f.Draw().commands().empty());
}

} // namespace
