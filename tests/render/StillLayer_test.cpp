#include <gtest/gtest.h>

#include <functional>

#include "engine/DrawFingerprint.h"
#include "engine/StillLayer.h"

using namespace capy;

namespace {
std::vector<std::uint64_t> Prints(std::initializer_list<std::uint64_t> p) { return p; }
} // namespace

// Frame by frame: what the kept picture stands for and when it is drawn again.
TEST(StillLayerTest, KeepsARunOnlyOnceItHasHeldForTwoFrames) {
    StillLayer layer;
    struct Step {
        std::vector<std::uint64_t> prints;
        std::uint64_t key;
        std::size_t count;
        bool redraw;
    };
    const Step steps[] = {
        {{1, 2, 3, 4, 5, 6}, 7, 0, false}, // nothing to compare with yet
        {{1, 2, 3, 4, 5, 9}, 7, 5, true},  // five held: drawn into the picture
        {{1, 2, 3, 4, 5, 8}, 7, 5, false}, // reused while the rest moves
        {{1, 2, 3, 4, 5}, 7, 5, false},
        {{1, 2, 0, 4, 5, 8}, 7, 0, false}, // a change inside the run: everything is drawn
        {{1, 2, 0, 4, 5, 8}, 7, 6, true},  // held again
        {{1, 2, 0, 4, 5, 8}, 3, 0, false}, // another frame size or clear colour
        {{1, 2, 3}, 3, 0, false},          // too short a run to keep
        {{1, 2, 3}, 3, 0, false},
    };
    int n = 0;
    for (const Step& s : steps) {
        const StillLayer::Plan plan = layer.Next(s.prints, s.key);
        EXPECT_EQ(plan.count, s.count) << "step " << n;
        EXPECT_EQ(plan.redraw, s.redraw) << "step " << n;
        ++n;
    }
    layer.Next(Prints({1, 2, 3, 4, 5}), 1);
    layer.Forget();
    EXPECT_EQ(layer.Next(Prints({1, 2, 3, 4, 5}), 1).count, 0u);
}

TEST(DrawFingerprintTest, EveryDrawnFieldAndTheShadeCount) {
    DrawCommand base;
    base.sprite = "Sprites/Cell";
    base.corners = {Vec2{0, 0}, {10, 0}, {10, 10}, {0, 10}};
    const std::uint64_t print = DrawFingerprint(base);
    DrawCommand resorted = base;
    resorted.order = 5;
    resorted.sequence = 9;
    EXPECT_EQ(DrawFingerprint(resorted), print);
    EXPECT_NE(DrawFingerprint(base, 0.5f), print);
    const std::function<void(DrawCommand&)> changes[] = {
        [](DrawCommand& c) { c.sprite = "Sprites/Stone"; },
        [](DrawCommand& c) { c.corners[2].x = 11; },
        [](DrawCommand& c) { c.color.g = 0.9f; },
        [](DrawCommand& c) {
            c.clip = {0, 0, 5, 5};
        },
        [](DrawCommand& c) { c.border.left = 2; },
        [](DrawCommand& c) { c.uv.width = 0.5f; },
        [](DrawCommand& c) { c.kind = DrawCommand::Kind::Text; },
    };
    for (const auto& change : changes) {
        DrawCommand c = base;
        change(c);
        EXPECT_NE(DrawFingerprint(c), print);
    }
    DrawCommand text;
    text.kind = DrawCommand::Kind::Text;
    text.text = "05:00";
    DrawCommand later = text;
    later.text = "04:59";
    EXPECT_NE(DrawFingerprint(text), DrawFingerprint(later));
    DrawCommand mesh;
    mesh.kind = DrawCommand::Kind::Mesh;
    mesh.vertices = {{{0, 0}, {}, Color::White()}};
    DrawCommand moved = mesh;
    moved.vertices[0].position.y = 1;
    EXPECT_NE(DrawFingerprint(mesh), DrawFingerprint(moved));
}
