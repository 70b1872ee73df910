#include "Effects.h"

#include <algorithm>
#include <cmath>

#include "DcBlocker.h"
#include "Instruments.h"
#include "Noise.h"
#include "OnePole.h"
#include "Reverb.h"
#include "Svf.h"

namespace capy::soundgen {

namespace {

void Add(Signal& s, const std::vector<float>& note, double at, float gain) {
    MixInto(s, 0, note, Frames(at), gain, false);
}

// Adds a room tail; the clip must already be long enough to hold it.
void AddRoom(Signal& s, double room, double damping, float wet) {
    Reverb reverb(room, damping);
    std::vector<float>& x = s.channels[0];
    for (float& v : x) {
        const auto [l, r] = reverb.Process(v, v);
        v += wet * 0.5f * (l + r);
    }
}

Signal Finish(Signal s, double peakDbfs, double fadeOut = 0.05) {
    DcBlocker dc;
    for (float& v : s.channels[0]) v = dc.Process(v);
    FadeEdges(s, 0.0015, fadeOut);
    NormalizePeak(s, peakDbfs);
    return s;
}

// Soft pluck: a short string note with a round sine body under it.
Signal Select() {
    Noise noise(101);
    const double hz = NoteHz(76); // E5
    Signal s = Signal::Silence(1, Frames(0.42));
    std::vector<float> pluck = Pluck(hz, 0.42, 0.16, 1500.0, noise);
    Svf felt;
    felt.Set(2000.0, 0.7);
    for (float& v : pluck) v = felt.Process(v).low;
    Add(s, pluck, 0.0, 1.0f);
    const Mode body[] = {{1.0, 1.0, 0.09}, {2.0, 0.25, 0.05}};
    Add(s, Modal(hz, 0.42, body, 0.005), 0.0, 0.4f);
    AddRoom(s, 0.25, 0.5, 0.12f);
    return Finish(std::move(s), -8.0);
}

// Wooden tock: inharmonic block modes, a mallet tick and a low knock.
Signal Place() {
    Noise noise(202);
    Signal s = Signal::Silence(1, Frames(0.26));
    const Mode block[] = {{1.0, 1.0, 0.045}, {2.41, 0.45, 0.028}, {3.93, 0.22, 0.016}, {5.8, 0.08, 0.01}};
    Add(s, Modal(460.0, 0.26, block, 0.0015), 0.0, 1.0f);
    const Mode knock[] = {{1.0, 1.0, 0.03}};
    Add(s, Modal(170.0, 0.26, knock, 0.003), 0.0, 0.5f);
    Add(s, NoiseHit(2200.0, 1.2, 0.0008, 0.004, 0.03, noise), 0.0, 0.7f);
    AddRoom(s, 0.2, 0.6, 0.08f);
    return Finish(std::move(s), -5.0, 0.04);
}

// Whoosh: noise through a band that sweeps up and back down as the swell passes.
Signal EndSub() {
    Noise noise(303);
    const double length = 0.56;
    const std::size_t n = Frames(length);
    Signal s = Signal::Silence(1, n);
    Svf band, body;
    body.Set(650.0, 0.7);
    for (std::size_t i = 0; i < n; ++i) {
        const double t = static_cast<double>(i) / kSampleRate;
        const double x = t / length;
        // Asymmetric swell: quick-ish rise, long fall.
        const double env = x < 0.38 ? SoftRise(x, 0.38) : 0.5 + 0.5 * std::cos(kPi * (x - 0.38) / 0.62);
        const double sweep = std::pow(std::sin(kPi * std::min(1.0, x * 1.15)), 1.5);
        if (i % 16 == 0) band.Set(320.0 * std::pow(2600.0 / 320.0, sweep), 1.4);
        const float w = noise.White();
        const float v = band.Process(w).band + 0.45f * body.Process(w).low;
        s.channels[0][i] = static_cast<float>(env) * v;
    }
    AddRoom(s, 0.3, 0.5, 0.1f);
    return Finish(std::move(s), -7.0, 0.06);
}

// Bright ting: a quick grace strike, then a higher bar that rings.
Signal Coin() {
    Signal s = Signal::Silence(1, Frames(0.46));
    Add(s, Glock(NoteHz(91), 0.12, 0.05), 0.0, 0.55f);  // G6
    Add(s, Glock(NoteHz(96), 0.40, 0.16), 0.055, 1.0f); // C7
    AddRoom(s, 0.3, 0.4, 0.12f);
    return Finish(std::move(s), -6.0, 0.06);
}

// Pop burst: a thump with a falling pitch and a paper snap, then a scatter of tiny bits.
Signal Confetti() {
    Noise noise(404);
    const std::size_t n = Frames(0.92);
    Signal s = Signal::Silence(1, n);
    {
        std::vector<float> pop(Frames(0.18));
        double phase = 0.0;
        for (std::size_t i = 0; i < pop.size(); ++i) {
            const double t = static_cast<double>(i) / kSampleRate;
            phase += 2.0 * kPi * (85.0 + 340.0 * std::exp(-t / 0.012)) / kSampleRate;
            pop[i] = static_cast<float>(SoftRise(t, 0.002) * std::exp(-t / 0.035) * std::sin(phase));
        }
        Release(pop, 0.15, 0.03);
        Add(s, pop, 0.0, 0.9f);
    }
    Add(s, NoiseHit(1600.0, 0.7, 0.001, 0.018, 0.12, noise), 0.0, 1.6f);
    const double bits[] = {96, 98, 100, 103, 105, 108}; // C major pentatonic, high
    for (int i = 0; i < 30; ++i) {
        const double at = 0.03 + 0.58 * std::pow(noise.Unit(), 1.7);
        const float fall = static_cast<float>(1.0 - at / 0.75);
        if (i % 3 == 0) {
            const double hz = NoteHz(bits[static_cast<std::size_t>(noise.Unit() * 6.0)]);
            Add(s, Glock(hz, 0.2, noise.Uniform(0.03, 0.07)), at, 0.22f * fall);
        } else {
            Add(s, NoiseHit(noise.Uniform(2800.0, 7500.0), 2.0, 0.0006, noise.Uniform(0.004, 0.009), 0.05, noise), at,
                noise.Uniform(0.35, 0.7) * fall);
        }
    }
    AddRoom(s, 0.5, 0.5, 0.18f);
    return Finish(std::move(s), -4.0, 0.08);
}

// Rising major arpeggio into a held chord with a glimmer on top.
Signal Win() {
    Noise noise(505);
    Signal s = Signal::Silence(1, Frames(2.0));
    const int run[] = {72, 76, 79, 84, 88}; // C5 E5 G5 C6 E6
    for (int i = 0; i < 5; ++i) {
        const double at = 0.11 * i;
        Add(s, Glock(NoteHz(run[i]), 0.9, 0.35), at, 0.6f);
        Add(s, Marimba(NoteHz(run[i] - 12), 0.9, noise), at, 0.28f);
    }
    const double chordAt = 0.58;
    const int chord[] = {72, 79, 84, 88, 91}; // C5 G5 C6 E6 G6
    for (int i = 0; i < 5; ++i) {
        Add(s, Glock(NoteHz(chord[i]), 1.42, 0.75), chordAt + 0.012 * i, 0.32f);
    }
    Add(s, Marimba(NoteHz(60), 1.4, noise), chordAt, 0.35f);
    const int pad[] = {60, 64, 67};
    for (int i = 0; i < 3; ++i) {
        Add(s, PadVoice(NoteHz(pad[i]), 0.75, 0.25, 0.55, 1800.0, 7.0, noise), chordAt, 0.12f);
    }
    const int glimmer[] = {96, 100, 103, 108};
    for (int i = 0; i < 4; ++i) {
        Add(s, Glock(NoteHz(glimmer[i]), 0.5, 0.12), chordAt + 0.08 + 0.07 * i, 0.12f);
    }
    AddRoom(s, 0.6, 0.45, 0.22f);
    return Finish(std::move(s), -4.0, 0.3);
}

// A soft reed tone: gentle two-operator FM, optional slow vibrato and a sag at the end.
std::vector<float> Reed(double hz, double seconds, double sagCents) {
    const std::size_t n = Frames(seconds);
    std::vector<float> out(n);
    double carrier = 0.0, modulator = 0.0;
    for (std::size_t i = 0; i < n; ++i) {
        const double t = static_cast<double>(i) / kSampleRate;
        const double x = t / seconds;
        const double vibrato = 0.004 * SoftRise(t, 0.25) * std::sin(2.0 * kPi * 5.0 * t);
        const double sag = std::pow(2.0, sagCents * x * x / 1200.0);
        const double f = hz * (1.0 + vibrato) * sag;
        carrier += 2.0 * kPi * f / kSampleRate;
        modulator += 2.0 * kPi * f / kSampleRate;
        const double index = 0.5 + 0.9 * std::exp(-t / 0.12);
        const double env = SoftRise(t, 0.02) * std::exp(-t / 0.9);
        out[i] = static_cast<float>(env * std::sin(carrier + index * std::sin(modulator)));
    }
    Release(out, seconds - 0.12, 0.12);
    return out;
}

// Falling minor third, a little sad, never harsh.
Signal Lose() {
    Signal s = Signal::Silence(1, Frames(0.95));
    Add(s, Reed(NoteHz(67), 0.32, 0.0), 0.0, 0.8f);   // G4
    Add(s, Reed(NoteHz(64), 0.6, -35.0), 0.3, 0.9f);  // E4
    Add(s, Reed(NoteHz(52), 0.6, -35.0), 0.3, 0.25f); // E3 underneath
    Svf tone;
    tone.Set(2200.0, 0.7);
    for (float& v : s.channels[0]) v = tone.Process(v).low;
    AddRoom(s, 0.35, 0.5, 0.14f);
    return Finish(std::move(s), -6.5, 0.06);
}

// Icy shimmer: a cascade of glassy pings over fluttering high air.
Signal Freeze() {
    Noise noise(606);
    const double length = 0.95;
    const std::size_t n = Frames(length);
    Signal s = Signal::Silence(1, n);
    {
        Svf air;
        air.Set(6500.0, 0.8);
        std::vector<float> hiss(n);
        for (std::size_t i = 0; i < n; ++i) {
            const double t = static_cast<double>(i) / kSampleRate;
            const double flutter = 0.6 + 0.4 * std::sin(2.0 * kPi * 17.0 * t) * std::sin(2.0 * kPi * 5.0 * t);
            const double env = SoftRise(t, 0.12) * std::exp(-std::max(0.0, t - 0.12) / 0.22);
            hiss[i] = static_cast<float>(env * flutter) * air.Process(noise.White()).high;
        }
        Add(s, hiss, 0.0, 0.3f);
    }
    const Mode glass[] = {{1.0, 1.0, 0.22}, {2.32, 0.3, 0.1}, {4.25, 0.12, 0.05}};
    const int pings[] = {100, 95, 104, 99, 107, 102, 111, 106, 112}; // E major colour, high
    for (int i = 0; i < 9; ++i) {
        const double at = 0.01 + 0.048 * i + noise.Uniform(0.0, 0.012);
        Add(s, Modal(NoteHz(pings[i]), 0.5, glass, 0.002), at, 0.3f * static_cast<float>(1.0 - 0.05 * i));
    }
    {
        // A thin held cluster trembling at slightly different rates.
        const double tones[] = {NoteHz(88), NoteHz(95), NoteHz(100)};
        const double rates[] = {7.0, 9.3, 11.1};
        std::vector<float> hum(n);
        for (std::size_t i = 0; i < n; ++i) {
            const double t = static_cast<double>(i) / kSampleRate;
            double v = 0.0;
            for (int k = 0; k < 3; ++k) {
                v += (0.6 + 0.4 * std::sin(2.0 * kPi * rates[k] * t)) * std::sin(2.0 * kPi * tones[k] * t);
            }
            hum[i] = static_cast<float>(v * SoftRise(t, 0.15) * std::exp(-t / 0.35));
        }
        Add(s, hum, 0.0, 0.05f);
    }
    AddRoom(s, 0.7, 0.3, 0.3f);
    return Finish(std::move(s), -5.0, 0.1);
}

// Two low pulses: a soft square-ish tone with a sub underneath.
Signal Warning() {
    Signal s = Signal::Silence(1, Frames(0.62));
    const double hz = NoteHz(55); // G3
    std::vector<float> pulse(Frames(0.24));
    for (std::size_t i = 0; i < pulse.size(); ++i) {
        const double t = static_cast<double>(i) / kSampleRate;
        double v = 0.55 * std::sin(2.0 * kPi * hz * 0.5 * t);
        for (int h = 1; h <= 9; h += 2) v += std::sin(2.0 * kPi * hz * h * t) / (h * h * 0.5 + 0.5);
        v += 0.15 * std::sin(2.0 * kPi * hz * 2.0 * t);
        pulse[i] = static_cast<float>(v * SoftRise(t, 0.015));
    }
    Release(pulse, 0.15, 0.08);
    Add(s, pulse, 0.0, 1.0f);
    Add(s, pulse, 0.28, 0.9f);
    AddRoom(s, 0.2, 0.6, 0.07f);
    return Finish(std::move(s), -7.0, 0.05);
}

// Sparkle: a fast pentatonic run upwards, a twinkle on top and glittering air.
Signal GetReward() {
    Noise noise(707);
    const std::size_t n = Frames(0.95);
    Signal s = Signal::Silence(1, n);
    const int run[] = {84, 86, 88, 91, 93, 96, 98, 100}; // C6 … E7
    for (int i = 0; i < 8; ++i) {
        Add(s, Glock(NoteHz(run[i]), 0.55, 0.22), 0.035 * i, 0.34f);
    }
    Add(s, Glock(NoteHz(103), 0.6, 0.3), 0.32, 0.22f);  // G7
    Add(s, Glock(NoteHz(108), 0.55, 0.25), 0.4, 0.16f); // C8
    {
        Svf air;
        air.Set(7500.0, 1.5);
        OnePole flutter;
        flutter.Set(30.0);
        std::vector<float> glitter(n);
        for (std::size_t i = 0; i < n; ++i) {
            const double t = static_cast<double>(i) / kSampleRate;
            const double sparkle = std::max(0.0f, flutter.Process(noise.White() * 4.0f));
            const double env = SoftRise(t, 0.1) * std::exp(-t / 0.28);
            glitter[i] = static_cast<float>(env * sparkle) * air.Process(noise.White()).band;
        }
        Add(s, glitter, 0.0, 0.9f);
    }
    AddRoom(s, 0.6, 0.35, 0.26f);
    return Finish(std::move(s), -4.0, 0.1);
}

// Light click: a tiny high blip with a breath of noise.
Signal Button() {
    Noise noise(808);
    Signal s = Signal::Silence(1, Frames(0.1));
    const Mode blip[] = {{1.0, 1.0, 0.012}, {2.3, 0.3, 0.006}};
    Add(s, Modal(1400.0, 0.1, blip, 0.001), 0.0, 1.0f);
    Add(s, NoiseHit(3800.0, 1.0, 0.0008, 0.003, 0.04, noise), 0.0, 1.2f);
    return Finish(std::move(s), -8.0, 0.03);
}

// Chime: one clear struck bar with a sweet octave and a breath of air at the strike.
Signal RateStar() {
    Noise noise(909);
    Signal s = Signal::Silence(1, Frames(0.95));
    const double hz = NoteHz(88); // E6
    const Mode chime[] = {
        {1.0, 1.0, 0.55}, {2.0, 0.22, 0.4}, {2.756, 0.3, 0.22}, {5.404, 0.12, 0.1}, {8.933, 0.05, 0.05}};
    Add(s, Modal(hz, 0.95, chime, 0.002), 0.0, 1.0f);
    Add(s, Modal(hz * 1.5, 0.95, chime, 0.004), 0.0, 0.18f);
    Add(s, NoiseHit(9000.0, 1.0, 0.0008, 0.01, 0.06, noise), 0.0, 0.25f);
    AddRoom(s, 0.6, 0.4, 0.24f);
    return Finish(std::move(s), -5.0, 0.12);
}

// Soft clock tick for the countdown's last seconds: a small wooden tick, quieter than a click,
// with a lower tock so it reads as time passing rather than as a press.
Signal Tick() {
    Noise noise(1010);
    Signal s = Signal::Silence(1, Frames(0.16));
    const Mode tick[] = {{1.0, 1.0, 0.02}, {2.6, 0.35, 0.01}};
    Add(s, Modal(1050.0, 0.16, tick, 0.0015), 0.0, 1.0f);
    const Mode tock[] = {{1.0, 1.0, 0.03}};
    Add(s, Modal(520.0, 0.16, tock, 0.002), 0.0, 0.45f);
    Add(s, NoiseHit(3000.0, 1.0, 0.0008, 0.003, 0.03, noise), 0.0, 0.5f);
    return Finish(std::move(s), -12.0, 0.04);
}

// Soft "locked": a padlock's shackle rattling twice against its body, small and muted, with a
// low damped knock under it so it reads as "not this one" rather than as a press.
Signal Locked() {
    Noise noise(1111);
    Signal s = Signal::Silence(1, Frames(0.3));
    const Mode shackle[] = {{1.0, 1.0, 0.018}, {2.76, 0.4, 0.01}, {5.4, 0.12, 0.006}};
    const Mode knock[] = {{1.0, 1.0, 0.04}, {2.3, 0.2, 0.02}};
    for (const double at : {0.0, 0.085}) {
        Add(s, Modal(1250.0, 0.2, shackle, 0.0015), at, at == 0.0 ? 0.8f : 0.55f);
        Add(s, Modal(310.0, 0.2, knock, 0.002), at, 0.6f);
        Add(s, NoiseHit(2600.0, 1.0, 0.0008, 0.003, 0.025, noise), at, 0.35f);
    }
    return Finish(std::move(s), -10.0, 0.05);
}

} // namespace

std::vector<Clip> MakeEffects() {
    std::vector<Clip> clips;
    clips.push_back({"Sounds/Select.wav", Select()});
    clips.push_back({"Sounds/Place.wav", Place()});
    clips.push_back({"Sounds/EndSub.wav", EndSub()});
    clips.push_back({"Sounds/Confetti.wav", Confetti()});
    clips.push_back({"Sounds/Win.wav", Win()});
    clips.push_back({"Sounds/Lose.wav", Lose()});
    clips.push_back({"Sounds/Freeze.wav", Freeze()});
    clips.push_back({"Sounds/Warning.wav", Warning()});
    clips.push_back({"Sounds/GetReward.wav", GetReward()});
    clips.push_back({"Sounds/Coin.wav", Coin()});
    clips.push_back({"Sounds/Button.wav", Button()});
    clips.push_back({"Sounds/RateStar.wav", RateStar()});
    clips.push_back({"Sounds/Tick.wav", Tick()});
    clips.push_back({"Sounds/Locked.wav", Locked()});
    return clips;
}

} // namespace capy::soundgen
