/*
 * Plays effects and one music stream through SDL_mixer, with a clock beside each channel because
 * positions are worked out from SDL ticks. Each successful start hands out a new voice number, and
 * later calls find the sound by it; a voice whose sound has ended or been replaced counts as
 * stopped. The caller's pause and the focus pause are kept apart, and a clock runs only while
 * neither holds.
 */
#include "engine/backend/sdl/SdlAudio.h"

#include "engine/backend/sdl/SdlAudioDevice.h"

#include <algorithm>
#include <cmath>

namespace capy::backend {

namespace {
constexpr int CHANNELS = 32;
// Volumes outside 0..1 are clamped; with a MIX_MAX_VOLUME of 128, 0.5 becomes 64.
int MixVolume(float v) { return static_cast<int>(std::lround(std::clamp(v, 0.0f, 1.0f) * MIX_MAX_VOLUME)); }
} // namespace

std::unique_ptr<SdlAudio> SdlAudio::Open(std::string& error) {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        error = std::string("no audio device: ") + SDL_GetError();
        return nullptr;
    }
    if (Mix_OpenAudio(44100, MIX_DEFAULT_FORMAT, 2, 1024) != 0) {
        error = std::string("cannot open audio: ") + Mix_GetError();
        // No object exists yet whose destructor would undo the init.
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return nullptr;
    }
    std::unique_ptr<SdlAudio> audio(new SdlAudio());
    // Sized by what the mixer really allocated, so an index here is also a mixer channel number.
    audio->channels_.resize(static_cast<std::size_t>(Mix_AllocateChannels(CHANNELS)));
    return audio;
}

std::unique_ptr<AudioBackend> OpenSdlAudio(std::string& error) { return SdlAudio::Open(error); }

