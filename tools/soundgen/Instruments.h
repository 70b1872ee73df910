#pragma once

#include <span>
#include <vector>

#include "Noise.h"

namespace capy::soundgen {

/// One resonance of a struck body: frequency as a multiple of the note, level, decay time (s).
struct Mode {
    double ratio;
    double level;
    double tau;
};

/// Raised-cosine rise from 0 at t = 0 to 1 at t = `attack` (seconds).
double SoftRise(double t, double attack);

/// Struck-body voice: decaying sines at `modes` of `hz`; modes near Nyquist are left out.
std::vector<float> Modal(double hz, double seconds, std::span<const Mode> modes, double attack);

/// Plucked string (delay-line loop) whose fundamental decays in about `tau` seconds; the noise
/// burst that excites it is low-passed at `brightnessHz`. Peaks at 1.
std::vector<float> Pluck(double hz, double seconds, double tau, double brightnessHz, Noise& noise);

/// Warm mallet bar (fundamental, tuned 4th and 10th partials) with a felt-mallet thud.
std::vector<float> Marimba(double hz, double seconds, Noise& noise);

/// Glockenspiel-like bright bar; `tau` is the ring of the fundamental.
std::vector<float> Glock(double hz, double seconds, double tau);

/// Two detuned band-limited saws through a low-pass; swells in over `attack`, holds `hold`
/// seconds, then fades over `release` (the result is hold + release long).
std::vector<float> PadVoice(double hz, double hold, double attack, double release, double cutoffHz, double detuneCents,
                            Noise& noise);

/// Filtered noise burst: band-pass at `centerHz` with resonance `q`, soft rise over `attack`,
/// exponential decay `tau`.
std::vector<float> NoiseHit(double centerHz, double q, double attack, double tau, double seconds, Noise& noise);

/// Scales `note` so that it peaks at 1 (silence is left alone).
void Normalize(std::vector<float>& note);

/// Fades `note` to silence over `release` seconds starting at `hold`, and trims it there.
void Release(std::vector<float>& note, double hold, double release);

} // namespace capy::soundgen
