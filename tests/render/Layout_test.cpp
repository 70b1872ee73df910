#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/backend/sdl/Letterbox.h"
#include "engine/backend/sdl/TextLayout.h"

using namespace capy;
using namespace capy::backend;

namespace {

// Every character is 0.5 em wide and a line is 1 em: easy numbers to lay out by hand.
FontMetrics Monospace() {
    return {[](const std::string& s, int size, bool) { return 0.5f * size * static_cast<float>(s.size()); },
            [](int size, bool) { return static_cast<float>(size); }};
}

TEST(TextLayoutTest, WrapsAtSpacesLineBreaksAndInsideOverlongWords) {
    const auto width = [](const std::string& s) { return 10.0f * static_cast<float>(s.size()); };
    struct Case {
        const char* text;
        float maxWidth;
        std::vector<std::string> lines;
    };
    const Case cases[] = {
        {"Not enough coin", 100, {"Not enough", "coin"}},
        {"Not enough coin", 0, {"Not enough coin"}},
        {"two\nlines", 1000, {"two", "lines"}},
        {"SUPERHARDLEVEL", 50, {"SUPER", "HARDL", "EVEL"}},
        {"", 100, {""}},
    };
    for (const Case& c : cases) EXPECT_EQ(TextLayout::Wrap(c.text, c.maxWidth, width), c.lines) << c.text;
}

TEST(TextLayoutTest, BestFitShrinksToTheLargestSizeThatFitsButNotBelowHalf) {
    DrawCommand c;
    c.kind = DrawCommand::Kind::Text;
    c.text = "05:00"; // 2.5 em wide
    c.fontSize = 40;
    c.wrap = false;
    c.box = {0, 0, 50, 100};
    EXPECT_EQ(TextLayout::Layout(c, Monospace()).fontSize, 40);
    c.bestFit = true;
    EXPECT_EQ(TextLayout::Layout(c, Monospace()).fontSize, 20);
    c.box.width = 30;
    EXPECT_EQ(TextLayout::Layout(c, Monospace()).fontSize, 20); // never below half
    c.box = {0, 0, 1000, 30};
    EXPECT_EQ(TextLayout::Layout(c, Monospace()).fontSize, 30); // height counts too
}

TEST(TextLayoutTest, AlignsLinesInTheBox) {
    DrawCommand c;
    c.text = "ab\nabcd";
    c.fontSize = 10; // lines 10 and 20 px wide, 10 px tall
    c.box = {100, 200, 60, 40};
    struct Case {
        TextAlign align;
        Vec2 first, second;
    };
    const Case cases[] = {
        {TextAlign::UpperLeft, {100, 240}, {100, 230}},
        {TextAlign::MiddleCenter, {125, 230}, {120, 220}},
        {TextAlign::LowerRight, {150, 220}, {140, 210}},
    };
    for (const Case& k : cases) {
        c.align = k.align;
        const TextBlock b = TextLayout::Layout(c, Monospace());
        ASSERT_EQ(b.lines.size(), 2u);
        EXPECT_EQ(b.lines[0].topLeft, k.first);
        EXPECT_EQ(b.lines[1].topLeft, k.second);
    }
}

TEST(LetterboxTest, WideWindowsGetBarsAndPointsMapIntoTheFrame) {
    struct Case {
        int outW, outH, winW, winH;
        int x, width, height;
        Vec2 windowPoint, screen;
    };
    const Case cases[] = {
        {540, 960, 540, 960, 0, 540, 960, {0, 0}, {0, 960}},           // exactly 9:16
        {540, 1170, 540, 1170, 0, 540, 1170, {270, 1170}, {270, 0}},   // taller: all of it
        {1280, 720, 1280, 720, 437, 405, 720, {640, 360}, {203, 360}}, // landscape: centred 9:16
        {1080, 1920, 540, 960, 0, 1080, 1920, {270, 480}, {540, 960}}, // high density: points × 2
    };
    for (const Case& c : cases) {
        const Letterbox b = Letterbox::Fit(c.outW, c.outH, c.winW, c.winH);
        EXPECT_EQ(b.x, c.x);
        EXPECT_EQ(b.width, c.width);
        EXPECT_EQ(b.height, c.height);
        EXPECT_EQ(b.WindowToScreen(c.windowPoint.x, c.windowPoint.y), c.screen);
    }
    const Letterbox wide = Letterbox::Fit(1280, 720, 1280, 720);
    EXPECT_FALSE(wide.Contains(wide.WindowToScreen(100, 100))); // on the left bar
    EXPECT_EQ(wide.NormalizedToScreen(0.5f, 0.25f), (Vec2{203, 540}));
}

// A phone's notch and home bar shrink the safe area; bars beside a letterboxed frame already
// keep it clear of what they cover.
TEST(LetterboxTest, SafeAreaLeavesOutTheInsetsTheFrameReaches) {
    struct Case {
        int outW, outH;
        SafeInsets insets;
        Rect safe;
    };
    const Case cases[] = {
        {1170, 2532, {}, {0, 0, 1170, 2532}},                 // no insets: all of it
        {1170, 2532, {141, 0, 102, 0}, {0, 102, 1170, 2289}}, // notch above, home bar below
        {1280, 720, {0, 0, 0, 300}, {0, 0, 405, 720}},        // inset inside the left bar
        {1280, 720, {0, 0, 0, 500}, {63, 0, 342, 720}},       // inset reaching into the frame
        {540, 960, {900, 0, 900, 0}, {0, 60, 540, 0}},        // more than the frame: empty
    };
    for (const Case& c : cases) {
        const Letterbox b = Letterbox::Fit(c.outW, c.outH, c.outW, c.outH);
        EXPECT_EQ(b.SafeArea(c.insets), c.safe) << c.outW << "x" << c.outH;
    }
}

} // namespace
