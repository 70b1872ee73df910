/*
 * Checks FlatCentre, which reports the colour of a sliced sprite's middle when that middle is one
 * opaque colour, and otherwise nothing. Pictures are painted pixel by pixel, and a single changed
 * pixel decides whether the answer should hold.
 */
#include "engine/backend/sdl/FlatCentre.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <optional>

using namespace capy;
using namespace capy::backend;

namespace {

constexpr std::uint32_t CREAM = 0xfffff7e8u, RIM = 0xffc9a06bu;

// A 40 x 40 picture of a sprite drawn at half its size: a 20-pixel border (10 here) of RIM
// around a CREAM middle, with one pixel changed where asked.
struct Picture {
    // Created before the constructor body paints it, and freed by the destructor.
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, 40, 40, 32, SDL_PIXELFORMAT_ARGB8888);
    // The default position of -1 matches no pixel, so the picture stays plain.
    explicit Picture(int x = -1, int y = -1, std::uint32_t odd = 0) {
        for (int j = 0; j < 40; ++j)
            for (int i = 0; i < 40; ++i) {
                // The border of 10 leaves 10 to 29 as the middle; one more pixel on each side
                // makes it 9 to 30.
                const bool middle = i >= 9 && i < 31 && j >= 9 && j < 31; // the middle and a pixel around it
                Pixel(i, j) = i == x && j == y ? odd : middle ? CREAM : RIM;
            }
    }
    ~Picture() { SDL_FreeSurface(surface); }
    std::uint32_t& Pixel(int x, int y) {
        // The pitch is in bytes and may be longer than the pixels of a row, so the row is found in
        // bytes before x counts whole pixels. Both x and y must be from 0 to 39.
        return reinterpret_cast<std::uint32_t*>(static_cast<unsigned char*>(surface->pixels) + y * surface->pitch)[x];
    }
};

} // namespace

TEST(FlatCentreTest, FindsTheMiddlesOneOpaqueColourOnly) {
    const Border border{20, 20, 20, 20};
    struct Case {
        const char* what;
        int x, y;
        std::uint32_t odd;
        bool flat;
    };
    const Case cases[] = {
        {"all of one colour", -1, -1, 0, true},
        {"a different pixel in the middle", 20, 20, 0xff000000u, false},
        {"a different pixel the filtering reaches, just outside", 9, 15, 0xff000000u, false},
        {"a different pixel further out, in the border", 5, 15, 0xff000000u, true},
        {"a translucent middle pixel", 15, 15, 0x80fff7e8u, false},
    };
    for (const Case& c : cases) {
        Picture picture(c.x, c.y, c.odd);
        const std::optional<SDL_Color> flat = FlatCentre(*picture.surface, {80, 80}, border);
        EXPECT_EQ(flat.has_value(), c.flat) << c.what;
        // Reads the colour only if there is one, so a wrong answer fails the check above without
        // touching an empty optional.
        if (flat && c.flat) {
            EXPECT_EQ(flat->r, 0xff);
            EXPECT_EQ(flat->g, 0xf7);
            EXPECT_EQ(flat->b, 0xe8);
            EXPECT_EQ(flat->a, 0xff);
        }
    }
    // Borders of 40 on both sides use up all 80 of the sprite's pixels, so no middle is left to
    // have a colour.
    Picture plain;
    EXPECT_FALSE(FlatCentre(*plain.surface, {80, 80}, Border{}).has_value());         // not sliced
    EXPECT_FALSE(FlatCentre(*plain.surface, {80, 80}, {40, 40, 40, 40}).has_value()); // no middle
}
