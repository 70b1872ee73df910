#pragma once
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/Component.h"
#include "engine/Routine.h"

namespace capy {

class AudioClipsHolder;
class AudioSource;
class GameObject;

/// The game's sound player: effects by name through the clip table, with a repeat guard and
/// the profile's sound switch; background music with fades, following the profile's music
/// switch and the "ChangeMusic" event; an ordered playlist. One lives under the game manager
/// (InitInstance); it is not a Singleton but keeps its own static instance.
class SoundManager : public Component {
public:
    /// The shortest interval between two starts of one clip through the no-delay path.
    static constexpr float MIN_INTERVAL = 0.1f;

    AudioSource* bgMusic = nullptr;
    AudioSource* sound = nullptr;
    AudioSource* sound_medium = nullptr;
    /// Seconds of a music fade in or out.
    float fadeInOutTimeMax = 1;
    /// Track under "Musics/" started (looping, replacing any playlist) when the player starts;
    /// empty starts none. Whether it is heard follows the music switch.
    std::string startMusic;

    /// Current background track's name; empty until a track is played.
    std::string bgMusicName;
    /// Game time at which each clip last started through the no-delay path.
    std::unordered_map<std::string, float> _startTimes;
    bool fadeInning = false;
    bool fadeOuting = false;
    float fadeInOutTime = 0;
    RoutineHandle orderBgm;
    AudioClipsHolder* audioClipHolder = nullptr;
    /// The music's full volume.
    float volume = 1;

    std::string TypeName() const override { return "SoundManager"; }
    void Reflect(Reflector& r) override;

    /// The one live sound player, or nullptr; cleared when it is destroyed.
    static inline SoundManager* instance = nullptr;
    /// Creates the sound player from the template "SoundManager" under `parent` unless one is
    /// alive. Called by the game manager with its own object when it starts.
    static void InitInstance(GameObject* parent);

    /// Takes the static instance when none is alive.
    void Awake() override;
    /// Listens to "ChangeMusic", spawns the clip table "MainSound" under itself, sets the full
    /// volume and starts `startMusic`. Installs itself as the board's sound hook.
    void Start() override;
    /// Runs the music fades.
    void Update() override;
    /// Stops listening, leaves the sound hook and clears `instance` if it is this one.
    void OnDestroy() override;

    /// Plays the clip called `name` on the effects source: nothing for an unknown name or
    /// while the sound switch is off. With `delay` > 0 it plays `delay` real seconds later,
    /// once, through the same checks. Without delay a clip started less than MIN_INTERVAL ago
    /// (or in the first MIN_INTERVAL of game time) is dropped. `loop` makes it the source's
    /// own clip, replacing what that played, at the source's volume.
    void PlaySound(const std::string& name, bool loop = false, float delay = 0, float volumeScale = 1);
    /// The medium-priority source: no repeat guard; a loop replaces what it played and sets
    /// its volume to `volumeScale`.
    void PlaySoundMedium(const std::string& name, bool loop, float volumeScale);
    /// Stops the medium-priority source and clears its clip and loop.
    void StopSoundMedium();
    void PauseSoundMedium();
    void UnpauseSoundMedium();

    /// Puts the track "Musics/" + `name` on the music source and, when it must start and the
    /// music switch is on, plays it from the start with a fade-in. The same track that is
    /// still playing goes on untouched. `overrideMode` ends the ordered playlist first.
    void PlayBGMusic(const std::string& name, bool loop, bool overrideMode);
    /// Fades the music out and stops it, unless it is silent or already fading out.
    void StopBGMusic();
    /// Plays the current track again (its loop flag kept); a running fade-out is cancelled
    /// and the track comes back with a fade-in.
    void ResumeBGMusic();
    /// The music source's volume (nothing without one).
    void SetBGVol(float vol);
    float GetBGVol() const;
    /// Plays the tracks in order, each but the last once and the last looping for good.
    void PlayOrderedBgm(const std::vector<std::string>& music);
    /// Ends the ordered playlist, if one is running; the track playing goes on.
    void StopOrderedBgm();

private:
    /// Steps 2 to 6 of a play: switch, loop flag, repeat guard, play.
    void PlayClip(const std::string& clip, bool loop, float volumeScale);
    Routine DelayedPlay(std::string clip, float delay, float volumeScale);
    Routine OrderedBgm(std::vector<std::string> music);
    void OnChangeMusic();

    bool hookInstalled_ = false;
};

} // namespace capy
