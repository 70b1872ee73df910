/*
 * Checks the sound player through what it leaves in the headless play log. The fixture makes a
 * game manager, creates the player under it and runs one frame so that its clip table exists.
 * Tests then usually move game time on to 1 s, past the opening stretch in which the repeat guard
 * drops sounds, and empty the log before they play anything. Played gives the names and PlayLog
 * the full records, and reading either one also clears the log.
 */
#include "AdaptFixture.h"

#include "engine/AudioService.h"
#include "engine/AudioSource.h"
#include "util/AudioClipsHolder.h"
#include "util/SoundHook.h"
#include "util/SoundManager.h"

using namespace capy;
using namespace capy::adapttest;

namespace {

using Names = std::vector<std::string>;

/// The sound player as the game makes it: from its template, under the game manager.
class SoundTest : public AdaptTest {
protected:
    void SetUp() override { StartPlayer(); }

    void StartPlayer() {
        manager = engine.CreateGameObject("GameManager");
        manager->AddComponent<GameManager>();
        SoundManager::InitInstance(manager);
        player = SoundManager::instance;
        // ASSERT leaves only this function, but a fatal failure during SetUp also makes gtest skip
        // the test body, so no test goes on with a null player.
        ASSERT_NE(player, nullptr);
        Frames(1); // the player starts and spawns its clip table
    }

