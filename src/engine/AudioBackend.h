#pragma once
#include <cstdint>
#include <filesystem>
#include <string>

namespace capy {

/// One sound to start: a resolved clip and how to play it.
struct AudioPlay {
    std::string clip;           // resource path, "Sounds/Click"
    std::filesystem::path file; // the resolved WAV file
    double length = 0;          // seconds, from the file's header
    float volume = 1;           // 0..1, mute already applied
    float pitch = 1;
    bool loop = false;
    bool music = false;  // the one music stream instead of an effect channel
    int priority = 128;  // 0 most important .. 256 least
    std::string source;  // name of the playing object, for logs
    double gameTime = 0; // scaled game time of the play
    std::int64_t frame = 0;
};

enum class eVoiceState { Stopped, Playing, Paused };

/// The sound device behind AudioService: SDL_mixer in the window, a silent recorder headless.
/// Voices are ids handed out by Play; 0 is never a voice, and a finished voice reads Stopped.
class AudioBackend {
public:
    using Voice = std::uint64_t;
    virtual ~AudioBackend() = default;

    /// Starts a sound; 0 when it cannot play. A music play replaces the current music.
    virtual Voice Play(const AudioPlay& play) = 0;
    virtual void Stop(Voice voice) = 0;
    /// Pauses or resumes one voice (the game's own pause, kept apart from focus pauses).
    virtual void SetPaused(Voice voice, bool paused) = 0;
    virtual void SetVolume(Voice voice, float volume) = 0;
    virtual eVoiceState State(Voice voice) = 0;
    /// Seconds played so far.
    virtual double Position(Voice voice) = 0;
    /// Pauses everything while the window is out of focus, and resumes what was playing.
    virtual void SetFocusPaused(bool paused) = 0;
    /// Once a frame with the unscaled time in seconds.
    virtual void Advance(double unscaledTime) { (void)unscaledTime; }
};

} // namespace capy
