/*
 * Runs the sound player's music through its fades, the music switch and the ordered playlist, one
 * frame at a time. Each test calls StartPlayer before it touches `player`, the pointer the helpers
 * read through. Frames last 1/60 s and a full fade takes 1 s, so 30 frames reach half volume and
 * 61 are enough to finish. Expected play times are counted in the same frames, and Played or
 * PlayLog is called between steps to forget earlier plays.
 */
#include "AdaptFixture.h"

#include "engine/AudioSource.h"
#include "util/SoundManager.h"

using namespace capy;
using namespace capy::adapttest;

namespace {

using Names = std::vector<std::string>;

class MusicTest : public AdaptTest {
protected:
    /// Creates the player the way the game manager does and runs its first frame.
    void StartPlayer(bool musicOn = true) {
        UserConfig::Instance().SetMusic(musicOn);
        GameObject* manager = engine.CreateGameObject("GameManager");
        manager->AddComponent<GameManager>();
        SoundManager::InitInstance(manager);
        player = SoundManager::instance;
        ASSERT_NE(player, nullptr);
        Frames(1);
    }
    // The switch is set before the event because the listener runs inside Emit and PlayBGMusic
    // reads the switch there.
    void ChangeMusic(bool on) {
        UserConfig::Instance().SetMusic(on);
        engine.events().Emit("ChangeMusic", on);
    }
    float Volume() const { return player->GetBGVol(); }
    bool Playing() const { return player->bgMusic->isPlaying(); }