    GameObject* manager = nullptr;
    SoundManager* player = nullptr;
};

TEST_F(SoundTest, TemplatesMakeThePlayerUnderTheGameManager) {
    EXPECT_EQ(player->gameObject().transform().parent(), &manager->transform());
    ASSERT_NE(player->audioClipHolder, nullptr);
    EXPECT_EQ(player->audioClipHolder->gameObject().transform().parent(), &player->transform());
    ASSERT_NE(player->bgMusic, nullptr);
    ASSERT_NE(player->sound, nullptr);
    ASSERT_NE(player->sound_medium, nullptr);
    EXPECT_EQ(player->fadeInOutTimeMax, 1.0f);
    EXPECT_EQ(player->volume, 1.0f);

    SoundManager::InitInstance(manager);
    EXPECT_EQ(engine.FindObjectsOfType<SoundManager>().size(), 1u) << "a second call makes nothing";
}

// Compares in both directions: each generated file must be found in the table under its short
// name, and each clip in the table must resolve to a sound.
TEST_F(SoundTest, ClipTableListsEveryGeneratedSound) {
    AudioService& audio = engine.Service<AudioService>();
    const std::vector<std::string> generated = engine.Service<Resources>().List("Sounds", ".wav");
    // An empty list would let the loop below pass without checking anything.
    ASSERT_FALSE(generated.empty());
    for (const std::string& clip : generated) {
        const std::string name = AudioClipsHolder::ClipName(clip);
        EXPECT_EQ(player->audioClipHolder->TryGetAudioClip(name), clip) << name;
    }
    for (const std::string& clip : player->audioClipHolder->soundList)
        EXPECT_TRUE(audio.ResolveClip(clip)) << clip << " is listed but missing";
}

// Coin plays at 1.0 s, is dropped at 1.05 and plays again at 1.15. Start times are kept by clip
// path, so Button is free to play while Coin is held back.
TEST_F(SoundTest, RepeatGuardDropsAClipWithinATenthOfASecond) {
    RunUntil(1.0);
    Played();
    player->PlaySound("Coin");
    Frames(3); // 0.05 s
    player->PlaySound("Coin");
    player->PlaySound("Button"); // another clip is not held back
    Frames(6);                   // 0.15 s after the first
    player->PlaySound("Coin");
    EXPECT_EQ(Played(), (Names{"Coin", "Button", "Coin"}));
    EXPECT_FLOAT_EQ(player->_startTimes.at("Sounds/Coin"), 1.15f);
}

// A clip that was never played counts as started at time 0, and the guard needs more than 0.1 s
// since then. Frame 6 is exactly 0.1 s and is still refused, so the first play comes in frame 7.
TEST_F(SoundTest, FirstTenthOfASecondOfGameTimeIsSilent) {
    PlayLog();
    player->PlaySound("Coin"); // frame 1
    RunUntil(0.1);
    player->PlaySound("Coin"); // exactly 0.1 s: not greater than the interval
    Frames(1);
    player->PlaySound("Coin");
    const std::vector<backend::PlayedSound> log = PlayLog();
    ASSERT_EQ(log.size(), 1u);
    EXPECT_EQ(log[0].frame, 7);
}

TEST_F(SoundTest, UnknownNameOrSoundSwitchOffPlaysAndRecordsNothing) {
    struct Case {
        const char* name;
        bool soundOn;
    };
    RunUntil(1.0);
    for (const Case c : {Case{"Nope", true}, Case{"", true}, Case{"Coin", false}}) {
        SCOPED_TRACE(c.name);
        UserConfig::Instance().SetSound(c.soundOn);
        player->_startTimes.clear();
        Played();
        player->PlaySound(c.name);
        player->PlaySound(c.name, false, 0.2f);
        player->PlaySoundMedium(c.name, true, 1);
        // A third of a second, longer than the 0.2 s delay above, so a delayed play that slipped
        // through would be in the log by now.
        Frames(20);
        EXPECT_EQ(Played(), Names{});
        EXPECT_TRUE(player->_startTimes.empty());
    }
}

// Half a second is 30 frames, so nothing is heard after 29 and the clip plays in the next. The
// loop flag is set as soon as PlaySound is called, but the delayed play is a one-shot and turns it
// off again.
TEST_F(SoundTest, DelayedPlayWaitsRealSecondsOnceWithLoopOff) {
    RunUntil(1.0);
    Played();
    engine.time().SetTimeScale(0); // game time stands still; the delay does not
    player->PlaySound("Coin", true, 0.5f);
    EXPECT_TRUE(player->sound->loop);
    Frames(29);
    EXPECT_EQ(Played(), Names{});
    Frames(1);
    const std::vector<backend::PlayedSound> log = PlayLog();
    ASSERT_EQ(log.size(), 1u);
    EXPECT_EQ(log[0].name, "Coin");
    EXPECT_FALSE(log[0].loop);
    EXPECT_FALSE(player->sound->loop);
    EXPECT_TRUE(player->sound->clip.empty()) << "a one-shot leaves the source's own clip alone";

    // The delayed play meets the repeat guard too: game time has not moved since.
    player->PlaySound("Coin", false, 0.1f);
    // Longer than the 0.1 s delay, so the play was due and it was the guard that dropped it: game
    // time is still the same as at the last Coin.
    Frames(10);
    EXPECT_EQ(Played(), Names{});
}

// The sound is on when PlaySound is called and off when the 15 frames of delay are over, and the
// later state decides.
TEST_F(SoundTest, SoundSwitchIsReadAgainWhenADelayEnds) {
    RunUntil(1.0);
    Played();
    player->PlaySound("Win", false, 0.25f);
    UserConfig::Instance().SetSound(false);
    Frames(30);
    EXPECT_EQ(Played(), Names{});
}

TEST_F(SoundTest, LoopReplacesTheEffectsClipAndOneShotsOverlap) {
    RunUntil(1.0);
    PlayLog();
    player->PlaySound("Freeze", true, 0, 0.3f);
    player->PlaySound("Coin", false, 0, 0.5f);
    Frames(7);
    player->PlaySound("Warning", true);
    const std::vector<backend::PlayedSound> log = PlayLog();
    ASSERT_EQ(log.size(), 3u);
    EXPECT_TRUE(log[0].loop);
    EXPECT_FLOAT_EQ(log[0].volume, 1.0f) << "a loop plays at the source's volume";
    EXPECT_FLOAT_EQ(log[1].volume, 0.5f);
    EXPECT_EQ(log[1].source, "sound");
    EXPECT_EQ(player->sound->clip, "Sounds/Warning");
    EXPECT_TRUE(player->sound->isPlaying());
}

// Both Coins are played in the same frame and both are logged, which the guard on the other source
// would not allow. A loop here does set the source's volume, to 0.4. Stopping also clears the loop
// flag and the clip, while pausing keeps what is needed to resume.
TEST_F(SoundTest, MediumSourceHasNoGuardAndStopsPausesAndResumes) {
    RunUntil(1.0);
    PlayLog();
    player->PlaySoundMedium("Coin", false, 0.5f);
    player->PlaySoundMedium("Coin", false, 0.5f);
    player->PlaySoundMedium("Freeze", true, 0.4f);
    const std::vector<backend::PlayedSound> log = PlayLog();
    ASSERT_EQ(log.size(), 3u);
    for (const auto& p : log) EXPECT_EQ(p.source, "sound_medium");
    EXPECT_TRUE(player->_startTimes.empty());
    EXPECT_FLOAT_EQ(player->sound_medium->volume, 0.4f);
    EXPECT_EQ(player->sound_medium->clip, "Sounds/Freeze");

    player->PauseSoundMedium();
    EXPECT_FALSE(player->sound_medium->isPlaying());
    player->UnpauseSoundMedium();
    EXPECT_TRUE(player->sound_medium->isPlaying());
    player->StopSoundMedium();
    EXPECT_FALSE(player->sound_medium->isPlaying());
    EXPECT_FALSE(player->sound_medium->loop);
    EXPECT_TRUE(player->sound_medium->clip.empty());
}

TEST_F(SoundTest, BoardSoundHookAndInstanceLeaveWithThePlayer) {
    RunUntil(1.0);
    Played();
    capy::PlaySound("Confetti");
    EXPECT_EQ(Played(), (Names{"Confetti"}));
    engine.Destroy(&player->gameObject());
    // Completes the destruction without running a frame. From here on the player pointer must not
    // be used.
    engine.FlushDestroyed();
    EXPECT_EQ(SoundManager::instance, nullptr);
    capy::PlaySound("Confetti"); // the hook is gone with the player
    EXPECT_EQ(Played(), Names{});
}

// Uses a bare engine instead of the fixture, so no recorder is present and draining has to give an
// empty list.
TEST(PlayedSoundsTest, EmptyWithoutTheHeadlessRecorder) {
    Engine engine;
    EXPECT_TRUE(DrainPlayedSounds(engine).empty());
}

} // namespace
