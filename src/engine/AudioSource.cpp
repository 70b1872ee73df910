/*
 * Plays one main clip and overlapping one-shots through the audio service, keeping voice handles
 * so that later calls can reach them. Play replaces the voice in main_, while PlayOneShot appends
 * to shots_ with each shot's own scale. OnEnable registers the source with the service and
 * OnDisable stops its sounds before unregistering. SyncVolume compares the effective volume with
 * applied_ and pushes it to the voices when it differs.
 */
#include "engine/AudioSource.h"

#include "engine/Reflect.h"

#include <algorithm>

#include "engine/AudioService.h"
#include "engine/Engine.h"

namespace capy {

namespace {
AudioService* Service() { return Engine::HasCurrent() ? &Engine::Current().Service<AudioService>() : nullptr; }
} // namespace

void AudioSource::Play() {
    AudioService* audio = Service();
    if (!audio || !isActiveAndEnabled()) return;
    // Stopped even if the new clip then fails to start, in which case main_ becomes 0.
    audio->Stop(main_);
    AudioPlay play;
    play.clip = clip;
    play.volume = Effective();
    play.pitch = pitch;
    play.loop = loop;
    play.priority = priority;
    play.source = gameObject().name;
    main_ = audio->Play(play);
    // Records what the voice started with, so the next SyncVolume pushes nothing unless volume or
    // mute changes.
    applied_ = Effective();
}

void AudioSource::Stop() {
    if (AudioService* audio = Service()) {
        audio->Stop(main_);
        for (const Shot& s : shots_) audio->Stop(s.voice);
    }
    main_ = 0;
    shots_.clear();
}

void AudioSource::Pause() {
    if (AudioService* audio = Service()) {
        audio->SetPaused(main_, true);
        for (const Shot& s : shots_) audio->SetPaused(s.voice, true);
    }
}

void AudioSource::UnPause() {
    if (AudioService* audio = Service()) {
        audio->SetPaused(main_, false);
        for (const Shot& s : shots_) audio->SetPaused(s.voice, false);
    }
}

void AudioSource::PlayOneShot(const std::string& oneShotClip, float volumeScale) {
    AudioService* audio = Service();
    if (!audio || !isActiveAndEnabled()) return;
    AudioPlay play;
    play.clip = oneShotClip;
    // The scale is stored with the shot as well: volume 0.5 and scale 0.4 start at 0.2, and
    // raising volume to 1 later gives 0.4.
    play.volume = Effective() * volumeScale;
    play.pitch = pitch;
    play.priority = priority;
    play.source = gameObject().name;
    if (AudioBackend::Voice v = audio->Play(play)) shots_.push_back({v, volumeScale});
    // Finished shots are dropped here, so the list doesn't grow with every one-shot; paused ones
    // stay for UnPause.
    std::erase_if(shots_, [&](const Shot& s) { return audio->State(s.voice) == eVoiceState::Stopped; });
}

bool AudioSource::isPlaying() const {
    const AudioService* audio = Engine::HasCurrent() ? Engine::Current().FindService<AudioService>() : nullptr;
    if (!audio) return false;
    if (audio->State(main_) == eVoiceState::Playing) return true;
    return std::any_of(shots_.begin(), shots_.end(),
                       [&](const Shot& s) { return audio->State(s.voice) == eVoiceState::Playing; });
}

float AudioSource::time() const {
    const AudioService* audio = Engine::HasCurrent() ? Engine::Current().FindService<AudioService>() : nullptr;
    // Only a stopped voice reads 0; a paused clip still reports its position.
    if (!audio || audio->State(main_) == eVoiceState::Stopped) return 0;
    return static_cast<float>(audio->Position(main_));
}

float AudioSource::clipLength() const {
    AudioService* audio = Service();
    return audio ? static_cast<float>(audio->ClipLength(clip)) : 0.0f;
}

void AudioSource::OnEnable() {
    if (AudioService* audio = Service()) {
        audio->Register(this);
        registered_ = true;
    }
    if (playOnAwake && !clip.empty()) Play();
}

void AudioSource::OnDisable() {
    Stop();
    if (registered_ && Engine::HasCurrent())
        if (AudioService* audio = Engine::Current().FindService<AudioService>()) audio->Unregister(this);
    registered_ = false;
}

void AudioSource::SyncVolume() {
    const float v = Effective();
    // applied_ starts at -1, so the first sync of a source with an ordinary volume goes through.
    if (v == applied_) return;
    applied_ = v;
    AudioService* audio = Service();
    if (!audio) return;
    audio->SetVolume(main_, v);
    for (const Shot& s : shots_) audio->SetVolume(s.voice, v * s.scale);
}

// Clears the handles without calling Stop, since they belong to the previous backend and mean
// nothing to the new one.
void AudioSource::ForgetVoices() {
    main_ = 0;
    shots_.clear();
}

void AudioSource::Reflect(Reflector& r) {
    r.Field("clip", clip);
    r.Field("volume", volume);
    r.Field("pitch", pitch);
    r.Field("loop", loop);
    r.Field("priority", priority);
    r.Field("mute", mute);
    r.Field("playOnAwake", playOnAwake);
}

} // namespace capy
