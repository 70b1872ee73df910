/*
 * Builds frames from small scenes and compares the draw commands that come out with values worked
 * out by hand. The fixture sets up one engine, one screen and one camera. A test adds sprites,
 * calls Frame(), and reads corners, order, text or borders from the returned commands. Nothing
 * reaches a real display, so screen positions are plain numbers: pixel = 500 + 100 × world x, and
 * 1000 + 100 × world y, with y growing upwards. Frame() rebuilds from the current scene, so a test
 * can change an object and call it again to see the effect.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/Camera.h"
#include "engine/CustomDrawRoot.h"
#include "engine/Engine.h"
#include "engine/MeshRenderer.h"
#include "engine/RenderService.h"
#include "engine/ResourcePaths.h"
#include "engine/SpriteCatalog.h"
#include "engine/SpriteRenderer.h"

using namespace capy;

namespace {

// 1000 × 2000 pixels, orthographic size 10: 100 pixels a world unit, world origin at (500, 1000).
class WorldDrawTest : public ::testing::Test {
protected:
    // The resource roots and the sprite cache are reached through static calls, not through this
    // test's engine, so both are set afresh before a sprite is looked up. The scale follows from
    // the camera: size 10 is half the view height, so 20 units fill 2000 pixels.
    void SetUp() override {
        ResourcePaths::SetRoots({CAPY_TEST_DATA_DIR});
        SpriteCatalog::ClearCache();
        engine.screen() = Screen{1000, 2000};
        GameObject* cam = engine.CreateGameObject("Main Camera");
        cam->transform().SetLocalPosition({0, 0, -10});
        camera = cam->AddComponent<Camera>();
        camera->orthographicSize = 10;
    }
    // An unknown or empty sprite name is stored as given; it shows its effect later, when a frame
    // is built. With no parent the object becomes a root.
    SpriteRenderer* AddSprite(const std::string& name, const std::string& sprite, Transform* parent = nullptr) {
        auto* r = engine.CreateGameObject(name, parent)->AddComponent<SpriteRenderer>();
        r->sprite = sprite;
        return r;
    }
    // Runs the whole frame build, draw sources included. The commands are returned by value
    // because the list they come from ends with this call.
    std::vector<DrawCommand> Frame() {
        DrawList list;
        engine.Service<RenderService>().BuildFrame(list);
        return list.commands();
    }
    Engine engine;
    // Points at a component that belongs to the engine's scene; SetUp fills it before a test body
    // runs.
    Camera* camera = nullptr;
};

// One placement of a sprite under a parent, with the pixels expected for its corners. Position,
// rotation and flip are the sprite's own, local to the parent. Corners run bottom-left,
// bottom-right, top-right, top-left as seen on the unturned, unflipped sprite, so a turn or a flip
// moves the points but keeps their indices.
struct CornerCase {
    const char* name;
    const char* sprite;
    Vec3 parentPosition;
    float parentRotation;
    float parentScale;
    Vec3 position;
    float rotation;
    bool flipX;
    std::array<Vec2, 4> expected;
};

TEST_F(WorldDrawTest, SpriteCornersFollowPivotTransformAndParents) {
    // Traced for the scaled parent: the sprite's pivot is its bottom-left corner, at (1, 0) in the
    // parent. Scale 2 gives (2, 0), the quarter turn gives (0, 2), and the parent's position gives
    // (2, 2), which is pixel (700, 1200). In the flipped case corner 0 lies on the pivot and stays
    // put, while corner 1 goes from x 700 to 300.
    const CornerCase cases[] = {
        {"centred pivot, moved",
         "Sprites/Red",
         {},
         0,
         1,
         {1, 2, 0},
         0,
         false,
         {Vec2{550, 1150}, {650, 1150}, {650, 1250}, {550, 1250}}},
        {"bottom-left pivot",
         "Sprites/Quadrants",
         {},
         0,
         1,
         {},
         0,
         false,
         {Vec2{500, 1000}, {700, 1000}, {700, 1100}, {500, 1100}}},
        {"rotated a quarter turn",
         "Sprites/Red",
         {},
         0,
         1,
         {},
         90,
         false,
         {Vec2{550, 950}, {550, 1050}, {450, 1050}, {450, 950}}},
        {"under a rotated, scaled parent",
         "Sprites/Quadrants",
         {2, 0, 0},
         90,
         2,
         {1, 0, 0},
         0,
         false,
         {Vec2{700, 1200}, {700, 1600}, {500, 1600}, {500, 1200}}},
        {"flipped about its pivot",
         "Sprites/Quadrants",
         {},
         0,
         1,
         {},
         0,
         true,
         {Vec2{500, 1000}, {300, 1000}, {300, 1100}, {500, 1100}}},
    };
    for (const CornerCase& c : cases) {
        SCOPED_TRACE(c.name);
        GameObject* parent = engine.CreateGameObject("Parent");
        parent->transform().SetLocalPosition(c.parentPosition);
        parent->transform().SetLocalEulerZ(c.parentRotation);
        parent->transform().SetLocalScale({c.parentScale, c.parentScale, 1});
        SpriteRenderer* r = AddSprite("Sprite", c.sprite, &parent->transform());
        r->transform().SetLocalPosition(c.position);
        r->transform().SetLocalEulerZ(c.rotation);
        r->flipX = c.flipX;
        const auto frame = Frame();
        ASSERT_EQ(frame.size(), 1u);
        for (int i = 0; i < 4; ++i) {
            // The rotated cases go through sine and cosine, so a hundredth of a pixel is allowed.
            EXPECT_NEAR(frame[0].corners[i].x, c.expected[i].x, 1e-2f) << "corner " << i;
            EXPECT_NEAR(frame[0].corners[i].y, c.expected[i].y, 1e-2f) << "corner " << i;
        }
        EXPECT_EQ(frame[0].layer, 0);
        // Destroying only marks the parent, and the flush removes it together with its sprite.
        // Without both steps the next case would find two commands in its frame and stop at the
        // size check.
        engine.Destroy(parent);
        engine.FlushDestroyed();
    }
}

TEST_F(WorldDrawTest, SlicedSpriteUsesItsSizeAndKeepsBordersInSpritePixels) {
    SpriteRenderer* r = AddSprite("Panel", "Sprites/Frame");
    r->drawMode = eSpriteDrawMode::Sliced;
    r->size = {3, 2};
    r->transform().SetLocalScale({2, 2, 1});
    // Size 3 × 2 under scale 2 covers 6 × 4 units, or 600 × 400 pixels centred on (500, 1000).
    // That puts corner 0 at (200, 800) and corner 2 at (800, 1200). The left border stays 20
    // sprite pixels, and borderScale 2 turns it into 40 on screen.
    const auto frame = Frame();
    ASSERT_EQ(frame.size(), 1u);
    EXPECT_EQ(frame[0].corners[0], (Vec2{200, 800}));
    EXPECT_EQ(frame[0].corners[2], (Vec2{800, 1200}));
    EXPECT_EQ(frame[0].border.left, 20);
    EXPECT_FLOAT_EQ(frame[0].borderScale, 2); // 100 px a unit × scale 2 / 100 sprite px a unit
}

TEST_F(WorldDrawTest, DrawsNothingForMissingHiddenOrInvisibleSprites) {
    AddSprite("Missing", "Sprites/NoSuchSprite");
    AddSprite("Empty", "");
    SpriteRenderer* faded = AddSprite("Faded", "Sprites/Red");
    // The return value tells whether the renderer knows the property: alpha is taken, fillAmount
    // is refused.
    EXPECT_TRUE(faded->SetAnimatedFloat("alpha", 0)); // as a fade clip drives it
    EXPECT_FALSE(faded->SetAnimatedFloat("fillAmount", 1));
    AddSprite("Disabled", "Sprites/Red")->SetEnabled(false);
    AddSprite("Inactive", "Sprites/Red")->gameObject().SetActive(false);
    EXPECT_TRUE(Frame().empty());
    camera->SetEnabled(false);
    // This sprite would be drawn under an enabled camera, so the empty frame below is due to the
    // camera alone.
    AddSprite("Visible but no camera", "Sprites/Red");
    EXPECT_TRUE(Frame().empty());
}

TEST_F(WorldDrawTest, MeshRendererOrderComesBeforeTheSpritesOwnOrder) {
    // A capybara in three parts, each a MeshRenderer over several sprites, next to a loose sprite.
    struct Part {
        const char* name;
        int meshOrder;
        std::vector<int> spriteOrders;
    };
    const Part parts[] = {{"Head", 1, {2, 0}}, {"Body", 0, {5}}, {"Tail", 1, {1}}};
    std::vector<MeshRenderer*> meshes;
    std::vector<std::string> created;
    // Each sprite stands at its own x so the drawn commands tell which is which.
    const auto add = [&](const std::string& name, Transform* parent, int order) {
        SpriteRenderer* r = AddSprite(name, "Sprites/Red", parent);
        r->sortingOrder = order;
        // The world position is set after parenting, so the bones above do not shift it. It equals
        // the index the name is about to get in created.
        r->transform().SetPosition({static_cast<float>(created.size()), 0, 0});
        created.push_back(name);
    };
    GameObject* capybara = engine.CreateGameObject("Capybara");
    for (const Part& p : parts) {
        GameObject* part = engine.CreateGameObject(p.name, &capybara->transform());
        meshes.push_back(part->AddComponent<MeshRenderer>());
        meshes.back()->sortingOrder = p.meshOrder;
        for (int order : p.spriteOrders) {
            // Sprites may sit deeper than the MeshRenderer's own object.
            GameObject* bone = engine.CreateGameObject("Bone", &part->transform());
            add(std::string(p.name) + std::to_string(order), &bone->transform(), order);
        }
    }
    add("Loose", nullptr, 2);
    const auto drawn = [&] {
        std::vector<std::string> out;
        // Undoes the projection to find the name: corner 0 lies 50 pixels left of the centre, so
        // Head0 at x = 1 has its corner at 550, and (550 + 50 - 500) / 100 = 1. Rounding absorbs
        // float error.
        for (const DrawCommand& c : Frame())
            out.push_back(created[static_cast<std::size_t>(std::lround((c.corners[0].x + 50 - 500) / 100))]);
        return out;
    };
    // Sprites of equal mesh order mix across parts by their own order, hence Tail1 between Head0
    // and Head2. Loose has no MeshRenderer, so its own order 2 is compared with the mesh orders 0
    // and 1.
    EXPECT_EQ(drawn(), (std::vector<std::string>{"Body5", "Head0", "Tail1", "Head2", "Loose"}));
    // The rocket lifts every part above the resting pieces: 5 / 4 / 5.
    meshes[0]->sortingOrder = 5;
    meshes[1]->sortingOrder = 4;
    meshes[2]->sortingOrder = 5;
    EXPECT_EQ(drawn(), (std::vector<std::string>{"Loose", "Body5", "Head0", "Tail1", "Head2"}));
}

TEST_F(WorldDrawTest, DrawSourcesFollowTheWorldAndCustomRootsAreSkipped) {
    // The CustomDrawRoot base is what marks the subtree: the sprite below it must not appear among
    // the world's commands.
    struct Canvas : Component, CustomDrawRoot {};
    AddSprite("World", "Sprites/Red")->sortingOrder = 100;
    GameObject* canvas = engine.CreateGameObject("Canvas");
    canvas->AddComponent<Canvas>();
    AddSprite("Under canvas", "Sprites/Red", &canvas->transform());
    RenderService& render = engine.Service<RenderService>();
    int calls = 0;
    // Registered before the interface source yet expected after it, which shows that layer decides
    // and not the order of registration.
    const int overlay = render.AddDrawSource([&](DrawList& list) {
        ++calls;
        DrawCommand c;
        c.layer = 2;
        c.text = "overlay";
        list.Add(c);
    });
    render.AddDrawSource([&](DrawList& list) {
        DrawCommand c;
        c.layer = 1;
        // Lower than the world sprite's 100, but layer is compared first, so the world on layer 0
        // still comes out ahead.
        c.order = -5;
        c.text = "interface";
        list.Add(c);
        render.RemoveDrawSource(overlay); // removing another source mid-frame is safe
    });
    auto frame = Frame();
    ASSERT_EQ(frame.size(), 3u);
    EXPECT_EQ(frame[0].sprite, "Sprites/Red");
    EXPECT_EQ(frame[1].text, "interface");
    EXPECT_EQ(frame[2].text, "overlay");
    // The overlay source is gone by now, leaving the world sprite and the interface. Its counter
    // stays at 1 from the first frame.
    frame = Frame();
    EXPECT_EQ(frame.size(), 2u);
    EXPECT_EQ(calls, 1);
}

TEST_F(WorldDrawTest, ClearColourIsTheMainCamerasOpaqueBackground) {
    camera->backgroundColor = {0.2f, 0.4f, 0.6f, 0.5f};
    // The background's alpha of 0.5 is replaced by 1. With the camera disabled the colour falls
    // back to black.
    EXPECT_EQ(engine.Service<RenderService>().ClearColor(), (Color{0.2f, 0.4f, 0.6f, 1}));
    camera->SetEnabled(false);
    EXPECT_EQ(engine.Service<RenderService>().ClearColor(), Color::Black());
}

} // namespace
