#include "Music.h"

#include <array>
#include <cmath>

#include "DcBlocker.h"
#include "Echo.h"
#include "Instruments.h"
#include "Noise.h"
#include "Reverb.h"
#include "Svf.h"

namespace capy::soundgen {

namespace {

// 90 beats a minute makes a beat exactly 29400 frames, so the loop length is exact.
constexpr std::size_t kBeatFrames = 29400;
constexpr std::size_t kBeatsPerBar = 4;
constexpr std::size_t kBars = 16;
constexpr std::size_t kBarFrames = kBeatFrames * kBeatsPerBar;
constexpr std::size_t kLoopFrames = kBarFrames * kBars;
constexpr double kBeat = static_cast<double>(kBeatFrames) / kSampleRate;
constexpr double kBar = kBeat * kBeatsPerBar;

// F major, MIDI notes. The bass plays its note on beat one and `bassHigh` on beat three under a
// close triad for the pad; the last bar leads back to the first.
struct Chord {
    int bass;
    int bassHigh;
    std::array<int, 3> pad;
};
constexpr std::array<Chord, kBars> kChords = {{
    {41, 48, {57, 60, 65}}, // F
    {38, 45, {57, 62, 65}}, // Dm
    {46, 53, {58, 62, 65}}, // Bb
    {48, 43, {55, 60, 64}}, // C
    {41, 48, {57, 60, 65}}, // F
    {45, 52, {57, 60, 64}}, // Am
    {46, 53, {58, 62, 65}}, // Bb
    {48, 43, {55, 60, 64}}, // C
    {38, 45, {57, 62, 65}}, // Dm
    {46, 53, {58, 62, 65}}, // Bb
    {41, 48, {57, 60, 65}}, // F
    {48, 43, {55, 60, 64}}, // C
    {46, 53, {58, 62, 65}}, // Bb
    {45, 48, {57, 60, 65}}, // F over A
    {43, 50, {55, 58, 62}}, // Gm
    {48, 43, {55, 60, 64}}, // C
}};

// The marimba tune: bar, start and length in eighths, MIDI note.
struct Note {
    int bar;
    int eighth;
    int length;
    int midi;
};
constexpr Note kTune[] = {
    {0, 0, 2, 72},  {0, 2, 2, 69},  {0, 4, 1, 72},  {0, 5, 3, 77},                  // F
    {1, 0, 1, 76},  {1, 1, 3, 74},  {1, 4, 2, 69},  {1, 6, 2, 74},                  // Dm
    {2, 0, 2, 74},  {2, 2, 1, 72},  {2, 3, 3, 70},  {2, 6, 2, 65},                  // Bb
    {3, 0, 2, 67},  {3, 2, 1, 69},  {3, 3, 1, 70},  {3, 4, 2, 72},  {3, 6, 2, 76},  // C
    {4, 0, 2, 77},  {4, 2, 1, 76},  {4, 3, 3, 77},  {4, 6, 2, 72},                  // F
    {5, 0, 2, 76},  {5, 2, 2, 72},  {5, 4, 2, 69},  {5, 6, 1, 72},  {5, 7, 1, 76},  // Am
    {6, 0, 2, 74},  {6, 2, 2, 77},  {6, 4, 1, 74},  {6, 5, 1, 72},  {6, 6, 2, 70},  // Bb
    {7, 0, 4, 72},  {7, 4, 4, 67},                                                  // C
    {8, 0, 2, 69},  {8, 2, 2, 74},  {8, 4, 2, 77},  {8, 6, 1, 76},  {8, 7, 1, 74},  // Dm
    {9, 0, 3, 74},  {9, 3, 1, 72},  {9, 4, 2, 70},  {9, 6, 2, 74},                  // Bb
    {10, 0, 2, 72}, {10, 2, 2, 69}, {10, 4, 2, 65}, {10, 6, 1, 69}, {10, 7, 1, 72}, // F
    {11, 0, 3, 76}, {11, 3, 1, 74}, {11, 4, 2, 72}, {11, 6, 2, 67},                 // C
    {12, 0, 2, 77}, {12, 2, 2, 74}, {12, 4, 2, 70}, {12, 6, 2, 74},                 // Bb
    {13, 0, 2, 72}, {13, 2, 2, 69}, {13, 4, 2, 72}, {13, 6, 2, 77},                 // F/A
    {14, 0, 2, 79}, {14, 2, 2, 77}, {14, 4, 2, 74}, {14, 6, 2, 70},                 // Gm
    {15, 0, 3, 72}, {15, 3, 1, 74}, {15, 4, 2, 76}, {15, 6, 2, 67},                 // C
};

std::size_t At(std::size_t bar, double beats) {
    return bar * kBarFrames + static_cast<std::size_t>(std::llround(beats * kBeatFrames));
}

// Three buses: heard directly, sent to the echo and sent to the room.
struct Buses {
    Signal dry = Signal::Silence(2, kLoopFrames);
    Signal echo = Signal::Silence(2, kLoopFrames);
    Signal room = Signal::Silence(2, kLoopFrames);

