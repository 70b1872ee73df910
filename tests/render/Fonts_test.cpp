#include <gtest/gtest.h>

#include "engine/backend/sdl/SdlFonts.h"

using namespace capy::backend;

// Every size a screen draws stays open: a frame of ten sizes, drawn over and over, opens each
// once.
TEST(FontSizesTest, ASizeAScreenUsesIsOpenedOnce) {
    SdlFonts fonts;
    if (!fonts.available()) GTEST_SKIP() << "no DejaVu Sans";
    for (int frame = 0; frame < 20; ++frame)
        for (int size = 13; size < 23; ++size) fonts.MeasureText("Level 12", static_cast<float>(size), true, 0);
    EXPECT_EQ(fonts.opens(), 10u);
}
