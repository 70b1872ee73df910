#pragma once
#include <filesystem>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/AudioBackend.h"
#include "engine/Engine.h"

namespace capy {

class AudioSource;

/// The engine's sound front: resolves clips ("Sounds/Click" → a .wav under the resource
/// roots), starts them on the installed backend, keeps the audio sources' volumes in step and
/// pauses everything while the window is out of focus. Clips under "Musics/" play on the
/// backend's music stream, every other clip on an effect channel. Without a backend nothing
/// plays.
class AudioService : public EngineService {
public:
    using Voice = AudioBackend::Voice;

    explicit AudioService(Engine& engine) : engine_(engine) {}
    ~AudioService() override;

    /// Installs the backend (nullptr: none). Not owned: the platform removes it before it goes.
    /// Voices started on the previous backend are forgotten.
    void SetBackend(AudioBackend* backend);
    AudioBackend* backend() const { return backend_; }

    /// The WAV file of a clip path, or nothing when it is not in the store.
    std::optional<std::filesystem::path> ResolveClip(const std::string& clip) const;
    /// Length of a clip in seconds; 0 when missing or unreadable.
    double ClipLength(const std::string& clip);

    /// Starts `play.clip`, filling in the file, length and times; 0 when the clip is missing,
    /// or there is no backend.
    Voice Play(AudioPlay play);
    void Stop(Voice voice);
    void SetPaused(Voice voice, bool paused);
    void SetVolume(Voice voice, float volume);
    eVoiceState State(Voice voice) const;
    double Position(Voice voice) const;

    /// Window focus: losing it pauses music and effects, regaining it resumes them.
    void SetFocused(bool focused);
    bool focused() const { return focused_; }

    /// Audio sources register while enabled so their volumes follow their fields.
    void Register(AudioSource* source);
    void Unregister(AudioSource* source);

    void BeginFrame() override;
    void LateFrame() override;

private:
    Engine& engine_;
    AudioBackend* backend_ = nullptr;
    bool focused_ = true;
    std::vector<AudioSource*> sources_;
    std::unordered_map<std::string, double> lengths_;
};

} // namespace capy
