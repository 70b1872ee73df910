/*
 * Builds single notes as mono sample vectors from three sources: sums of decaying sines, a
 * plucked-string delay loop, and filtered saws or noise. The struck bars are mode tables handed to
 * the modal voice, one of them with a short noise hit mixed in. Voices that use noise draw from
 * the caller's generator, so the order of calls decides what each one sounds like. The onsets
 * share one raised-cosine rise, and notes that could still be ringing at their end are faded to
 * zero.
 */
#include "Instruments.h"

#include <algorithm>
#include <cmath>
#include <complex>

#include "DcBlocker.h"
#include "OnePole.h"
#include "Signal.h"
#include "Svf.h"

namespace capy::soundgen {

namespace {
// A note cut off while still ringing would click; every voice ends on a short fade.
void EndInSilence(std::vector<float>& note) {
    const double seconds = static_cast<double>(note.size()) / kSampleRate;
    // Short notes give up at most a quarter of their length: 0.2 s fades over 0.02 s, 0.04 s over
    // 0.01 s.
    const double fade = std::min(0.02, seconds / 4.0);
    Release(note, seconds - fade, fade);
}
} // namespace

double SoftRise(double t, double attack) {
    // Tested first so that an attack of zero returns full level at once and never reaches the
    // division below.
    if (t >= attack) return 1.0;
    if (t <= 0.0) return 0.0;
    return 0.5 - 0.5 * std::cos(kPi * t / attack);
}

// Sums one decaying sine per mode, each falling to 1/e of its level after tau seconds, then shapes
// the whole sum with a single attack. The level is not normalised, so it follows the mode table.
std::vector<float> Modal(double hz, double seconds, std::span<const Mode> modes, double attack) {
    const std::size_t n = Frames(seconds);
    std::vector<double> acc(n, 0.0);
    for (const Mode& m : modes) {
        const double f = hz * m.ratio;
        // Partials close to or above half the sample rate are dropped, as they would fold back
        // down as false tones.
        if (f >= 0.45 * kSampleRate) continue;
        // A rotating phasor shrinking each step is an exact decaying sine at one multiply a frame.
        const std::complex<double> step =
            std::polar(std::exp(-1.0 / (m.tau * kSampleRate)), 2.0 * kPi * f / kSampleRate);
        std::complex<double> z(1.0, 0.0);
        for (std::size_t i = 0; i < n; ++i) {
            // The imaginary part starts at zero, so every partial begins without a jump.
            acc[i] += m.level * z.imag();
            z *= step;
        }
    }
    std::vector<float> out(n);
    for (std::size_t i = 0; i < n; ++i) {
        out[i] = static_cast<float>(acc[i] * SoftRise(static_cast<double>(i) / kSampleRate, attack));
    }
    EndInSilence(out);
    return out;
}

std::vector<float> Pluck(double hz, double seconds, double tau, double brightnessHz, Noise& noise) {
    const std::size_t n = Frames(seconds);
    // The two-point average in the loop adds half a frame of delay.
    const double period = kSampleRate / hz - 0.5;
    // The spare slots keep the oldest sample the interpolation needs from being overwritten before
    // it is read.
    const std::size_t size = static_cast<std::size_t>(period) + 4;
    std::vector<float> line(size, 0.0f);
    // The loop goes round about hz times a second, so this loss per pass brings the level to 1/e
    // after tau seconds. At 100 Hz and tau 0.5 that is 50 passes of about 0.98 each. The averaging
    // makes high harmonics die sooner.
    const float loss = static_cast<float>(std::exp(-1.0 / (hz * tau)));
    OnePole exciteFilter;
    exciteFilter.Set(brightnessHz);
    const std::size_t burst = static_cast<std::size_t>(period);

    std::vector<float> out(n);
    std::size_t write = 0;
    float previous = 0.0f;
    for (std::size_t i = 0; i < n; ++i) {
        double read = static_cast<double>(write) - period;
        while (read < 0.0) read += static_cast<double>(size);
        // Reading between two slots keeps the pitch true when the period is not whole. With period
        // 50.25 and size 54, write 0 reads at 3.75: a quarter of slot 3 and three quarters of slot
        // 4.
        const std::size_t i0 = static_cast<std::size_t>(read);
        const float frac = static_cast<float>(read - static_cast<double>(i0));
        const float delayed = line[i0 % size] * (1.0f - frac) + line[(i0 + 1) % size] * frac;
        const float excite = i < burst ? exciteFilter.Process(noise.White()) : 0.0f;
        const float y = excite + loss * 0.5f * (delayed + previous);
        previous = delayed;
        line[write] = y;
        write = (write + 1) % size;
        out[i] = y;
    }
    const double attack = 0.004;
    for (std::size_t i = 0; i < n; ++i) {
        out[i] *= static_cast<float>(SoftRise(static_cast<double>(i) / kSampleRate, attack));
    }
    // The order matters: the offset goes first, since filtering after the fade could leave the end
    // off zero, and scaling comes last so that the peak is exactly 1.
    DcBlocker dc;
    for (float& v : out) v = dc.Process(v);
    EndInSilence(out);
    Normalize(out);
    return out;
}

std::vector<float> Marimba(double hz, double seconds, Noise& noise) {
    // Higher bars ring shorter, as real ones do.
    const double tau = std::clamp(0.55 * std::sqrt(440.0 / hz), 0.18, 0.9);
    const Mode modes[] = {{1.0, 1.0, tau}, {3.93, 0.22, tau * 0.22}, {9.2, 0.05, tau * 0.08}};
    std::vector<float> out = Modal(hz, seconds, modes, 0.003);
    std::vector<float> thud = NoiseHit(hz * 2.0, 0.8, 0.001, 0.004, 0.03, noise);
    for (std::size_t i = 0; i < thud.size() && i < out.size(); ++i) out[i] += 0.08f * thud[i];
    return out;
}

std::vector<float> Glock(double hz, double seconds, double tau) {
    // Free-bar partials: bright, slightly inharmonic.
    const Mode modes[] = {
        {1.0, 1.0, tau}, {2.756, 0.32, tau * 0.35}, {5.404, 0.12, tau * 0.15}, {8.933, 0.04, tau * 0.07}};
    return Modal(hz, seconds, modes, 0.002);
}

namespace {
// Saw with the step's aliasing smoothed by a two-frame polynomial correction.
double BlepSaw(double phase, double dt) {
    // Phase runs from 0 to 1 and dt is its step per frame. The correction touches only the frame
    // on each side of the wrap: right at the jump both sides come to 0 instead of 1 and -1, and
    // one step away it has faded to nothing.
    double v = 2.0 * phase - 1.0;
    if (phase < dt) {
        const double x = phase / dt;
        v -= x + x - x * x - 1.0;
    } else if (phase > 1.0 - dt) {
        const double x = (phase - 1.0) / dt;
        v -= x * x + x + x + 1.0;
    }
    return v;
}
} // namespace

std::vector<float> PadVoice(double hz, double hold, double attack, double release, double cutoffHz, double detuneCents,
                            Noise& noise) {
    const std::size_t n = Frames(hold + release);
    std::vector<float> out(n);
    // One saw is raised and the other lowered by this ratio, so 7 cents of detune puts them 14
    // cents apart and they beat slowly.
    const double ratio = std::pow(2.0, detuneCents / 1200.0);
    const double dt1 = hz * ratio / kSampleRate;
    const double dt2 = hz / ratio / kSampleRate;
    // Random starting phases keep stacked voices from lining up at the onset.
    double p1 = noise.Unit(), p2 = noise.Unit(), p3 = noise.Unit();
    Svf filter;
    filter.Set(cutoffHz, 0.6);
    Svf smooth;
    smooth.Set(cutoffHz * 1.6, 0.55);
    for (std::size_t i = 0; i < n; ++i) {
        const double t = static_cast<double>(i) / kSampleRate;
        double env = SoftRise(t, attack);
        // Multiplying into the attack lets a release that starts before the rise is over continue
        // from the level reached. It brings the note to silence by itself, so no extra fade
        // follows.
        if (t > hold) env *= 0.5 + 0.5 * std::cos(kPi * std::min(1.0, (t - hold) / release));
        // A sine an octave down gives the pad body without more buzz.
        const double raw = 0.5 * (BlepSaw(p1, dt1) + BlepSaw(p2, dt2)) + 0.35 * std::sin(2.0 * kPi * p3);
        p1 += dt1;
        if (p1 >= 1.0) p1 -= 1.0;
        p2 += dt2;
        if (p2 >= 1.0) p2 -= 1.0;
        p3 += 0.5 * hz / kSampleRate;
        if (p3 >= 1.0) p3 -= 1.0;
        // Two low-passes in series cut the saws' buzz more steeply than one would.
        const float y = smooth.Process(filter.Process(static_cast<float>(raw)).low).low;
        out[i] = static_cast<float>(env) * y;
    }
    return out;
}

std::vector<float> NoiseHit(double centerHz, double q, double attack, double tau, double seconds, Noise& noise) {
    const std::size_t n = Frames(seconds);
    std::vector<float> out(n);
    Svf filter;
    filter.Set(centerHz, q);
    for (std::size_t i = 0; i < n; ++i) {
        const double t = static_cast<double>(i) / kSampleRate;
        const double env = SoftRise(t, attack) * std::exp(-t / tau);
        out[i] = static_cast<float>(env) * filter.Process(noise.White()).band;
    }
    EndInSilence(out);
    return out;
}

void Normalize(std::vector<float>& note) {
    float peak = 0.0f;
    for (float v : note) peak = std::max(peak, std::fabs(v));
    // A silent note is left as it is, which avoids dividing by zero.
    if (peak > 0.0f) {
        for (float& v : note) v /= peak;
    }
}

// Leaves the first hold seconds alone, fades over release seconds and cuts off the rest, so the
// note can come back shorter. A note that ends before the fade is complete is not lengthened.
void Release(std::vector<float>& note, double hold, double release) {
    const std::size_t start = std::min(note.size(), Frames(hold));
    const std::size_t len = Frames(release);
    const std::size_t end = std::min(note.size(), start + len);
    for (std::size_t i = start; i < end; ++i) {
        // Counting from one makes the last faded sample exactly zero: a fade of 4 frames has gains
        // of about 0.85, 0.5, 0.15 and 0.
        const double x = static_cast<double>(i - start + 1) / static_cast<double>(len);
        note[i] *= static_cast<float>(0.5 + 0.5 * std::cos(kPi * x));
    }
    note.resize(end);
}

} // namespace capy::soundgen
