#pragma once
#include <cstdint>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/AudioBackend.h"

namespace capy::backend {

/// One sound that started, as the headless log reports it.
struct PlayedSound {
    std::string clip;   // resource path, "Sounds/Coin"
    std::string name;   // its last part, "Coin"
    std::string source; // name of the object whose source played it
    double time = 0;    // scaled game time of the play
    std::int64_t frame = 0;
    float volume = 1;
    bool loop = false;
    bool music = false;
};

/// The headless sound device: plays nothing, but keeps time for every voice (from the clip
/// lengths, on the unscaled clock) so sources report playing and finishing as they would with
/// sound, and logs every play.
class SilentAudio : public AudioBackend {
public:
    Voice Play(const AudioPlay& play) override;
    void Stop(Voice voice) override;
    void SetPaused(Voice voice, bool paused) override;
    void SetVolume(Voice voice, float volume) override;
    eVoiceState State(Voice voice) override;
    double Position(Voice voice) override;
    void SetFocusPaused(bool paused) override;
    void Advance(double unscaledTime) override;

    /// The plays since the last drain, in order; empties the log.
    std::vector<PlayedSound> DrainLog();
    const std::vector<PlayedSound>& log() const { return log_; }
    /// Current volume of a voice (for fades), 0 when it is not playing.
    float VolumeOf(Voice voice) const;

private:
    struct VoiceState {
        double length = 0;
        float pitch = 1, volume = 1;
        bool loop = false, music = false, paused = false;
        double played = 0; // seconds of clip played so far
    };
    bool Finished(const VoiceState& v) const { return !v.loop && v.played >= v.length; }

    std::unordered_map<Voice, VoiceState> voices_;
    std::vector<PlayedSound> log_;
    Voice next_ = 1;
    Voice music_ = 0;
    double now_ = 0;
    bool focusPaused_ = false;
};

} // namespace capy::backend
