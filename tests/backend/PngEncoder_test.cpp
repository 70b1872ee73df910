/*
 * Draws synthetic pictures with padded rows, encodes each one, reads the file back through
 * libpng's simplified API and compares the colours with the source words. The pitch is counted in
 * 32-bit words here, while the encoder takes it in bytes. The last checks pass a null picture and
 * a zero width, which must give an empty result.
 */
#include "engine/backend/headless/PngEncoder.h"

#include <gtest/gtest.h>
#include <png.h>

#include <cstdint>
#include <vector>

using namespace capy::backend;

namespace {

std::vector<std::uint32_t> Picture(int width, int height, int pitchWords) {
    // The loops overwrite only the first `width` words of each row, so an encoder that ignored the
    // pitch would put 0xdeadbeef into the picture. pitchWords must be at least width.
    std::vector<std::uint32_t> px(static_cast<std::size_t>(pitchWords) * height, 0xdeadbeefu);
    std::uint32_t noise = 12345;
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            noise = noise * 1103515245u + 12345u;
            // Smooth areas (which filter to runs) beside noisy ones (which do not).
            const std::uint32_t rgb = x < width / 2 ? (static_cast<std::uint32_t>(x * 3) << 16 | (y & 0xff) << 8 | 0x40)
                                                    : (noise >> 8) & 0xffffff;
            // In the 300 wide picture x * 3 reaches 447, more than a byte holds. The extra bit
            // lands in the alpha byte, which is all ones anyway, and red keeps 447 - 256 = 191.
            px[static_cast<std::size_t>(y) * pitchWords + x] = 0xff000000u | rgb;
        }
    return px;
}

} // namespace

// Decoded by an independent reader, the file gives back every pixel, whatever the picture's
// height against the strips it is encoded in and whatever the padding after each row.
TEST(PngEncoderTest, DecodesToThePictureItWasMadeFrom) {
    struct Case {
        int width, height, pitchWords;
    };
    const Case cases[] = {{1, 1, 1}, {7, 128, 9}, {300, 129, 300}, {64, 600, 70}};
    for (const Case& c : cases) {
        const std::vector<std::uint32_t> px = Picture(c.width, c.height, c.pitchWords);
        const std::vector<unsigned char> file = EncodePng(px.data(), c.width, c.height, c.pitchWords * 4);
        ASSERT_FALSE(file.empty());
        png_image image{};
        image.version = PNG_IMAGE_VERSION;
        ASSERT_TRUE(png_image_begin_read_from_memory(&image, file.data(), file.size())) << image.message;
        ASSERT_EQ(static_cast<int>(image.width), c.width);
        ASSERT_EQ(static_cast<int>(image.height), c.height);
        // RGB must be requested before PNG_IMAGE_SIZE is evaluated, since the size follows from
        // the format: three bytes a pixel here.
        image.format = PNG_FORMAT_RGB;
        std::vector<unsigned char> rgb(PNG_IMAGE_SIZE(image));
        ASSERT_TRUE(png_image_finish_read(&image, nullptr, rgb.data(), 0, nullptr)) << image.message;
        int wrong = 0;
        for (int y = 0; y < c.height; ++y)
            for (int x = 0; x < c.width; ++x) {
                const std::uint32_t p = px[static_cast<std::size_t>(y) * c.pitchWords + x];
                const unsigned char* q = &rgb[(static_cast<std::size_t>(y) * c.width + x) * 3];
                wrong += q[0] != ((p >> 16) & 0xff) || q[1] != ((p >> 8) & 0xff) || q[2] != (p & 0xff);
            }
        EXPECT_EQ(wrong, 0) << c.width << "x" << c.height;
    }
    EXPECT_TRUE(EncodePng(nullptr, 4, 4, 16).empty());
    EXPECT_TRUE(EncodePng(Picture(4, 4, 4).data(), 0, 4, 16).empty());
}
