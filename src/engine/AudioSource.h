#pragma once
#include <string>
#include <vector>

#include "engine/AudioBackend.h"
#include "engine/Component.h"

namespace capy {

/// A sound player on a scene object: one clip played with Play (restarting it) and any number
/// of overlapping one-shots. Field changes (volume, mute) take effect the same frame. A source
/// plays only while active and enabled; disabling or destroying it stops its sounds.
class AudioSource : public Component {
public:
    std::string TypeName() const override { return "AudioSource"; }
    void Reflect(Reflector& r) override;
    /// Resource path of the clip, e.g. "Sounds/Click" (a .wav in the store).
    std::string clip;
    float volume = 1;
    /// Kept for authored data; the mixer plays every clip at its own pitch.
    float pitch = 1;
    /// Applies to Play; read when the clip starts.
    bool loop = false;
    /// 0 most important .. 256 least: which sound gives way when every channel is busy.
    int priority = 128;
    bool mute = false;
    /// Plays `clip` each time the source is enabled.
    bool playOnAwake = true;

    /// Starts `clip` from the beginning, replacing what Play started before (one-shots go on).
    void Play();
    /// Stops the clip and every one-shot.
    void Stop();
    void Pause();
    void UnPause();
    /// Plays `oneShotClip` once at `volume` × `volumeScale`, overlapping whatever plays.
    void PlayOneShot(const std::string& oneShotClip, float volumeScale = 1);
    /// True while the clip or a one-shot is audible (not paused, not finished).
    bool isPlaying() const;
    /// Seconds into the clip started by Play; 0 when it is not playing.
    float time() const;
    /// Length of `clip` in seconds; 0 when it is missing.
    float clipLength() const;

    void OnEnable() override;
    void OnDisable() override;

    /// Service side: pushes volume and mute to the playing voices.
    void SyncVolume();
    /// Service side: the backend changed; the old voices are gone.
    void ForgetVoices();

private:
    struct Shot {
        AudioBackend::Voice voice;
        float scale;
    };
    float Effective() const { return mute ? 0.0f : volume; }

    AudioBackend::Voice main_ = 0;
    std::vector<Shot> shots_;
    float applied_ = -1;
    bool registered_ = false;
};

} // namespace capy
