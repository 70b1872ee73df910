/*
 * Does the sample arithmetic for building and finishing clips: time and pitch conversion, mixing,
 * edge fades and level scaling. Mixing adds to what a buffer already holds, so destinations start
 * as silence and layers pile up in them. It never lengthens a buffer, so the size must be settled
 * first.
 */
#include "Signal.h"

#include <algorithm>
#include <cmath>

namespace capy::soundgen {

std::size_t Frames(double seconds) {
    return static_cast<std::size_t>(std::llround(std::max(0.0, seconds) * kSampleRate));
}

double NoteHz(double midi) { return 440.0 * std::pow(2.0, (midi - 69.0) / 12.0); }

Signal Signal::Silence(int channelCount, std::size_t frames) {
    Signal s;
    s.channels.assign(static_cast<std::size_t>(channelCount), std::vector<float>(frames, 0.0f));
    return s;
}

std::size_t Signal::FrameCount() const { return channels.empty() ? 0 : channels.front().size(); }

void MixInto(Signal& out, int channel, const std::vector<float>& note, std::size_t start, float gain, bool wrap) {
    // at() throws when the channel does not exist, so MixPanned needs at least two.
    std::vector<float>& dst = out.channels.at(static_cast<std::size_t>(channel));
    const std::size_t n = dst.size();
    if (n == 0) return;
    for (std::size_t i = 0; i < note.size(); ++i) {
        std::size_t at = start + i;
        if (at >= n) {
            if (!wrap) break;
            // Modulo, not one subtraction, lets a note longer than the loop lap it repeatedly:
            // with n = 10, start 8 and i = 15 land on frame 3.
            at %= n;
        }
        dst[at] += note[i] * gain;
    }
}

void MixPanned(Signal& out, const std::vector<float>& note, std::size_t start, float gain, float pan, bool wrap) {
    // Maps pan to 0…π/2, so the squares of the two gains sum to 1; centre gives about 0.707 each.
    const double angle = (std::clamp(pan, -1.0f, 1.0f) + 1.0) * kPi / 4.0;
    MixInto(out, 0, note, start, gain * static_cast<float>(std::cos(angle)), wrap);
    MixInto(out, 1, note, start, gain * static_cast<float>(std::sin(angle)), wrap);
}

void FadeEdges(Signal& signal, double fadeIn, double fadeOut) {
    for (auto& ch : signal.channels) {
        const std::size_t n = ch.size();
        // When the fades together exceed the clip they overlap, and both gains multiply.
        const std::size_t in = std::min(n, Frames(fadeIn));
        const std::size_t out = std::min(n, Frames(fadeOut));
        for (std::size_t i = 0; i < in; ++i) {
            ch[i] *= static_cast<float>(0.5 - 0.5 * std::cos(kPi * static_cast<double>(i) / in));
        }
        for (std::size_t i = 0; i < out; ++i) {
            // Reaches exactly zero on the last frame so the clip stops in silence.
            const double x = static_cast<double>(i + 1) / out;
            ch[n - out + i] *= static_cast<float>(0.5 + 0.5 * std::cos(kPi * x));
        }
    }
}

float Peak(const Signal& signal) {
    float peak = 0.0f;
    for (const auto& ch : signal.channels) {
        for (float v : ch) peak = std::max(peak, std::fabs(v));
    }
    return peak;
}

void NormalizePeak(Signal& signal, double peakDbfs) {
    const float peak = Peak(signal);
    // Avoids dividing by zero on silence.
    if (peak <= 0.0f) return;
    const float gain = static_cast<float>(std::pow(10.0, peakDbfs / 20.0) / peak);
    for (auto& ch : signal.channels) {
        for (float& v : ch) v *= gain;
    }
}

} // namespace capy::soundgen
