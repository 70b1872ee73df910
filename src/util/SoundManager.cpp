/*
 * Plays sound effects and background music through three audio sources and keeps one static player
 * that other code reaches through SoundHook. An effect name becomes a clip through the table
 * spawned in Start, then has to pass the profile's sound switch and, on the main effects source, a
 * repeat guard. Music calls pick and start the track and set the fade flags and timer; Update then
 * moves the volume frame by frame and stops the source when a fade-out ends. The ordered playlist
 * is a routine that calls PlayBGMusic track by track, so a music call with `overrideMode` ends it
 * first.
 */
#include "util/SoundManager.h"

#include "engine/AudioSource.h"
#include "engine/Engine.h"
#include "engine/ObjectPool.h"
#include "engine/Reflect.h"
#include "profile/UserConfig.h"
#include "util/AudioClipsHolder.h"
#include "util/SoundHook.h"

namespace capy {

namespace {
float GameTime() { return static_cast<float>(Engine::Current().time().time()); }
} // namespace

void SoundManager::Reflect(Reflector& r) {
    r.Field("bgMusic", bgMusic);
    r.Field("sound", sound);
    r.Field("sound_medium", sound_medium);
    r.Field("fadeInOutTimeMax", fadeInOutTimeMax);
    r.Field("startMusic", startMusic);
}

void SoundManager::InitInstance(GameObject* parent) {
    if (instance) return;
    GameObject* made = Engine::Current().Service<ObjectPool>().Spawn("SoundManager");
    if (!made) return;
    SoundManager* player = made->GetComponent<SoundManager>();
    if (!player) {
        Engine::Current().Service<ObjectPool>().Recycle(made);
        return;
    }
    // Awake claims the pointer only while it is empty, so both places settle on the same object
    // whichever runs first.
    instance = player;
    if (parent) made->transform().SetParent(&parent->transform());
}

void SoundManager::Awake() {
    if (!instance) instance = this;
}

void SoundManager::Start() {
    _startTimes.clear();
    Engine& engine = Engine::Current();
    engine.events().Listen(
        "ChangeMusic", [this] { OnChangeMusic(); }, this);
    if (GameObject* table = Engine::Current().Service<ObjectPool>().Spawn("MainSound")) {
        table->transform().SetParent(&transform());
        audioClipHolder = table->GetComponent<AudioClipsHolder>();
    }
    volume = 1;
    // The hook keeps a raw `this`, so OnDestroy must remove it; `hookInstalled_` lets a spare
    // player go without silencing the live one.
    if (instance == this) {
        SoundHook::Install([this](const std::string& name) { PlaySound(name); });
        hookInstalled_ = true;
    }
    if (!startMusic.empty()) PlayBGMusic(startMusic, true, true);
}

void SoundManager::OnDestroy() {
    if (Engine::HasCurrent()) Engine::Current().events().StopListening("ChangeMusic", this);
    if (hookInstalled_) SoundHook::Install(nullptr);
    hookInstalled_ = false;
    if (instance == this) instance = nullptr;
}

void SoundManager::OnChangeMusic() {
    if (Engine::Current().events().CurrentBool()) ResumeBGMusic();
    else StopBGMusic();
}

void SoundManager::PlaySound(const std::string& name, bool loop, float delay, float volumeScale) {
    if (!audioClipHolder) return;
    const std::optional<std::string> clip = audioClipHolder->TryGetAudioClip(name);
    if (!clip) return;
    if (!UserConfig::Instance().Sound()) return;
    if (sound) sound->loop = loop;
    if (delay > 0) {
        StartRoutine(DelayedPlay(*clip, delay, volumeScale));
        return;
    }
    PlayClip(*clip, loop, volumeScale);
}

// The parameters are taken by value because the routine outlives the PlaySound call whose local
// clip it was given. PlayClip reads the sound switch again, as it may have changed during the
// wait.
Routine SoundManager::DelayedPlay(std::string clip, float delay, float volumeScale) {
    co_await WaitForSecondsRealtime{delay};
    PlayClip(clip, false, volumeScale);
}

void SoundManager::PlayClip(const std::string& clip, bool loop, float volumeScale) {
    if (!UserConfig::Instance().Sound()) return;
    if (sound) sound->loop = loop;
    const float now = GameTime();
    // An unseen clip counts as started at 0. After a start at 2.00 s, a request at 2.05 is dropped
    // and leaves the stamp alone, so one at 2.12 plays.
    const float last = _startTimes.try_emplace(clip, 0.0f).first->second;
    if (now - last <= MIN_INTERVAL) return;
    _startTimes[clip] = now;
    if (!sound) return;
    if (loop) {
        sound->clip = clip;
        sound->Play();
    } else {
        sound->PlayOneShot(clip, volumeScale);
    }
}

void SoundManager::PlaySoundMedium(const std::string& name, bool loop, float volumeScale) {
    if (!audioClipHolder || !sound_medium) return;
    const std::optional<std::string> clip = audioClipHolder->TryGetAudioClip(name);
    if (!clip || !UserConfig::Instance().Sound()) return;
    sound_medium->loop = loop;
    if (loop) {
        sound_medium->volume = volumeScale;
        sound_medium->clip = *clip;
        sound_medium->Play();
    } else {
        sound_medium->PlayOneShot(*clip, volumeScale);
    }
}

void SoundManager::StopSoundMedium() {
    if (!sound_medium) return;
    sound_medium->loop = false;
    sound_medium->clip.clear();
    sound_medium->Stop();
}

void SoundManager::PauseSoundMedium() {
    if (sound_medium) sound_medium->Pause();
}

void SoundManager::UnpauseSoundMedium() {
    if (sound_medium) sound_medium->UnPause();
}

void SoundManager::PlayBGMusic(const std::string& name, bool loop, bool overrideMode) {
    if (overrideMode) StopOrderedBgm();
    if (!bgMusic) return;
    bool mustStart;
    if (name != bgMusicName) {
        bgMusic->clip = "Musics/" + name;
        mustStart = true;
    } else {
        mustStart = !bgMusic->isPlaying();
    }
    // Update would go on lowering the volume and then stop the source, so the fade-out is dropped
    // and the track starts over even if it is still playing.
    if (fadeOuting) {
        fadeOuting = false;
        fadeInOutTime = 0;
        mustStart = true;
    }
    // Kept even with the music switch off, so that ResumeBGMusic can start this track later.
    bgMusicName = name;
    bgMusic->loop = loop;
    if (mustStart && UserConfig::Instance().Music()) {
        // Silent before it starts, so the fade-in is all the player hears.
        bgMusic->volume = 0;
        bgMusic->Play();
        fadeInning = true;
        fadeInOutTime = 0;
    }
}

void SoundManager::StopBGMusic() {
    if (fadeOuting || !bgMusic || !bgMusic->isPlaying()) return;
    fadeOuting = true;
    fadeInOutTime = 0;
    bgMusic->volume = volume;
}

void SoundManager::ResumeBGMusic() {
    // A fade-out still running is left for PlayBGMusic to cancel: it restarts the track with a
    // fade-in. Cleared here first, the track would go on at the faded volume it had reached.
    if (bgMusicName.empty() || !bgMusic) {
        fadeOuting = false;
        return;
    }
    PlayBGMusic(bgMusicName, bgMusic->loop, true);
}

void SoundManager::Update() {
    if (!bgMusic) return;
    const float dt = Engine::Current().time().deltaTime();
    // Handled first so that a fade-out cancels a fade-in; both share `fadeInOutTime`. With a
    // maximum of 1 s and a full volume of 1, 0.25 s gives 0.75 here and 0.25 in the fade-in. A
    // maximum of 0 goes straight to the end branch, so nothing is divided by it.
    if (fadeOuting) {
        fadeInning = false;
        fadeInOutTime += dt;
        if (fadeInOutTime < fadeInOutTimeMax) {
            bgMusic->volume = volume - fadeInOutTime / fadeInOutTimeMax;
        } else {
            fadeOuting = false;
            bgMusic->volume = 0;
            bgMusic->Stop();
        }
    }
    if (fadeInning) {
        fadeInOutTime += dt;
        if (fadeInOutTime < fadeInOutTimeMax) {
            bgMusic->volume = fadeInOutTime / fadeInOutTimeMax;
        } else {
            fadeInning = false;
            bgMusic->volume = volume;
        }
    }
}

void SoundManager::SetBGVol(float vol) {
    if (bgMusic) bgMusic->volume = vol;
}

float SoundManager::GetBGVol() const { return bgMusic ? bgMusic->volume : 0.0f; }

void SoundManager::PlayOrderedBgm(const std::vector<std::string>& music) {
    StopOrderedBgm();
    orderBgm = StartRoutine(OrderedBgm(music));
}

void SoundManager::StopOrderedBgm() {
    if (orderBgm) StopRoutine(orderBgm);
    orderBgm = {};
}

// Passes false for `overrideMode`, because true would make PlayBGMusic stop this very routine. An
// empty list plays nothing, and a single track goes straight to the looping call.
Routine SoundManager::OrderedBgm(std::vector<std::string> music) {
    for (std::size_t i = 0; i < music.size(); ++i) {
        if (i + 1 == music.size()) {
            PlayBGMusic(music[i], true, false);
            break;
        }
        PlayBGMusic(music[i], false, false);
        // The length is read after PlayBGMusic has put the new clip on the source; without a
        // source the wait is 0.
        co_await WaitForSeconds{bgMusic ? bgMusic->clipLength() : 0.0f};
    }
}

} // namespace capy
