/*
 * Simulates playback with a table of voices whose clip time moves only in Advance, while each Play
 * is also logged. Voice ids start at 1, so 0 in `music_` means no music. A voice missing from the
 * table counts as stopped, which lets finished and unknown ids share one path.
 */
#include "engine/backend/headless/SilentAudio.h"

#include <cmath>

namespace capy::backend {

AudioBackend::Voice SilentAudio::Play(const AudioPlay& play) {
    // One music track at a time: a new one replaces the old.
    if (play.music && music_) voices_.erase(music_);
    const Voice id = next_++;
    VoiceState v;
    v.length = play.length;
    // Zero or negative pitch becomes 1; otherwise a one-shot might never reach its end.
    v.pitch = play.pitch > 0 ? play.pitch : 1;
    v.volume = play.volume;
    v.loop = play.loop;
    v.music = play.music;
    voices_.emplace(id, v);
    if (play.music) music_ = id;
    const std::size_t slash = play.clip.rfind('/');
    log_.push_back({play.clip, slash == std::string::npos ? play.clip : play.clip.substr(slash + 1), play.source,
                    play.gameTime, play.frame, play.volume, play.loop, play.music});
    return id;
}

void SilentAudio::Stop(Voice voice) {
    voices_.erase(voice);
    if (voice == music_) music_ = 0;
}

void SilentAudio::SetPaused(Voice voice, bool paused) {
    if (auto it = voices_.find(voice); it != voices_.end()) it->second.paused = paused;
}

void SilentAudio::SetVolume(Voice voice, float volume) {
    if (auto it = voices_.find(voice); it != voices_.end()) it->second.volume = volume;
}

eVoiceState SilentAudio::State(Voice voice) {
    auto it = voices_.find(voice);
    if (it == voices_.end() || Finished(it->second)) return eVoiceState::Stopped;
    return it->second.paused ? eVoiceState::Paused : eVoiceState::Playing;
}

double SilentAudio::Position(Voice voice) {
    auto it = voices_.find(voice);
    if (it == voices_.end() || Finished(it->second)) return 0;
    const VoiceState& v = it->second;
    // A looping voice's `played` keeps growing, so it is wrapped: 23 s into a 10 s loop is
    // position 3.
    return v.loop && v.length > 0 ? std::fmod(v.played, v.length) : v.played;
}

void SilentAudio::SetFocusPaused(bool paused) { focusPaused_ = paused; }

void SilentAudio::Advance(double unscaledTime) {
    // A clock that steps back counts as no time, so voices never rewind.
    const double dt = unscaledTime > now_ ? unscaledTime - now_ : 0;
    // Updated even while focus is paused, so the time spent away is not added on return.
    now_ = unscaledTime;
    if (focusPaused_) return;
    for (auto it = voices_.begin(); it != voices_.end();) {
        VoiceState& v = it->second;
        // Pitch scales clip time: at pitch 2, a 1 s clip finishes after 0.5 s.
        if (!v.paused) v.played += dt * v.pitch;
        // Finished one-shots are forgotten so the table does not grow over a long run.
        if (Finished(v)) {
            if (it->first == music_) music_ = 0;
            // erase returns the next entry, which keeps the loop valid while removing.
            it = voices_.erase(it);
        } else {
            ++it;
        }
    }
}

std::vector<PlayedSound> SilentAudio::DrainLog() {
    std::vector<PlayedSound> out;
    out.swap(log_);
    return out;
}

float SilentAudio::VolumeOf(Voice voice) const {
    auto it = voices_.find(voice);
    return it == voices_.end() ? 0.0f : it->second.volume;
}

} // namespace capy::backend
