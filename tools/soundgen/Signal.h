#pragma once

#include <cstddef>
#include <vector>

namespace capy::soundgen {

inline constexpr int kSampleRate = 44100;
inline constexpr double kPi = 3.14159265358979323846;

/// Whole frames in `seconds` at the sample rate (rounded to nearest).
std::size_t Frames(double seconds);

/// Frequency in hertz of a MIDI note number (69 = A4 = 440 Hz).
double NoteHz(double midi);

/// Planar float audio at the sample rate, full scale ±1.
struct Signal {
    std::vector<std::vector<float>> channels;

    /// A silent signal of `channelCount` channels of `frames` frames each.
    static Signal Silence(int channelCount, std::size_t frames);
    /// Frames per channel (0 without channels).
    std::size_t FrameCount() const;
};

/// Adds `note` × `gain` into channel `channel` of `out` from frame `start`; what runs past the end
/// wraps to the start when `wrap` (loops), otherwise is dropped.
void MixInto(Signal& out, int channel, const std::vector<float>& note, std::size_t start, float gain, bool wrap);

/// Adds a mono `note` into a stereo `out` with an equal-power pan (−1 left … 1 right).
void MixPanned(Signal& out, const std::vector<float>& note, std::size_t start, float gain, float pan, bool wrap);

/// Raised-cosine fades over the first `fadeIn` and the last `fadeOut` seconds.
void FadeEdges(Signal& signal, double fadeIn, double fadeOut);

/// Largest sample magnitude over all channels.
float Peak(const Signal& signal);

/// Scales the signal so that its peak sits at `peakDbfs` (a silent signal is left alone).
void NormalizePeak(Signal& signal, double peakDbfs);

} // namespace capy::soundgen