    SoundManager* player = nullptr;
};

TEST_F(MusicTest, StartsTheBackgroundLoopWithAFadeIn) {
    StartPlayer();
    const std::vector<backend::PlayedSound> log = PlayLog();
    ASSERT_EQ(log.size(), 1u);
    EXPECT_EQ(log[0].clip, "Musics/BGM");
    EXPECT_TRUE(log[0].music);
    EXPECT_TRUE(log[0].loop);
    EXPECT_EQ(player->bgMusicName, "BGM");
    // The fade advances on the start frame too: one frame in.
    EXPECT_NEAR(Volume(), 1.0f / 60, 1e-5f);
    Frames(29);
    EXPECT_NEAR(Volume(), 0.5f, 1e-4f);
    EXPECT_TRUE(player->fadeInning);
    Frames(31); // frame times summed in float reach 1 s one frame late
    EXPECT_FLOAT_EQ(Volume(), 1.0f);
    EXPECT_FALSE(player->fadeInning);
    EXPECT_TRUE(Playing());
}

TEST_F(MusicTest, ChangeMusicFadesOutStopsAndComesBack) {
    StartPlayer();
    // Long enough for the 61-frame fade-in to end, so the fade-out starts at full volume.
    Frames(70);
    Played();
    ChangeMusic(false);
    EXPECT_TRUE(player->fadeOuting);
    Frames(30);
    EXPECT_NEAR(Volume(), 0.5f, 1e-4f);
    Frames(31);
    EXPECT_FALSE(player->fadeOuting);
    EXPECT_FALSE(Playing());
    EXPECT_EQ(Volume(), 0.0f);

    ChangeMusic(true);
    EXPECT_EQ(Played(), (Names{"BGM"}));
    EXPECT_TRUE(player->fadeInning);
    Frames(61);
    EXPECT_FLOAT_EQ(Volume(), 1.0f);
    EXPECT_TRUE(player->bgMusic->loop);
}

// After 30 frames the fade-out has reached 0.5. Switching on must restart the track with a
// fade-in; merely clearing the flag would leave it playing at 0.5.
TEST_F(MusicTest, SwitchingBackOnDuringAFadeOutRestoresFullVolume) {
    StartPlayer();
    Frames(70);
    ChangeMusic(false);
    Frames(30);
    ChangeMusic(true);
    EXPECT_FALSE(player->fadeOuting);
    Frames(61);
    EXPECT_TRUE(Playing());
    EXPECT_FLOAT_EQ(Volume(), 1.0f);
}

TEST_F(MusicTest, MusicSwitchOffKeepsTheTrackForLater) {
    StartPlayer(false);
    EXPECT_EQ(Played(), Names{});
    // The name is stored though nothing plays, which lets the later ChangeMusic(true) start the
    // track.
    EXPECT_EQ(player->bgMusicName, "BGM");
    EXPECT_FALSE(Playing());

    ChangeMusic(false); // nothing to fade
    EXPECT_FALSE(player->fadeOuting);
    ChangeMusic(true);
    EXPECT_EQ(Played(), (Names{"BGM"}));
    EXPECT_TRUE(Playing());
}

TEST_F(MusicTest, SameTrackStillPlayingIsNotRestarted) {
    StartPlayer();
    Frames(70);
    Played();
    // Same name, still playing and no fade-out running: none of the reasons to start it again
    // applies.
    player->PlayBGMusic("BGM", true, false);
    EXPECT_EQ(Played(), Names{});
    EXPECT_FLOAT_EQ(Volume(), 1.0f);
}

TEST_F(MusicTest, VolumeOfTheMusicSource) {
    StartPlayer();
    Frames(70);
    player->SetBGVol(0.25f);
    EXPECT_FLOAT_EQ(player->GetBGVol(), 0.25f);
    EXPECT_FLOAT_EQ(player->bgMusic->volume, 0.25f);
    // Without a source the new volume of 1 is ignored and the getter answers 0.
    player->bgMusic = nullptr;
    player->SetBGVol(1);
    EXPECT_EQ(player->GetBGVol(), 0.0f);
}

TEST_F(MusicTest, OrderedPlaylistPlaysEachOnceAndLoopsTheLast) {
    WriteWav("Musics/A", 0.5);
    WriteWav("Musics/B", 0.25);
    WriteWav("Musics/C", 0.25);
    StartPlayer();
    PlayLog();
    const std::int64_t start = engine.time().frameCount();
    player->PlayOrderedBgm({"A", "B", "C"});
    Frames(60);
    const std::vector<backend::PlayedSound> log = PlayLog();
    ASSERT_EQ(log.size(), 3u);
    // A lasts 0.5 s or 30 frames and B 0.25 s or 15, so B follows at 30 and C at 45; the 60 frames
    // run cover all three starts.
    const struct {
        const char* clip;
        std::int64_t frame;
        bool loop;
    } expected[] = {{"Musics/A", start, false}, {"Musics/B", start + 30, false}, {"Musics/C", start + 45, true}};
    for (std::size_t i = 0; i < 3; ++i) {
        EXPECT_EQ(log[i].clip, expected[i].clip);
        EXPECT_EQ(log[i].frame, expected[i].frame) << expected[i].clip;
        EXPECT_EQ(log[i].loop, expected[i].loop) << expected[i].clip;
    }
    EXPECT_EQ(player->bgMusicName, "C");
    EXPECT_TRUE(Playing());
}

TEST_F(MusicTest, SingleTrackOrStopEndsThePlaylist) {
    WriteWav("Musics/A", 0.5);
    WriteWav("Musics/B", 0.25);
    StartPlayer();
    player->PlayOrderedBgm({"A", "B"});
    Frames(10);
    player->PlayBGMusic("BGM", true, true);
    Frames(40);
    // B was due 30 frames after A; 50 frames have run, so its absence shows that the playlist
    // ended.
    EXPECT_EQ(Played(), (Names{"BGM", "A", "BGM"}));

    player->PlayOrderedBgm({"A", "B"});
    Frames(10);
    player->StopOrderedBgm();
    EXPECT_FALSE(player->orderBgm);
    Frames(40);
    EXPECT_EQ(Played(), (Names{"A"}));
    // Stopping ends the sequence, not the track: A stays the current one and B does not follow.
    EXPECT_EQ(player->bgMusicName, "A");

    player->PlayOrderedBgm({}); // nothing to play, nothing breaks
    Frames(2);
    EXPECT_EQ(Played(), Names{});
}

} // namespace
