/*
 * Runs game audio sources against a headless platform whose backend logs plays, then drives the
 * audio service through a real SDL mixer, and checks the WAV header reader alone. The fixture
 * writes silent WAV files into a temporary resource root, points the resource lookup there and
 * creates the platform on the engine. Tests start plays, step the engine a fixed number of frames
 * and compare playback positions, which advance 1/60 s per frame, or the drained log. The mixer
 * test swaps its own backend into the service and must detach it before returning.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/AudioService.h"
#include "engine/AudioSource.h"
#include "engine/Engine.h"
#include "engine/ResourcePaths.h"
#include "engine/WavInfo.h"
#include "engine/backend/headless/HeadlessPlatform.h"
#include "engine/backend/sdl/SdlAudioDevice.h"

using namespace capy;
using namespace capy::backend;

namespace {

namespace fs = std::filesystem;

// A silent 16-bit mono WAV of `seconds` at 8 kHz.
std::string Wav(double seconds) {
    // Each sample takes two bytes, so 0.5 s gives 4000 samples and 8000 bytes of data.
    const std::uint32_t rate = 8000, bytes = static_cast<std::uint32_t>(seconds * rate) * 2;
    std::string w;
    // WAV numbers are little-endian, so the low byte goes first whatever the host's order: 8000
    // (0x1F40) becomes 40 1F 00 00.
    const auto u32 = [&](std::uint32_t v) {
        for (int i = 0; i < 4; ++i) w += static_cast<char>((v >> (8 * i)) & 0xFF);
    };
    const auto u16 = [&](std::uint16_t v) {
        w += static_cast<char>(v & 0xFF);
        w += static_cast<char>(v >> 8);
    };
    w += "RIFF";
    u32(36 + bytes);
    w += "WAVE";
    w += "LIST";
    u32(4);
    w += "INFO"; // a chunk to skip before the format
    w += "fmt ";
    u32(16);
    // Format 1 is plain PCM, followed by one channel. The byte rate is then 8000 × 2 = 16000, and
    // a sample frame is 2 bytes of 16 bits.
    u16(1);
    u16(1);
    u32(rate);
    u32(rate * 2);
    u16(2);
    u16(16);
    w += "data";
    u32(bytes);
    w += std::string(bytes, '\0');
    return w;
}

class AudioTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The test's name is part of the path, so tests of this fixture don't share files. The
        // clips must be on disk before a test plays them.
        root = fs::temp_directory_path() /
               ("capy_audio_" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) +
                ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::create_directories(root / "Sounds");
        fs::create_directories(root / "Musics");
        Write("Sounds/Beep.wav", Wav(0.5));
        Write("Sounds/Coin.wav", Wav(0.25));
        Write("Musics/Theme.wav", Wav(2));
        ResourcePaths::SetRoots({root});
        platform = CreateHeadlessPlatform(engine, 1080, 1920);
    }
    void TearDown() override {
        // The platform was built on the engine, so it goes first, while the engine and the clip
        // files still exist.
        platform.reset();
        fs::remove_all(root);
    }
    // The temporary stream closes at the end of the statement, so the file is complete on return.
    // Its folder must already exist.
    void Write(const std::string& name, const std::string& bytes) {
        std::ofstream(root / name, std::ios::binary) << bytes;
    }
    // Builds the source on an inactive object, so that the clip and playOnAwake are set before it
    // is first enabled. Otherwise the default play on awake could start a sound and add an entry
    // to the log that a test counts.
    AudioSource* Source(const std::string& name, const std::string& clip) {
        GameObject* go = engine.CreateGameObject(name);
        go->SetActive(false);
        auto* s = go->AddComponent<AudioSource>();
        s->clip = clip;
        s->playOnAwake = false;
        go->SetActive(true);
        return s;
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) engine.Frame();
    }
    // Draining empties the log, so a second call returns only the plays made since the first.
    std::vector<std::string> Names() {
        std::vector<std::string> out;
        for (const PlayedSound& p : platform->audio().DrainLog()) out.push_back(p.name);
        return out;
    }
    fs::path root;
    Engine engine;
    std::unique_ptr<HeadlessPlatform> platform;
};

TEST_F(AudioTest, PlaysAreLoggedWithClipSourceAndTime) {
    AudioSource* sound = Source("sound", "Sounds/Beep");
    Frames(3);
    sound->Play();
    sound->PlayOneShot("Sounds/Coin", 0.5f);
    // A clip that can't be found adds no entry, which is why the log holds two plays and not
    // three.
    sound->PlayOneShot("Sounds/Missing");
    const auto log = platform->audio().DrainLog();
    ASSERT_EQ(log.size(), 2u);
    EXPECT_EQ(log[0].clip, "Sounds/Beep");
    EXPECT_EQ(log[0].name, "Beep");
    EXPECT_EQ(log[0].source, "sound");
    EXPECT_EQ(log[0].frame, 3);
    EXPECT_NEAR(log[0].time, 3 / 60.0, 1e-9);
    EXPECT_EQ(log[1].name, "Coin");
    EXPECT_FLOAT_EQ(log[1].volume, 0.5f);
    EXPECT_TRUE(platform->audio().DrainLog().empty());
}

TEST_F(AudioTest, SourcePlaysForTheClipsLengthAndPausesKeepItsPlace) {
    AudioSource* sound = Source("sound", "Sounds/Beep");
    EXPECT_FLOAT_EQ(sound->clipLength(), 0.5f);
    sound->Play();
    EXPECT_TRUE(sound->isPlaying());
    Frames(15);
    EXPECT_NEAR(sound->time(), 0.25f, 1e-4f);
    sound->Pause();
    EXPECT_FALSE(sound->isPlaying());
    Frames(60);
    sound->UnPause();
    EXPECT_NEAR(sound->time(), 0.25f, 1e-4f);
    // 15 + 14 = 29 frames is 0.483 s, still inside the 0.5 s clip; two more make 0.517 s, past its
    // end. Checking on both sides avoids depending on rounding at exactly 30 frames. The 60 paused
    // frames don't count.
    Frames(14);
    EXPECT_TRUE(sound->isPlaying());
    Frames(2);
    EXPECT_FALSE(sound->isPlaying());
    EXPECT_EQ(sound->time(), 0);

    sound->loop = true;
    sound->Play();
    Frames(80);
    EXPECT_TRUE(sound->isPlaying());
    EXPECT_NEAR(sound->time(), 1.0f / 3, 1e-3f); // 1⅓ s into a 0.5 s loop
    sound->Stop();
    EXPECT_FALSE(sound->isPlaying());
}

TEST_F(AudioTest, OneShotsOverlapAndCountAsPlaying) {
    AudioSource* sound = Source("sound", "");
    // The source has no clip of its own, so only its one-shots can make it count as playing. A
    // Coin lasts 0.25 s, or 15 frames: the second starts at frame 10 and ends at 25, between the
    // checks at 20 and 30.
    sound->PlayOneShot("Sounds/Coin");
    Frames(10);
    sound->PlayOneShot("Sounds/Coin");
    EXPECT_EQ(Names(), (std::vector<std::string>{"Coin", "Coin"}));
    Frames(10); // the first ended at 15 frames
    EXPECT_TRUE(sound->isPlaying());
    Frames(10);
    EXPECT_FALSE(sound->isPlaying());
}

TEST_F(AudioTest, NothingPlaysFromMissingClipsOrDisabledSources) {
    AudioSource* missing = Source("missing", "Sounds/NoSuchClip");
    missing->Play();
    EXPECT_FALSE(missing->isPlaying());
    AudioSource* off = Source("off", "Sounds/Beep");
    // Source() leaves the component enabled, so it is switched off here; after that neither Play
    // nor PlayOneShot may reach the log.
    off->SetEnabled(false);
    off->Play();
    off->PlayOneShot("Sounds/Coin");
    AudioSource* escaping = Source("escaping", "../Sounds/Beep");
    escaping->Play();
    EXPECT_TRUE(Names().empty());
}

TEST_F(AudioTest, VolumeAndMuteFollowTheFieldsWithinTheFrame) {
    AudioSource* music = Source("bgMusic", "Musics/Theme");
    music->Play();
    const AudioBackend::Voice voice = 1; // the first voice of a fresh backend
    // Changed after Play, so the voice can only pick it up from the field during the next frame.
    music->volume = 0.25f;
    Frames(1);
    EXPECT_FLOAT_EQ(platform->audio().VolumeOf(voice), 0.25f);
    // Muting brings the voice to 0 while the volume field stays at 0.25.
    music->mute = true;
    Frames(1);
    EXPECT_FLOAT_EQ(platform->audio().VolumeOf(voice), 0);
    const auto log = platform->audio().DrainLog();
    ASSERT_EQ(log.size(), 1u);
    // Nothing was set to say this is music: the clip alone decides it.
    EXPECT_TRUE(log[0].music);
}

TEST_F(AudioTest, ANewTrackReplacesTheMusicAndFocusLossFreezesSound) {
    AudioSource* first = Source("first", "Musics/Theme");
    AudioSource* second = Source("second", "Musics/Theme");
    AudioSource* effect = Source("effect", "Sounds/Beep");
    first->Play();
    second->Play();
    effect->Play();
    // Both sources ask for a music track and the later one wins, while the effect plays alongside
    // it.
    EXPECT_FALSE(first->isPlaying());
    EXPECT_TRUE(second->isPlaying());
    Frames(6);
    engine.Service<AudioService>().SetFocused(false);
    // Only the 6 + 6 focused frames count, giving 12 / 60 = 0.2 s. Had these 60 counted too, the
    // 0.5 s effect would have ended.
    Frames(60);
    engine.Service<AudioService>().SetFocused(true);
    Frames(6);
    EXPECT_NEAR(effect->time(), 0.2f, 1e-4f);
    EXPECT_NEAR(second->time(), 0.2f, 1e-4f);
}

TEST_F(AudioTest, PlayOnAwakePlaysEachTimeTheSourceIsEnabled) {
    GameObject* go = engine.CreateGameObject("sound");
    go->SetActive(false);
    // playOnAwake keeps its default here, and the clip is in place before the first activation.
    // Each of the two activations then logs one play.
    go->AddComponent<AudioSource>()->clip = "Sounds/Coin";
    go->SetActive(true);
    go->SetActive(false);
    go->SetActive(true);
    EXPECT_EQ(Names(), (std::vector<std::string>{"Coin", "Coin"}));
}

// The mixer through SDL's dummy driver: real channels and music stream, no sound card.
TEST_F(AudioTest, MixerVoicesFollowPlayPauseStopAndGiveWayByPriority) {
    // SDL picks its driver when audio is initialised, so this must come before the device is
    // opened.
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    std::string error;
    auto mixer = OpenSdlAudio(error);
    ASSERT_TRUE(mixer) << error;
    AudioService& audio = engine.Service<AudioService>();
    audio.SetBackend(mixer.get());
    AudioPlay beep;
    beep.clip = "Sounds/Beep";
    const AudioBackend::Voice a = audio.Play(beep);
    // Voice 0 means that nothing was started.
    ASSERT_NE(a, 0u);
    EXPECT_EQ(mixer->State(a), eVoiceState::Playing);
    audio.SetPaused(a, true);
    EXPECT_EQ(mixer->State(a), eVoiceState::Paused);
    audio.SetFocused(false); // a focus pause is not the game's pause
    audio.SetPaused(a, false);
    EXPECT_EQ(mixer->State(a), eVoiceState::Playing);
    audio.SetFocused(true);
    audio.Stop(a);
    EXPECT_EQ(mixer->State(a), eVoiceState::Stopped);

    AudioPlay theme;
    theme.clip = "Musics/Theme";
    const AudioBackend::Voice m1 = audio.Play(theme), m2 = audio.Play(theme);
    EXPECT_EQ(mixer->State(m1), eVoiceState::Stopped); // one music stream
    EXPECT_EQ(mixer->State(m2), eVoiceState::Playing);

    // Fill every channel with unimportant sounds (long enough to outlast a slow test run); an
    // important one takes one of them, an even less important one finds none.
    Write("Sounds/Long.wav", Wav(60));
    beep.clip = "Sounds/Long";
    beep.priority = 200;
    std::vector<AudioBackend::Voice> busy;
    // A larger priority number means less important. With 32 voices at 200, a play at 256 is
    // refused with voice 0, while one at 0 takes over a channel and leaves 31 of these playing.
    // The theme still playing uses no channel, as music has its own stream.
    for (int i = 0; i < 32; ++i) busy.push_back(audio.Play(beep));
    beep.priority = 256;
    EXPECT_EQ(audio.Play(beep), 0u);
    beep.priority = 0;
    const AudioBackend::Voice important = audio.Play(beep);
    EXPECT_NE(important, 0u);
    EXPECT_EQ(mixer->State(important), eVoiceState::Playing);
    EXPECT_EQ(std::count_if(busy.begin(), busy.end(), [&](auto v) { return mixer->State(v) == eVoiceState::Playing; }),
              31);
    // The mixer is local to this test but the service belongs to the fixture's engine, so the
    // service must let go of the mixer before it is destroyed.
    audio.SetBackend(nullptr);
}

TEST(WavInfoTest, ReadsTheLengthAndRefusesOtherFiles) {
    const fs::path dir = fs::temp_directory_path() / "capy_wavinfo";
    fs::create_directories(dir);
    struct Case {
        const char* name;
        std::string bytes;
        double seconds; // negative: refused
    };
    const std::string good = Wav(0.75);
    // Cutting at 30 bytes ends the file in the middle of the format chunk's size field. The AVI
    // case shows that starting with RIFF is not enough to be accepted.
    const Case cases[] = {
        {"good", good, 0.75},
        {"truncated header", good.substr(0, 30), -1},
        {"not a wav", "RIFF....AVI LIST", -1},
        {"empty", "", -1},
    };
    for (const Case& c : cases) {
        std::ofstream(dir / c.name, std::ios::binary) << c.bytes;
        const auto info = WavInfo::Read(dir / c.name);
        if (c.seconds < 0) {
            EXPECT_FALSE(info) << c.name;
        } else {
            ASSERT_TRUE(info) << c.name;
            EXPECT_NEAR(info->seconds, c.seconds, 1e-6);
            EXPECT_EQ(info->sampleRate, 8000);
        }
    }
    // A path with no file gives an empty result, just like unreadable content.
    EXPECT_FALSE(WavInfo::Read(dir / "absent"));
    fs::remove_all(dir);
}

} // namespace
