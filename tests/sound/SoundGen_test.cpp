// Checks the synthesised clips as the sound player will load them: real 16-bit PCM WAV files,
// inside their length limits, with headroom, starting and stopping in silence, and a background
// loop whose end runs into its start without a step.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <complex>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <numeric>
#include <ostream>
#include <string>
#include <vector>

namespace capy {
namespace {

struct Wav {
    int format = 0;
    int channels = 0;
    int sampleRate = 0;
    int bitsPerSample = 0;
    std::vector<std::vector<double>> samples; // per channel, full scale ±1

    std::size_t Frames() const { return samples.empty() ? 0 : samples[0].size(); }
    double Seconds() const { return sampleRate ? static_cast<double>(Frames()) / sampleRate : 0.0; }
};

std::uint32_t Le(const std::vector<unsigned char>& b, std::size_t at, int bytes) {
    std::uint32_t v = 0;
    for (int i = bytes - 1; i >= 0; --i) v = (v << 8) | b[at + static_cast<std::size_t>(i)];
    return v;
}

// Reads a RIFF/WAVE file chunk by chunk; on a malformed file adds a failure and returns what it got.
Wav ReadWav(const std::filesystem::path& path) {
    Wav wav;
    std::ifstream file(path, std::ios::binary);
    if (!file) {
        ADD_FAILURE() << path << " is missing";
        return wav;
    }
    const std::vector<unsigned char> b((std::istreambuf_iterator<char>(file)), {});
    if (b.size() < 12 || std::string(b.begin(), b.begin() + 4) != "RIFF" ||
        std::string(b.begin() + 8, b.begin() + 12) != "WAVE") {
        ADD_FAILURE() << path << " is not a RIFF/WAVE file";
        return wav;
    }
    EXPECT_EQ(Le(b, 4, 4), b.size() - 8) << path << ": RIFF size disagrees with the file size";
    bool haveFormat = false;
    std::size_t at = 12;
    while (at + 8 <= b.size()) {
        const std::string tag(b.begin() + static_cast<std::ptrdiff_t>(at),
                              b.begin() + static_cast<std::ptrdiff_t>(at + 4));
        const std::size_t size = Le(b, at + 4, 4);
        const std::size_t body = at + 8;
        if (body + size > b.size()) {
            ADD_FAILURE() << path << ": chunk '" << tag << "' runs past the end of the file";
            return wav;
        }
        if (tag == "fmt " && size >= 16) {
            wav.format = static_cast<int>(Le(b, body, 2));
            wav.channels = static_cast<int>(Le(b, body + 2, 2));
            wav.sampleRate = static_cast<int>(Le(b, body + 4, 4));
            EXPECT_EQ(Le(b, body + 8, 4), Le(b, body + 4, 4) * Le(b, body + 12, 2)) << path << ": byte rate";
            EXPECT_EQ(Le(b, body + 12, 2), Le(b, body + 2, 2) * 2) << path << ": block alignment";
            wav.bitsPerSample = static_cast<int>(Le(b, body + 14, 2));
            haveFormat = true;
        } else if (tag == "data") {
            if (!haveFormat || wav.channels < 1 || wav.bitsPerSample != 16) {
                ADD_FAILURE() << path << ": sample data without a 16-bit format chunk before it";
                return wav;
            }
            const std::size_t block = static_cast<std::size_t>(wav.channels) * 2;
            EXPECT_EQ(size % block, 0u) << path << ": data is not a whole number of frames";
            wav.samples.assign(static_cast<std::size_t>(wav.channels), {});
            for (auto& ch : wav.samples) ch.reserve(size / block);
            for (std::size_t f = 0; f < size / block; ++f) {
                for (std::size_t c = 0; c < block / 2; ++c) {
                    const auto raw = static_cast<std::int16_t>(Le(b, body + f * block + c * 2, 2));
                    wav.samples[c].push_back(raw / 32768.0);
                }
            }
        }
        at = body + size + (size & 1); // chunks are padded to even sizes
    }
    if (wav.samples.empty()) ADD_FAILURE() << path << " has no sample data";
    return wav;
}

double Db(double x) { return 20.0 * std::log10(std::max(x, 1e-12)); }

double PeakOf(const std::vector<double>& x, std::size_t from, std::size_t to) {
    double peak = 0.0;
    for (std::size_t i = from; i < to && i < x.size(); ++i) peak = std::max(peak, std::fabs(x[i]));
    return peak;
}

double RmsOf(const std::vector<double>& x, std::size_t from, std::size_t to) {
    to = std::min(to, x.size());
    if (to <= from) return 0.0;
    double sum = 0.0;
    for (std::size_t i = from; i < to; ++i) sum += x[i] * x[i];
    return std::sqrt(sum / static_cast<double>(to - from));
}

// Power-weighted RMS frequency, from how fast the signal moves against how big it is.
double RmsFrequencyHz(const std::vector<double>& x, int sampleRate) {
    double level = 0.0, motion = 0.0;
    for (std::size_t i = 1; i < x.size(); ++i) {
        level += x[i] * x[i];
        motion += (x[i] - x[i - 1]) * (x[i] - x[i - 1]);
    }
    const double ratio = std::min(4.0, motion / std::max(level, 1e-12));
    return sampleRate / 3.14159265358979323846 * std::asin(std::sqrt(ratio) / 2.0);
}

// Level in octave bands from 125 Hz to 16 kHz of frames [from, to) of both channels, from
// Hann-windowed short spectra summed over the stretch, in dB: a picture of the texture (which
// instruments sound) rather than of the notes.
std::vector<double> OctaveBandsDb(const Wav& wav, std::size_t from, std::size_t to) {
    constexpr std::size_t kSize = 4096;
    constexpr double kPi = 3.14159265358979323846;
    std::vector<double> bands(7, 0.0);
    std::vector<std::complex<double>> a(kSize);
    for (const auto& x : wav.samples) {
        for (std::size_t start = from; start + kSize <= to; start += kSize / 2) {
            for (std::size_t i = 0; i < kSize; ++i)
                a[i] = x[start + i] * (0.5 - 0.5 * std::cos(2.0 * kPi * static_cast<double>(i) / kSize));
            for (std::size_t i = 1, j = 0; i < kSize; ++i) {
                std::size_t bit = kSize >> 1;
                for (; j & bit; bit >>= 1) j ^= bit;
                j ^= bit;
                if (i < j) std::swap(a[i], a[j]);
            }
            for (std::size_t len = 2; len <= kSize; len <<= 1) {
                const std::complex<double> w = std::polar(1.0, -2.0 * kPi / static_cast<double>(len));
                for (std::size_t i = 0; i < kSize; i += len) {
                    std::complex<double> wk(1.0, 0.0);
                    for (std::size_t k = 0; k < len / 2; ++k, wk *= w) {
                        const auto u = a[i + k], v = a[i + k + len / 2] * wk;
                        a[i + k] = u + v;
                        a[i + k + len / 2] = u - v;
                    }
                }
            }
            for (std::size_t k = 1; k < kSize / 2; ++k) {
                const double hz = static_cast<double>(k) * wav.sampleRate / kSize;
                const int band = static_cast<int>(std::floor(std::log2(hz / 125.0)));
                if (band >= 0 && band < 7) bands[static_cast<std::size_t>(band)] += std::norm(a[k]);
            }
        }
    }
    for (double& b : bands) b = 10.0 * std::log10(std::max(b, 1e-12));
    return bands;
}

const std::filesystem::path kGenerated = CAPY_GENERATED_DIR;

// Format, length and level every clip must have.
void ExpectPlayable(const Wav& wav, int channels, double minSeconds, double maxSeconds) {
    EXPECT_EQ(wav.format, 1) << "integer PCM";
    EXPECT_EQ(wav.bitsPerSample, 16);
    EXPECT_EQ(wav.sampleRate, 44100);
    EXPECT_EQ(wav.channels, channels);
    EXPECT_GE(wav.Seconds(), minSeconds);
    EXPECT_LE(wav.Seconds(), maxSeconds);
    for (const auto& ch : wav.samples) {
        const double peak = PeakOf(ch, 0, ch.size());
        EXPECT_LE(Db(peak), -3.0) << "peak above -3 dBFS";
        EXPECT_GE(Db(peak), -20.0) << "too quiet to be heard over the music";
        const double mean = std::accumulate(ch.begin(), ch.end(), 0.0) / static_cast<double>(ch.size());
        EXPECT_LT(std::fabs(mean), 0.005) << "offset that would thump when the clip starts or stops";
    }
}

struct EffectCase {
    const char* name;
    double minSeconds;
    double maxSeconds;
    // Loose brightness band (RMS frequency, Hz) for the character of the clip: a low pulse must not
    // come out as a hiss, a ting not as a thud.
    double lowHz;
    double highHz;
};

void PrintTo(const EffectCase& c, std::ostream* os) { *os << c.name; }

class SoundEffect : public testing::TestWithParam<EffectCase> {};

TEST_P(SoundEffect, IsAShortCleanMonoClip) {
    const EffectCase& c = GetParam();
    const Wav wav = ReadWav(kGenerated / "Sounds" / (std::string(c.name) + ".wav"));
    if (wav.samples.empty()) return;
    ExpectPlayable(wav, 1, c.minSeconds, c.maxSeconds);

    const std::vector<double>& x = wav.samples[0];
    const std::size_t n = x.size();
    const double quiet = std::pow(10.0, -40.0 / 20.0);
    EXPECT_LE(PeakOf(x, 0, 2), quiet) << "starts with a click";
    EXPECT_LE(PeakOf(x, n - 2, n), quiet) << "stops with a click";
    // The last 10 ms must have faded, not been cut off while still ringing.
    EXPECT_LE(Db(PeakOf(x, n - 441, n)), -30.0) << "tail cut off";

    const double hz = RmsFrequencyHz(x, wav.sampleRate);
    EXPECT_GE(hz, c.lowHz) << "duller than a " << c.name << " should be";
    EXPECT_LE(hz, c.highHz) << "brighter than a " << c.name << " should be";
}

// Every effect stays under a second, except the win jingle of about two.
INSTANTIATE_TEST_SUITE_P(
    EveryClip, SoundEffect,
    testing::Values(EffectCase{"Select", 0.1, 1.0, 500, 2500}, EffectCase{"Place", 0.1, 1.0, 300, 1500},
                    EffectCase{"EndSub", 0.2, 1.0, 1000, 6000}, EffectCase{"Confetti", 0.2, 1.0, 1000, 6000},
                    EffectCase{"Win", 1.5, 2.5, 500, 2500}, EffectCase{"Lose", 0.2, 1.0, 200, 900},
                    EffectCase{"Freeze", 0.2, 1.0, 2500, 8000}, EffectCase{"Warning", 0.2, 1.0, 100, 600},
                    EffectCase{"GetReward", 0.2, 1.0, 1500, 6000}, EffectCase{"Coin", 0.1, 1.0, 1500, 5000},
                    EffectCase{"Button", 0.03, 1.0, 800, 4000}, EffectCase{"RateStar", 0.2, 1.0, 1000, 3500},
                    EffectCase{"Tick", 0.05, 1.0, 500, 3000}, EffectCase{"Locked", 0.1, 1.0, 300, 2500}),
    [](const testing::TestParamInfo<EffectCase>& info) { return std::string(info.param.name); });

TEST(BackgroundMusic, LoopsWithoutAStepOrADip) {
    const Wav wav = ReadWav(kGenerated / "Musics" / "BGM.wav");
    if (wav.samples.empty()) return;
    ExpectPlayable(wav, 2, 30.0, 60.0);

    const std::size_t n = wav.Frames();
    const std::size_t window = 4410; // 100 ms
    for (const auto& x : wav.samples) {
        // The step across the seam must look like the steps around it (20 ms either side).
        const std::size_t near = 882;
        double sum = 0.0;
        for (std::size_t i = 1; i < near; ++i) {
            sum += (x[i] - x[i - 1]) * (x[i] - x[i - 1]);
            sum += (x[n - i] - x[n - i - 1]) * (x[n - i] - x[n - i - 1]);
        }
        const double typicalStep = std::sqrt(sum / (2.0 * (near - 1)));
        EXPECT_LE(std::fabs(x[0] - x[n - 1]), 3.0 * typicalStep) << "the loop jumps where it wraps";

        // A fade at either end would be heard as a gap every time the loop comes round.
        const double whole = Db(RmsOf(x, 0, n));
        EXPECT_GE(Db(RmsOf(x, n - window, n)), whole - 20.0) << "the loop fades out before it wraps";
        EXPECT_GE(Db(RmsOf(x, 0, window)), whole - 20.0) << "the loop fades in after it wraps";
    }
}

// Sample continuity is not enough: an instrument that enters part-way and stops at the seam is
// heard as a restart. The last seconds must sound like the first, band by band.
TEST(BackgroundMusic, EndsInTheTextureItStartsWith) {
    const Wav wav = ReadWav(kGenerated / "Musics" / "BGM.wav");
    if (wav.samples.empty()) return;
    const std::size_t n = wav.Frames();
    const std::size_t stretch = 2 * static_cast<std::size_t>(wav.sampleRate);
    const std::vector<double> first = OctaveBandsDb(wav, 0, stretch);
    const std::vector<double> last = OctaveBandsDb(wav, n - stretch, n);
    for (std::size_t b = 0; b < first.size(); ++b)
        EXPECT_NEAR(last[b], first[b], 4.0) << "octave band from " << (125 << b) << " Hz";
}

} // namespace
} // namespace capy
