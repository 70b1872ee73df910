/*
 * Stands between the audio sources and the current backend. Play resolves and measures a clip,
 * completes the request and returns the backend's voice id, which the later calls take. Those ids
 * mean something only to the backend that gave them, so registered sources must forget them when
 * the backend changes or the service goes away. Without a backend, or with voice 0, the voice
 * calls do nothing.
 */
#include "engine/AudioService.h"

#include <algorithm>

#include "engine/AudioSource.h"
#include "engine/ResourcePaths.h"
#include "engine/VorbisInfo.h"
#include "engine/WavInfo.h"

namespace capy {

AudioService::~AudioService() {
    for (AudioSource* s : sources_) s->ForgetVoices();
}

void AudioService::SetBackend(AudioBackend* backend) {
    if (backend == backend_) return;
    for (AudioSource* s : sources_) s->ForgetVoices();
    backend_ = backend;
    if (!backend_) return;
    backend_->Advance(engine_.time().unscaledTime());
    // SetFocused reports changes only, so a backend attached while the window is out of focus has
    // to be told here.
    if (!focused_) backend_->SetFocusPaused(true);
}

std::optional<std::filesystem::path> AudioService::ResolveClip(const std::string& clip) const {
    // The web build ships its music as Vorbis, the desktop build as WAV.
    if (auto wav = ResourcePaths::Resolve(clip, ".wav")) return wav;
    return ResourcePaths::Resolve(clip, ".ogg");
}

double AudioService::ClipLength(const std::string& clip) {
    if (auto it = lengths_.find(clip); it != lengths_.end()) return it->second;
    double seconds = 0;
    if (auto file = ResolveClip(clip)) {
        if (auto info = WavInfo::Read(*file)) seconds = info->seconds;
        else if (auto vorbis = VorbisInfo::Read(*file)) seconds = vorbis->seconds;
    }
    // Failures are remembered as 0 as well, so a missing or unreadable file is not looked up again
    // for its length.
    lengths_.emplace(clip, seconds);
    return seconds;
}

AudioService::Voice AudioService::Play(AudioPlay play) {
    if (!backend_ || play.clip.empty()) return 0;
    auto file = ResolveClip(play.clip);
    if (!file) return 0;
    play.file = *file;
    play.length = ClipLength(play.clip);
    // rfind from position 0 is a prefix test: "Musics/Theme" becomes music, "Sounds/Musics/Theme"
    // does not.
    play.music = play.music || play.clip.rfind("Musics/", 0) == 0;
    play.volume = std::clamp(play.volume, 0.0f, 1.0f);
    play.gameTime = engine_.time().time();
    play.frame = engine_.time().frameCount();
    return backend_->Play(play);
}

void AudioService::Stop(Voice voice) {
    if (backend_ && voice) backend_->Stop(voice);
}

void AudioService::SetPaused(Voice voice, bool paused) {
    if (backend_ && voice) backend_->SetPaused(voice, paused);
}

void AudioService::SetVolume(Voice voice, float volume) {
    if (backend_ && voice) backend_->SetVolume(voice, std::clamp(volume, 0.0f, 1.0f));
}

eVoiceState AudioService::State(Voice voice) const {
    return backend_ && voice ? backend_->State(voice) : eVoiceState::Stopped;
}

double AudioService::Position(Voice voice) const { return backend_ && voice ? backend_->Position(voice) : 0; }

void AudioService::SetFocused(bool focused) {
    if (focused == focused_) return;
    focused_ = focused;
    if (backend_) backend_->SetFocusPaused(!focused);
}

void AudioService::Register(AudioSource* source) {
    if (std::find(sources_.begin(), sources_.end(), source) == sources_.end()) sources_.push_back(source);
}

void AudioService::Unregister(AudioSource* source) { std::erase(sources_, source); }

void AudioService::BeginFrame() {
    if (backend_) backend_->Advance(engine_.time().unscaledTime());
}

void AudioService::LateFrame() {
    // Looping over a copy keeps the iteration valid if a source registers or unregisters during
    // it.
    const std::vector<AudioSource*> sources = sources_;
    for (AudioSource* s : sources) s->SyncVolume();
}

} // namespace capy
