#pragma once
#include <SDL.h>
#include <SDL_mixer.h>

#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/AudioBackend.h"

namespace capy::backend {

/// Sound through SDL_mixer: 32 effect channels (a busy mixer gives way by priority) and one
/// music stream. Clips play at their own pitch.
class SdlAudio : public AudioBackend {
public:
    /// Opens the audio device; nullptr and `error` set when there is none.
    static std::unique_ptr<SdlAudio> Open(std::string& error);
    ~SdlAudio() override;

    Voice Play(const AudioPlay& play) override;
    void Stop(Voice voice) override;
    void SetPaused(Voice voice, bool paused) override;
    void SetVolume(Voice voice, float volume) override;
    eVoiceState State(Voice voice) override;
    double Position(Voice voice) override;
    void SetFocusPaused(bool paused) override;

private:
    SdlAudio() = default;
    struct Clock {
        Voice voice = 0;
        int priority = 128;
        double length = 0;
        bool loop = false;
        bool userPaused = false;
        double played = 0;       // seconds before the last resume
        std::uint64_t since = 0; // ticks of the last resume, while running
    };
    bool Running(const Clock& c) const { return !c.userPaused && !focusPaused_; }
    void StopClock(Clock& c);
    void StartClock(Clock& c);
    double Seconds(const Clock& c) const;
    int ChannelOf(Voice voice) const;
    Mix_Chunk* Chunk(const std::string& file);
    Voice PlayMusic(const AudioPlay& play);

    std::vector<Clock> channels_;
    std::unordered_map<std::string, Mix_Chunk*> chunks_;
    Mix_Music* music_ = nullptr;
    Clock musicClock_;
    Voice next_ = 1;
    bool focusPaused_ = false;
};

} // namespace capy::backend
