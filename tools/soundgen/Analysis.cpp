/*
 * Reduces a signal to its length, peak level, RMS level and spectral centroid. The levels come
 * straight from the samples of all channels. For the centroid, each channel is cut into
 * half-overlapping windowed blocks that go through an in-place FFT, and the power of their bins is
 * added to two running totals. Those totals are shared by all blocks and channels and divided once
 * at the end, so loud passages weigh more than quiet ones.
 */
#include "Analysis.h"

#include <cmath>
#include <complex>
#include <vector>

namespace capy::soundgen {

namespace {

// Radix-2 transform in place, with no scaling of the result; the length must be a power of two.
void Fft(std::vector<std::complex<double>>& a) {
    const std::size_t n = a.size();
    // Puts the input in bit-reversed order. The inner loop adds one to j from the top bit down, so
    // for n = 8 j runs 4, 2, 6 as i runs 1, 2, 3. Swapping only when i < j keeps a pair from being
    // swapped back.
    for (std::size_t i = 1, j = 0; i < n; ++i) {
        std::size_t bit = n >> 1;
        for (; j & bit; bit >>= 1) j ^= bit;
        j ^= bit;
        if (i < j) std::swap(a[i], a[j]);
    }
    for (std::size_t len = 2; len <= n; len <<= 1) {
        const std::complex<double> w = std::polar(1.0, -2.0 * kPi / static_cast<double>(len));
        for (std::size_t i = 0; i < n; i += len) {
            std::complex<double> wk(1.0, 0.0);
            for (std::size_t k = 0; k < len / 2; ++k) {
                const auto u = a[i + k];
                const auto v = a[i + k + len / 2] * wk;
                a[i + k] = u + v;
                a[i + k + len / 2] = u - v;
                wk *= w;
            }
        }
    }
}

// Full scale 1.0 gives 0 dB and 0.5 about -6; silence gets a floor of -200 instead of minus
// infinity.
double Db(double x) { return x > 0.0 ? 20.0 * std::log10(x) : -200.0; }

} // namespace

Analysis Analyse(const Signal& signal) {
    Analysis a;
    const std::size_t frames = signal.FrameCount();
    a.seconds = static_cast<double>(frames) / kSampleRate;
    a.peakDbfs = Db(Peak(signal));
    double sum = 0.0;
    std::size_t count = 0;
    for (const auto& ch : signal.channels) {
        for (float v : ch) sum += static_cast<double>(v) * v;
        count += ch.size();
    }
    a.rmsDbfs = Db(count ? std::sqrt(sum / static_cast<double>(count)) : 0.0);

    constexpr std::size_t kSize = 2048;
    double weighted = 0.0, power = 0.0;
    std::vector<std::complex<double>> buf(kSize);
    for (const auto& ch : signal.channels) {
        // The test on start == 0 gives a clip shorter than half a block its one block. Longer
        // clips stop once the last block reaches the end: 3000 frames use starts 0 and 1024.
        for (std::size_t start = 0; start + kSize / 2 < frames || start == 0; start += kSize / 2) {
            for (std::size_t i = 0; i < kSize; ++i) {
                const double window = 0.5 - 0.5 * std::cos(2.0 * kPi * static_cast<double>(i) / kSize);
                buf[i] = start + i < frames ? window * ch[start + i] : 0.0;
            }
            Fft(buf);
            // Bin 0 is left out so that an offset does not pull the mean down; the bins above the
            // middle only mirror these for real input.
            for (std::size_t k = 1; k < kSize / 2; ++k) {
                const double p = std::norm(buf[k]);
                weighted += p * static_cast<double>(k) * kSampleRate / kSize;
                power += p;
            }
        }
    }
    a.centroidHz = power > 0.0 ? weighted / power : 0.0;
    return a;
}

} // namespace capy::soundgen