    void Play(const std::vector<float>& note, std::size_t start, float gain, float pan, float echoSend,
              float roomSend) {
        MixPanned(dry, note, start, gain, pan, true);
        if (echoSend > 0.0f) MixPanned(echo, note, start, gain * echoSend, pan, true);
        if (roomSend > 0.0f) MixPanned(room, note, start, gain * roomSend, pan, true);
    }
};

void AddPad(Buses& b, Noise& noise) {
    for (std::size_t bar = 0; bar < kBars; ++bar) {
        // The pad opens and closes slowly over eight bars.
        const double cutoff = 950.0 + 300.0 * std::sin(2.0 * kPi * static_cast<double>(bar) / 8.0);
        for (std::size_t k = 0; k < 3; ++k) {
            const double hz = NoteHz(kChords[bar].pad[k]);
            const float pan = k == 0 ? -0.5f : (k == 1 ? 0.0f : 0.5f);
            for (int side = -1; side <= 1; side += 2) {
                auto voice = PadVoice(hz, kBar, 0.8, 1.4, cutoff, 6.0 * side, noise);
                b.Play(voice, At(bar, 0.0), 0.065f, pan + 0.3f * side, 0.0f, 0.6f);
            }
        }
    }
}

void AddBass(Buses& b) {
    const Mode modes[] = {{1.0, 1.0, 0.9}, {2.0, 0.45, 0.4}, {3.0, 0.15, 0.2}, {4.0, 0.05, 0.1}};
    for (std::size_t bar = 0; bar < kBars; ++bar) {
        const double root = NoteHz(kChords[bar].bass);
        auto first = Modal(root, 1.9 * kBeat + 0.1, modes, 0.012);
        Release(first, 1.9 * kBeat, 0.1);
        b.Play(first, At(bar, 0.0), 0.2f, 0.0f, 0.0f, 0.15f);
        auto second = Modal(NoteHz(kChords[bar].bassHigh), 1.4 * kBeat + 0.1, modes, 0.012);
        Release(second, 1.4 * kBeat, 0.1);
        b.Play(second, At(bar, 2.0), 0.14f, 0.0f, 0.0f, 0.15f);
        auto pickup = Modal(root * 2.0, 0.45 * kBeat + 0.08, modes, 0.012);
        Release(pickup, 0.45 * kBeat, 0.08);
        b.Play(pickup, At(bar, 3.5), 0.09f, 0.0f, 0.0f, 0.15f);
    }
}

void AddTune(Buses& b, Noise& noise) {
    for (const Note& n : kTune) {
        const float accent = n.eighth % 2 == 0 ? 1.0f : 0.82f;
        const float touch = static_cast<float>(noise.Uniform(0.9, 1.0));
        auto note = Marimba(NoteHz(n.midi), 1.4, noise);
        b.Play(note, At(static_cast<std::size_t>(n.bar), 0.5 * n.eighth), 0.38f * accent * touch, 0.15f, 0.28f, 0.35f);
    }
}

// How much of a layer sounds at a point of the loop, in beats from its start: `floor` at the
// seam, rising to full in the middle and back, so the loop ends in the texture it starts with and
// comes round without an instrument dropping out.
double Swell(double beats, double floor) {
    const double loopBeats = static_cast<double>(kBars * kBeatsPerBar);
    return floor + (1.0 - floor) * 0.5 * (1.0 - std::cos(2.0 * kPi * beats / loopBeats));
}

// Off-beat plucks on the chord below the tune, softest round the seam, so the loop breathes there.
void AddPlucks(Buses& b, Noise& noise) {
    constexpr int kPattern[] = {0, 1, 2, 1};
    for (std::size_t bar = 0; bar < kBars; ++bar) {
        for (int k = 0; k < 4; ++k) {
            const int midi = kChords[bar].pad[static_cast<std::size_t>(kPattern[k])];
            auto note = Pluck(NoteHz(midi), 0.9, 0.3, 2400.0, noise);
            const double beats = static_cast<double>(bar * kBeatsPerBar) + k + 0.5;
            const float gain = (k % 2 == 0 ? 0.3f : 0.24f) * static_cast<float>(noise.Uniform(0.9, 1.0)) *
                               static_cast<float>(Swell(beats, 0.35));
            b.Play(note, At(bar, k + 0.5), gain, -0.45f, 0.4f, 0.3f);
        }
    }
}

// A very soft shaker that lifts the middle of the loop and thins out towards the seam.
void AddShaker(Buses& b, Noise& noise) {
    for (std::size_t bar = 0; bar < kBars; ++bar) {
        for (int e = 0; e < 8; ++e) {
            Svf air;
            air.Set(7000.0, 0.7);
            std::vector<float> hit(Frames(0.1));
            for (std::size_t i = 0; i < hit.size(); ++i) {
                const double t = static_cast<double>(i) / kSampleRate;
                hit[i] =
                    static_cast<float>(SoftRise(t, 0.006) * std::exp(-t / 0.022)) * air.Process(noise.White()).high;
            }
            Normalize(hit);
            const double beats = static_cast<double>(bar * kBeatsPerBar) + 0.5 * e;
            const float gain = (e % 2 == 1 ? 0.32f : 0.18f) * static_cast<float>(Swell(beats, 0.3));
            b.Play(hit, At(bar, 0.5 * e), gain, 0.35f, 0.0f, 0.25f);
        }
    }
}

} // namespace

Signal MakeBackgroundLoop() {
    Noise noise(2024);
    Buses b;
    AddPad(b, noise);
    AddBass(b);
    AddTune(b, noise);
    AddPlucks(b, noise);
    AddShaker(b, noise);

    // Effects run over the loop twice and keep the second pass: by then every echo and room tail
    // from the end has wrapped into the start, so the seam is just another frame.
    Echo echoL(kBeatFrames * 3 / 4, 0.32f, 2800.0);
    Echo echoR(kBeatFrames, 0.28f, 2800.0);
    Reverb room(0.82, 0.5);
    DcBlocker dcL, dcR;
    Signal out = Signal::Silence(2, kLoopFrames);
    for (int pass = 0; pass < 2; ++pass) {
        for (std::size_t i = 0; i < kLoopFrames; ++i) {
            const float el = echoL.Process(b.echo.channels[0][i]);
            const float er = echoR.Process(b.echo.channels[1][i]);
            const auto [rl, rr] = room.Process(b.room.channels[0][i] + 0.5f * el, b.room.channels[1][i] + 0.5f * er);
            const float l = dcL.Process(b.dry.channels[0][i] + el + 0.35f * rl);
            const float r = dcR.Process(b.dry.channels[1][i] + er + 0.35f * rr);
            if (pass == 1) {
                out.channels[0][i] = l;
                out.channels[1][i] = r;
            }
        }
    }
    NormalizePeak(out, -6.0);
    return out;
}

} // namespace capy::soundgen
