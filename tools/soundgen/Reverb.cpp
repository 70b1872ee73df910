/*
 * Sums each stereo frame to mono, feeds it to eight parallel combs per side, then runs each side's
 * sum through four all-passes in series. The two sides differ only in line length. Delay lines and
 * filter memories persist between calls, so frames must arrive in order and each stream needs its
 * own instance.
 */
#include "Reverb.h"

namespace capy::soundgen {

namespace {
// Mutually prime lengths (frames) so the echoes do not pile up into a metallic ring.
constexpr std::array<std::size_t, 8> kCombFrames = {1103, 1171, 1249, 1327, 1399, 1471, 1543, 1613};
constexpr std::array<std::size_t, 4> kAllpassFrames = {547, 433, 337, 227};
// The right channel runs slightly longer lines for width.
constexpr std::size_t kStereoSpread = 23;
constexpr float kInputGain = 0.015f;
constexpr float kOutputGain = 3.0f;
} // namespace

// Reads before it writes, so the delay is exactly the line's length: 1103 frames is about 25 ms.
float Reverb::Comb::Process(float x, float feedback, float damp) {
    const float out = line[pos];
    store = out * (1.0f - damp) + store * damp;
    line[pos] = x + store * feedback;
    if (++pos == line.size()) pos = 0;
    return out;
}

float Reverb::Allpass::Process(float x) {
    const float delayed = line[pos];
    line[pos] = x + delayed * 0.5f;
    if (++pos == line.size()) pos = 0;
    return delayed - x;
}

// Feedback stays below 1 for `room` up to 1, so tails die away: 0.82 gives 0.7 + 0.28 * 0.82 =
// 0.9296.
Reverb::Reverb(double room, double damping)
    : feedback_(static_cast<float>(0.7 + 0.28 * room)), damp_(static_cast<float>(0.4 * damping)) {
    for (std::size_t i = 0; i < kCombFrames.size(); ++i) {
        combL_[i].line.assign(kCombFrames[i], 0.0f);
        combR_[i].line.assign(kCombFrames[i] + kStereoSpread, 0.0f);
    }
    for (std::size_t i = 0; i < kAllpassFrames.size(); ++i) {
        allpassL_[i].line.assign(kAllpassFrames[i], 0.0f);
        allpassR_[i].line.assign(kAllpassFrames[i] + kStereoSpread, 0.0f);
    }
}

std::pair<float, float> Reverb::Process(float left, float right) {
    const float in = (left + right) * kInputGain;
    float l = 0.0f, r = 0.0f;
    for (std::size_t i = 0; i < combL_.size(); ++i) {
        l += combL_[i].Process(in, feedback_, damp_);
        r += combR_[i].Process(in, feedback_, damp_);
    }
    for (std::size_t i = 0; i < allpassL_.size(); ++i) {
        l = allpassL_[i].Process(l);
        r = allpassR_[i].Process(r);
    }
    return {l * kOutputGain, r * kOutputGain};
}

} // namespace capy::soundgen
