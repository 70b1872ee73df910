#pragma once
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/Component.h"

namespace capy {

/// The table of sound clips by name. Clips are resource paths ("Sounds/Coin"); a clip's name
/// is the last part of its path ("Coin").
class AudioClipsHolder : public Component {
public:
    std::vector<std::string> soundList;
    /// Clip by name, built from soundList when the component starts.
    std::unordered_map<std::string, std::string> audioPool;

    std::string TypeName() const override { return "AudioClipsHolder"; }
    void Reflect(Reflector& r) override;

    /// Builds audioPool from every non-empty entry of soundList in list order. Of two clips
    /// with the same name the first is kept.
    void Start() override;

    /// The clip called `name`, or nothing. Asked before Start, it builds the table first.
    std::optional<std::string> TryGetAudioClip(const std::string& name);

    /// The name a clip goes by: the last part of its resource path.
    static std::string ClipName(const std::string& clip);

private:
    void BuildPool();
    bool built_ = false;
};

} // namespace capy