SdlAudio::~SdlAudio() {
    // Playback stops before the music and chunks are freed, and they are freed before the device
    // closes.
    Mix_HaltChannel(-1);
    Mix_HaltMusic();
    if (music_) Mix_FreeMusic(music_);
    for (auto& [file, chunk] : chunks_)
        if (chunk) Mix_FreeChunk(chunk);
    Mix_CloseAudio();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

void SdlAudio::StopClock(Clock& c) {
    // Moves the running stretch into `played`. A zero `since` means the clock stands still, so
    // stopping twice adds nothing.
    if (c.since) c.played += static_cast<double>(SDL_GetTicks64() - c.since) / 1000.0;
    c.since = 0;
}

// Does nothing while either pause holds or the clock already runs, so it can be called after any
// change of state.
void SdlAudio::StartClock(Clock& c) {
    if (Running(c) && !c.since) c.since = SDL_GetTicks64();
}

double SdlAudio::Seconds(const Clock& c) const {
    double s = c.played;
    if (c.since) s += static_cast<double>(SDL_GetTicks64() - c.since) / 1000.0;
    // A looping clip of 2 s reports 1 s after 5 s of play; without a known length the total is
    // returned.
    return c.loop && c.length > 0 ? std::fmod(s, c.length) : s;
}

// Voice 0 means none and would match idle entries, so it is refused first. An entry keeps its
// voice after its sound ends, hence the question to the mixer, which counts a paused channel as
// playing.
int SdlAudio::ChannelOf(Voice voice) const {
    if (!voice) return -1;
    for (std::size_t i = 0; i < channels_.size(); ++i)
        if (channels_[i].voice == voice) return Mix_Playing(static_cast<int>(i)) ? static_cast<int>(i) : -1;
    return -1;
}

Mix_Chunk* SdlAudio::Chunk(const std::string& file) {
    auto it = chunks_.find(file);
    // A failed load is stored as null, so the file isn't tried again.
    if (it == chunks_.end()) it = chunks_.emplace(file, Mix_LoadWAV(file.c_str())).first;
    return it->second;
}

AudioBackend::Voice SdlAudio::PlayMusic(const AudioPlay& play) {
    // The old track is gone even if the new one fails to load; its clock is cleared too, so its
    // voice reads as stopped.
    Mix_HaltMusic();
    if (music_) Mix_FreeMusic(music_);
    music_ = Mix_LoadMUS(play.file.string().c_str());
    musicClock_ = {};
    if (!music_ || Mix_PlayMusic(music_, play.loop ? -1 : 1) != 0) return 0;
    Mix_VolumeMusic(MixVolume(play.volume));
    if (focusPaused_) Mix_PauseMusic();
    musicClock_ = {next_++, play.priority, play.length, play.loop};
    StartClock(musicClock_);
    return musicClock_.voice;
}

AudioBackend::Voice SdlAudio::Play(const AudioPlay& play) {
    if (play.music) return PlayMusic(play);
    Mix_Chunk* chunk = Chunk(play.file.string());
    if (!chunk) return 0;
    // Mix_PlayChannel counts repeats, so 0 plays once; Mix_PlayMusic counts plays, hence its 1.
    const int loops = play.loop ? -1 : 0;
    int ch = Mix_PlayChannel(-1, chunk, loops);
    if (ch < 0) {
        // Every channel is busy: the least important sound no more important than this one gives way.
        int victim = -1;
        // A higher number is less important. With channels at 50, 200 and 128, a new sound of 128
        // replaces the 200; one of 220 finds no victim and isn't played. Ties go to the lowest
        // channel.
        for (std::size_t i = 0; i < channels_.size(); ++i)
            if (channels_[i].priority >= play.priority &&
                (victim < 0 || channels_[i].priority > channels_[victim].priority))
                victim = static_cast<int>(i);
        if (victim < 0) return 0;
        Mix_HaltChannel(victim);
        ch = Mix_PlayChannel(victim, chunk, loops);
        if (ch < 0) return 0;
    }
    Mix_Volume(ch, MixVolume(play.volume));
    // A sound started during a focus pause is held at once, and its clock waits for focus as well.
    if (focusPaused_) Mix_Pause(ch);
    Clock& c = channels_[static_cast<std::size_t>(ch)];
    c = {next_++, play.priority, play.length, play.loop};
    StartClock(c);
    return c.voice;
}

void SdlAudio::Stop(Voice voice) {
    if (voice && voice == musicClock_.voice) {
        Mix_HaltMusic();
        musicClock_ = {};
        return;
    }
    if (const int ch = ChannelOf(voice); ch >= 0) {
        Mix_HaltChannel(ch);
        channels_[static_cast<std::size_t>(ch)] = {};
    }
}

void SdlAudio::SetPaused(Voice voice, bool paused) {
    Clock* c = nullptr;
    int ch = -1;
    if (voice && voice == musicClock_.voice) c = &musicClock_;
    else if ((ch = ChannelOf(voice)) >= 0) c = &channels_[static_cast<std::size_t>(ch)];
    if (!c || c->userPaused == paused) return;
    // The clock stops under the old state and restarts under the new one, since StartClock reads
    // the flag set in between.
    StopClock(*c);
    c->userPaused = paused;
    StartClock(*c);
    if (focusPaused_) return; // stays paused in the mixer until focus returns
    if (c == &musicClock_) paused ? Mix_PauseMusic() : Mix_ResumeMusic();
    else paused ? Mix_Pause(ch) : Mix_Resume(ch);
}

void SdlAudio::SetVolume(Voice voice, float volume) {
    if (voice && voice == musicClock_.voice) Mix_VolumeMusic(MixVolume(volume));
    else if (const int ch = ChannelOf(voice); ch >= 0) Mix_Volume(ch, MixVolume(volume));
}

eVoiceState SdlAudio::State(Voice voice) {
    const Clock* c = nullptr;
    // The music clock keeps its voice after the track has run out, so the mixer decides whether it
    // is still playing.
    if (voice && voice == musicClock_.voice) c = Mix_PlayingMusic() ? &musicClock_ : nullptr;
    else if (const int ch = ChannelOf(voice); ch >= 0) c = &channels_[static_cast<std::size_t>(ch)];
    if (!c) return eVoiceState::Stopped;
    // A focus pause is the platform's business; the game sees its sounds as playing.
    return c->userPaused ? eVoiceState::Paused : eVoiceState::Playing;
}

double SdlAudio::Position(Voice voice) {
    if (voice && voice == musicClock_.voice) return Mix_PlayingMusic() ? Seconds(musicClock_) : 0;
    const int ch = ChannelOf(voice);
    return ch >= 0 ? Seconds(channels_[static_cast<std::size_t>(ch)]) : 0;
}

void SdlAudio::SetFocusPaused(bool paused) {
    if (paused == focusPaused_) return;
    // All clocks stop before the flag changes. StartClock then does nothing on a pause, and on
    // return restarts only sounds the caller hasn't paused.
    for (Clock& c : channels_) StopClock(c);
    StopClock(musicClock_);
    focusPaused_ = paused;
    for (std::size_t i = 0; i < channels_.size(); ++i) {
        Clock& c = channels_[i];
        // A finished channel still has its voice; skipping it keeps its clock from being started
        // again.
        if (!c.voice || !Mix_Playing(static_cast<int>(i))) continue;
        StartClock(c);
        if (paused) Mix_Pause(static_cast<int>(i));
        else if (!c.userPaused) Mix_Resume(static_cast<int>(i));
    }
    if (musicClock_.voice) {
        StartClock(musicClock_);
        if (paused) Mix_PauseMusic();
        else if (!musicClock_.userPaused) Mix_ResumeMusic();
    }
}

} // namespace capy::backend
