#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

#include "DrawCommands.h"
#include "engine/Camera.h"
#include "engine/Engine.h"
#include "engine/ResourcePaths.h"
#include "engine/SpriteCatalog.h"
#include "engine/SpriteRenderer.h"
#include "engine/backend/headless/HeadlessPlatform.h"
#include "engine/backend/headless/SoftwareRenderer.h"

using namespace capy;
using namespace capy::backend;

namespace {

constexpr Color BACKGROUND{0.2f, 0.2f, 0.2f, 1};

using test::Quad;

// Colour channels compared at 8-bit precision with a little slack for blending.
bool Near(Color a, Color b, float tolerance = 0.03f) {
    return std::abs(a.r - b.r) <= tolerance && std::abs(a.g - b.g) <= tolerance && std::abs(a.b - b.b) <= tolerance;
}

// Every check runs twice: drawn as screenshots are (copies) and as the window draws (batches
// through the atlas).
class SoftwareRendererTest : public ::testing::TestWithParam<bool> {
protected:
    void SetUp() override {
        ResourcePaths::SetRoots({CAPY_TEST_DATA_DIR});
        SpriteCatalog::ClearCache();
    }
    void Draw(std::initializer_list<DrawCommand> commands) {
        DrawList list;
        for (const DrawCommand& c : commands) list.Add(c);
        renderer.Render(list, BACKGROUND);
    }
    int CountNot(Color colour, Rect area) {
        int n = 0;
        for (int y = int(area.y); y < int(area.y + area.height); ++y)
            for (int x = int(area.x); x < int(area.x + area.width); ++x)
                n += Near(renderer.PixelAt(x, y), colour) ? 0 : 1;
        return n;
    }
    SoftwareRenderer renderer{200, 100, GetParam()};
};

TEST_P(SoftwareRendererTest, PlainQuadsLandWhereExpectedFromTheBottomLeft) {
    DrawCommand clipped = Quad("", {100, 10, 80, 40}, {0, 0, 1, 1});
    clipped.clip = {100, 10, 40, 80};
    DrawCommand triangle;
    triangle.kind = DrawCommand::Kind::Mesh;
    triangle.vertices = {{{150, 60}, {}, {0, 1, 0, 1}}, {{190, 60}, {}, {0, 1, 0, 1}}, {{190, 95}, {}, {0, 1, 0, 1}}};
    triangle.indices = {0, 1, 2};
    Draw({Quad("", {20, 10, 40, 40}, {1, 0, 0, 1}), clipped, triangle});
    EXPECT_TRUE(Near(renderer.PixelAt(25, 15), {1, 0, 0, 1}));
    EXPECT_TRUE(Near(renderer.PixelAt(55, 45), {1, 0, 0, 1}));
    EXPECT_TRUE(Near(renderer.PixelAt(25, 55), BACKGROUND)); // above the quad: y is not flipped
    EXPECT_TRUE(Near(renderer.PixelAt(65, 15), BACKGROUND));
    EXPECT_TRUE(Near(renderer.PixelAt(110, 20), {0, 0, 1, 1}));
    EXPECT_TRUE(Near(renderer.PixelAt(160, 20), BACKGROUND)); // clipped away
    EXPECT_TRUE(Near(renderer.PixelAt(185, 65), {0, 1, 0, 1}));
    EXPECT_TRUE(Near(renderer.PixelAt(155, 90), BACKGROUND));
    EXPECT_EQ(CountNot(BACKGROUND, {0, 60, 140, 40}), 0);
}

TEST_P(SoftwareRendererTest, SpritesKeepOrientationTintAndNineSlice) {
    DrawCommand panel = Quad("Sprites/Frame", {0, 0, 120, 90});
    panel.border = {20, 20, 20, 20};
    panel.borderScale = 1;
    Draw({panel, Quad("Sprites/Quadrants", {120, 0, 80, 40}), Quad("Sprites/White", {130, 50, 30, 30}, {0, 0, 1, 1}),
          Quad("Sprites/White", {165, 50, 30, 30}, {1, 1, 1, 0.5f})});
    // Nine-slice: 20 px red borders at any size, green only in the middle.
    EXPECT_TRUE(Near(renderer.PixelAt(10, 45), {1, 0, 0, 1}));
    EXPECT_TRUE(Near(renderer.PixelAt(110, 45), {1, 0, 0, 1}));
    EXPECT_TRUE(Near(renderer.PixelAt(60, 10), {1, 0, 0, 1}));
    EXPECT_TRUE(Near(renderer.PixelAt(60, 45), {0, 1, 0, 1}));
    EXPECT_TRUE(Near(renderer.PixelAt(25, 25), {0, 1, 0, 1}));
    EXPECT_TRUE(Near(renderer.PixelAt(19, 45), {1, 0, 0, 1}));
    EXPECT_TRUE(Near(renderer.PixelAt(20, 45), {0, 1, 0, 1}));
    EXPECT_TRUE(Near(renderer.PixelAt(99, 45), {0, 1, 0, 1}));
    // Batched, the software rasteriser gives the seam's pixel to the middle: one pixel in.
    EXPECT_TRUE(Near(renderer.PixelAt(GetParam() ? 101 : 100, 45), {1, 0, 0, 1}));
    // The sprite's bottom-left corner lands on the quad's first corner.
    EXPECT_TRUE(Near(renderer.PixelAt(130, 10), {1, 0, 0, 1}));
    EXPECT_TRUE(Near(renderer.PixelAt(190, 10), {0, 1, 0, 1}));
    EXPECT_TRUE(Near(renderer.PixelAt(190, 30), {0, 0, 1, 1}));
    EXPECT_TRUE(Near(renderer.PixelAt(130, 30), {1, 1, 0, 1}));
    // Tints multiply; alpha blends over what is below.
    EXPECT_TRUE(Near(renderer.PixelAt(145, 65), {0, 0, 1, 1}));
    EXPECT_TRUE(Near(renderer.PixelAt(180, 65), {0.6f, 0.6f, 0.6f, 1}));
}

// A panel whose middle is one colour has that middle filled rather than drawn from the picture:
// the same colours, tinted, in the same place, and blended over what is below when translucent.
TEST_P(SoftwareRendererTest, AFlatMiddleIsFilledWithItsTintedColour) {
    DrawCommand panel = Quad("Sprites/Panel", {0, 0, 120, 100}, {1, 1, 1, 1});
    panel.border = {20, 20, 20, 20};
    panel.borderScale = 1;
    DrawCommand faint = panel;
    faint.corners = Quad("", {130, 0, 70, 100}).corners;
    faint.color = {1, 1, 1, 0.5f};
    DrawCommand grey = panel;
    grey.color = {0.5f, 0.5f, 0.5f, 1};
    grey.corners = Quad("", {0, 0, 60, 60}).corners;
    Draw({Quad("", {0, 0, 200, 100}, {0, 0, 1, 1}), panel, faint, grey});
    const Color red{1, 0, 0, 1}, green{0, 1, 0, 1};
    EXPECT_TRUE(Near(renderer.PixelAt(90, 50), green));           // the middle
    EXPECT_TRUE(Near(renderer.PixelAt(90, 15), green));           // the border's inside
    EXPECT_TRUE(Near(renderer.PixelAt(115, 50), red));            // its rim
    EXPECT_TRUE(Near(renderer.PixelAt(30, 30), {0, 0.5f, 0, 1})); // tinted grey
    EXPECT_TRUE(Near(renderer.PixelAt(3, 3), {0.5f, 0, 0, 1}));
    EXPECT_TRUE(Near(renderer.PixelAt(165, 50), {0, 0.5f, 0.5f, 1})); // half over the blue below
}

TEST_P(SoftwareRendererTest, TurnedAndMirroredSpritesKeepTheirCornersColours) {
    DrawCommand turned = Quad("Sprites/Quadrants", {});
    turned.corners = {Vec2{90, 10}, {90, 90}, {50, 90}, {50, 10}}; // a quarter turn to the left
    DrawCommand mirrored = Quad("Sprites/Quadrants", {});
    mirrored.corners = {Vec2{190, 10}, {110, 10}, {110, 50}, {190, 50}};
    Draw({turned, mirrored});
    struct Probe {
        int x, y;
        Color colour;
    };
    const Color red{1, 0, 0, 1}, green{0, 1, 0, 1}, blue{0, 0, 1, 1}, yellow{1, 1, 0, 1};
    const Probe probes[] = {{85, 15, red},  {85, 85, green},  {55, 85, blue},  {55, 15, yellow},
                            {185, 15, red}, {115, 15, green}, {115, 45, blue}, {185, 45, yellow}};
    for (const Probe& p : probes)
        EXPECT_TRUE(Near(renderer.PixelAt(p.x, p.y), p.colour))
            << p.x << "," << p.y << " got " << renderer.PixelAt(p.x, p.y).r << " " << renderer.PixelAt(p.x, p.y).g
            << " " << renderer.PixelAt(p.x, p.y).b;
}

TEST_P(SoftwareRendererTest, MissingOrUnreadableSpritesDrawNothing) {
    DrawCommand mesh;
    mesh.kind = DrawCommand::Kind::Mesh;
    mesh.sprite = "Sprites/NoSuchSprite";
    mesh.vertices = {{{0, 0}, {}, Color::White()}, {{200, 0}, {}, Color::White()}, {{200, 100}, {}, Color::White()}};
    mesh.indices = {0, 1, 2};
    DrawCommand broken = mesh;
    broken.sprite = "";
    broken.indices = {0, 1, 7}; // out of range
    Draw({Quad("Sprites/NoSuchSprite", {0, 0, 200, 100}), Quad("Sprites/Broken", {0, 0, 200, 100}), mesh, broken,
          Quad("../Sprites/Red", {0, 0, 200, 100})});
    EXPECT_EQ(CountNot(BACKGROUND, {0, 0, 200, 100}), 0);
}

TEST_P(SoftwareRendererTest, TextDrawsInsideItsBoxWhereAligned) {
    DrawCommand upperLeft;
    upperLeft.kind = DrawCommand::Kind::Text;
    upperLeft.text = "Hi";
    upperLeft.fontSize = 20;
    upperLeft.align = TextAlign::UpperLeft;
    upperLeft.box = {0, 0, 100, 100};
    DrawCommand fitted = upperLeft;
    fitted.text = "LEVEL";
    fitted.fontSize = 40; // about 140 px wide at full size
    fitted.bestFit = true;
    fitted.wrap = false;
    fitted.align = TextAlign::MiddleCenter;
    fitted.box = {110, 30, 80, 40};
    fitted.outlineColor = {0, 0, 0, 1};
    fitted.outlineWidth = 2;
    Draw({upperLeft, fitted});
    EXPECT_GT(CountNot(BACKGROUND, {0, 70, 40, 30}), 20);
    EXPECT_EQ(CountNot(BACKGROUND, {0, 0, 100, 60}), 0);
    EXPECT_GT(CountNot(BACKGROUND, {110, 30, 80, 40}), 50);
    // Shrunk to the box's width (the outline may overhang by its own width).
    EXPECT_EQ(CountNot(BACKGROUND, {100, 0, 8, 100}), 0);
    EXPECT_EQ(CountNot(BACKGROUND, {192, 0, 8, 100}), 0);
}

// A sprite far larger than the frame is drawn from a picture of its visible part only; the part
// must be the right one, also when the quad reaches past the frame on one side only.
TEST_P(SoftwareRendererTest, ASpriteLargerThanTheFrameShowsTheRightPart) {
    const Color yellow{1, 1, 0, 1}, blue{0, 0, 1, 1}, red{1, 0, 0, 1}, green{0, 1, 0, 1};
    struct Case {
        Rect quad;
        Vec2 probe;
        Color expected;
    };
    // The 200 x 100 frame; quadrants are 2:1 like the sprite, each 200 x 100 at twice the size.
    const Case cases[] = {
        {{-100, -50, 400, 200}, {50, 25}, red}, // centred: the four quadrants meet mid-frame
        {{-100, -50, 400, 200}, {150, 25}, green},
        {{-100, -50, 400, 200}, {50, 75}, yellow},
        {{-100, -50, 400, 200}, {150, 75}, blue},
        {{0, 0, 600, 300}, {10, 10}, red},        // only the bottom-left quadrant's corner shows
        {{-500, -250, 600, 300}, {90, 40}, blue}, // only the top-right one's
    };
    for (const Case& c : cases) {
        Draw({Quad("Sprites/Quadrants", c.quad)});
        EXPECT_TRUE(Near(renderer.PixelAt(int(c.probe.x), int(c.probe.y)), c.expected))
            << "quad at " << c.quad.x << "," << c.quad.y << " probe " << c.probe.x << "," << c.probe.y;
    }
}

// A popup's backdrop is folded into the colours under it rather than filled: the picture must
// be the dim's, for sprites, plain quads, meshes and the clear colour, and what is drawn over
// it stays bright. A backdrop that leaves part of the frame uncovered is drawn as it is.
TEST_P(SoftwareRendererTest, FullFrameDimsDarkenWhatTheyCoverOnly) {
    DrawCommand mesh;
    mesh.kind = DrawCommand::Kind::Mesh;
    mesh.vertices = {{{150, 10}, {}, {0, 1, 0, 1}}, {{190, 10}, {}, {0, 1, 0, 1}}, {{190, 50}, {}, {0, 1, 0, 1}}};
    mesh.indices = {0, 1, 2};
    const DrawCommand dim = Quad("", {0, 0, 200, 100}, {0, 0, 0, 0.75f});
    Draw({Quad("Sprites/Red", {10, 10, 40, 40}), Quad("", {60, 10, 40, 40}, {0, 0, 1, 1}), mesh, dim,
          Quad("Sprites/White", {110, 60, 30, 30})});
    EXPECT_TRUE(Near(renderer.PixelAt(30, 30), {0.25f, 0, 0, 1}));
    EXPECT_TRUE(Near(renderer.PixelAt(80, 30), {0, 0, 0.25f, 1}));
    EXPECT_TRUE(Near(renderer.PixelAt(185, 15), {0, 0.25f, 0, 1}));
    EXPECT_TRUE(Near(renderer.PixelAt(5, 95), {0.05f, 0.05f, 0.05f, 1}));
    EXPECT_TRUE(Near(renderer.PixelAt(125, 75), {1, 1, 1, 1}));

    // Two dims multiply; a partial one blends over its own area.
    Draw({Quad("Sprites/White", {10, 10, 40, 40}), Quad("", {0, 0, 200, 100}, {0, 0, 0, 0.5f}),
          Quad("", {0, 0, 200, 100}, {0, 0, 0, 0.5f}), Quad("", {0, 0, 100, 100}, {0, 0, 0, 0.5f})});
    EXPECT_TRUE(Near(renderer.PixelAt(30, 30), {0.125f, 0.125f, 0.125f, 1}));
    EXPECT_TRUE(Near(renderer.PixelAt(150, 50), {0.05f, 0.05f, 0.05f, 1}));
}

// The frame's unchanging first commands come from a kept picture after two equal frames; the
// picture must match drawing them, and a change among them must show at once.
TEST_P(SoftwareRendererTest, KeptStillPictureMatchesDrawingAndFollowsChanges) {
    const auto frame = [](Color tint, float moverX) {
        DrawList list;
        for (int i = 0; i < 8; ++i)
            list.Add(Quad(i % 2 ? "Sprites/Quadrants" : "Sprites/Red", {i * 25.0f, 10, 20, 20},
                          i == 3 ? tint : Color::White()));
        list.Add(Quad("Sprites/White", {moverX, 60, 20, 20}, {0, 0, 1, 1}));
        return list;
    };
    const auto picture = [this] {
        std::vector<Color> px;
        for (int y = 0; y < 100; y += 3)
            for (int x = 0; x < 200; x += 3) px.push_back(renderer.PixelAt(x, y));
        return px;
    };
    const auto same = [](const std::vector<Color>& a, const std::vector<Color>& b) {
        for (std::size_t i = 0; i < a.size(); ++i)
            if (!Near(a[i], b[i], 0.002f)) return false;
        return true;
    };
    renderer.Render(frame(Color::White(), 10), BACKGROUND);
    const std::vector<Color> drawn = picture();
    for (float x : {10.0f, 10.0f, 10.0f}) {
        renderer.Render(frame(Color::White(), x), BACKGROUND);
        EXPECT_TRUE(same(picture(), drawn));
    }
    renderer.Render(frame(Color::White(), 100), BACKGROUND); // the last command moves
    EXPECT_TRUE(Near(renderer.PixelAt(110, 70), {0, 0, 1, 1}));
    EXPECT_TRUE(Near(renderer.PixelAt(20, 70), BACKGROUND));
    renderer.Render(frame({0, 1, 0, 1}, 100), BACKGROUND); // one of the still ones changes
    EXPECT_TRUE(Near(renderer.PixelAt(80, 25), {0, 1, 0, 1}));
    renderer.Render(frame({0, 1, 0, 1}, 100), BACKGROUND);
    renderer.Render(frame({0, 1, 0, 1}, 100), {0, 0, 0, 1}); // and the clear colour
    EXPECT_TRUE(Near(renderer.PixelAt(5, 95), {0, 0, 0, 1}));
    EXPECT_TRUE(Near(renderer.PixelAt(80, 25), {0, 1, 0, 1}));
}

// Pictures the frames stop drawing leave the caches (and their places in the atlas); drawn
// again later they must come back as themselves, not as what took their place.
TEST_P(SoftwareRendererTest, PicturesDroppedAndDrawnAgainShowThemselves) {
    Draw({Quad("Sprites/Red", {10, 10, 40, 40}), Quad("Sprites/Quadrants", {60, 10, 80, 40})});
    for (int i = 0; i < 700; ++i) Draw({Quad("Sprites/White", {150, 10, 30, 30}, {0, 0, 1, 1})});
    Draw({Quad("Sprites/Quadrants", {10, 10, 80, 40}), Quad("Sprites/Red", {110, 10, 40, 40}),
          Quad("Sprites/White", {160, 10, 30, 30}, {0, 1, 0, 1})});
    EXPECT_TRUE(Near(renderer.PixelAt(15, 15), {1, 0, 0, 1})); // the quadrants' bottom-left
    EXPECT_TRUE(Near(renderer.PixelAt(85, 45), {0, 0, 1, 1})); // and top-right
    EXPECT_TRUE(Near(renderer.PixelAt(130, 30), {1, 0, 0, 1}));
    EXPECT_TRUE(Near(renderer.PixelAt(175, 25), {0, 1, 0, 1}));
    EXPECT_EQ(CountNot(BACKGROUND, {0, 60, 200, 40}), 0);
}

// A picture of a quarter of the frame or more (a backdrop) leaves the cache a second after it
// was last drawn; small ones stay longer, being cheap to keep and often wanted back.
TEST_P(SoftwareRendererTest, LargePicturesLeaveSoonAfterTheyStopBeingDrawn) {
    Draw({Quad("Sprites/Quadrants", {0, 0, 200, 100}), Quad("Sprites/Red", {10, 10, 20, 20})});
    const std::int64_t both = renderer.CachedPixels();
    EXPECT_GE(both, 200 * 100);
    for (int i = 0; i < 150; ++i) Draw({Quad("Sprites/Red", {10, 10, 20, 20})});
    EXPECT_LT(renderer.CachedPixels(), 200 * 100 / 4);
    EXPECT_GT(renderer.CachedPixels(), 0);
}

INSTANTIATE_TEST_SUITE_P(Drawing, SoftwareRendererTest, ::testing::Values(false, true),
                         [](const ::testing::TestParamInfo<bool>& info) { return info.param ? "Batches" : "Copies"; });

TEST(HeadlessPlatformTest, ScreenshotDrawsTheSceneThroughTheCameraIntoAPng) {
    ResourcePaths::SetRoots({CAPY_TEST_DATA_DIR});
    SpriteCatalog::ClearCache();
    Engine engine;
    auto platform = CreateHeadlessPlatform(engine, 270, 480);
    GameObject* cam = engine.CreateGameObject("Main Camera");
    cam->transform().SetLocalPosition({0, 0, -10});
    Camera* camera = cam->AddComponent<Camera>();
    camera->orthographicSize = 2.4f; // 100 px a unit
    camera->backgroundColor = {0, 0, 0, 1};
    auto* sprite = engine.CreateGameObject("Stone")->AddComponent<SpriteRenderer>();
    sprite->sprite = "Sprites/Red";
    sprite->transform().SetPosition({-0.85f, 1.9f, 0}); // near the top-left corner
    engine.Frame();

    SoftwareRenderer& frame = platform->DrawFrame();
    EXPECT_TRUE(Near(frame.PixelAt(50, 430), {1, 0, 0, 1}));
    EXPECT_TRUE(Near(frame.PixelAt(50, 50), {0, 0, 0, 1}));

    const std::string path = (std::filesystem::temp_directory_path() / "capy_render_screenshot.png").string();
    std::filesystem::remove(path);
    ASSERT_TRUE(platform->Screenshot(path)) << platform->Screenshot(path).error;
    std::ifstream in(path, std::ios::binary);
    unsigned char head[24] = {};
    in.read(reinterpret_cast<char*>(head), sizeof head);
    EXPECT_EQ(std::string(reinterpret_cast<char*>(head + 1), 3), "PNG");
    const auto be32 = [&](int at) { return head[at] << 24 | head[at + 1] << 16 | head[at + 2] << 8 | head[at + 3]; };
    EXPECT_EQ(be32(16), 270);
    EXPECT_EQ(be32(20), 480);
    std::filesystem::remove(path);

    EXPECT_FALSE(platform->Screenshot("/no/such/dir/shot.png"));
}

} // namespace
