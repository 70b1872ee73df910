#pragma once
#include <cstdint>
#include <vector>

namespace capy::backend {

/// Encodes an opaque picture as an RGB PNG quickly: the rows are filtered and deflated in
/// strips side by side, the strips joined into one stream. The bytes depend only on the
/// picture, never on how many threads did the work.
/// `pixels` are 32-bit 0xAARRGGBB words, `pitch` bytes from one row to the next, top row first.
std::vector<unsigned char> EncodePng(const std::uint32_t* pixels, int width, int height, int pitch);

} // namespace capy::backend
