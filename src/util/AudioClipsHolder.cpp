/*
 * Indexes a list of clip paths by short name and answers lookups from that index, building it on
 * the first need.
 */
#include "util/AudioClipsHolder.h"

#include "engine/Reflect.h"

namespace capy {

void AudioClipsHolder::Reflect(Reflector& r) { r.Field("soundList", soundList); }

void AudioClipsHolder::Start() { BuildPool(); }

void AudioClipsHolder::BuildPool() {
    audioPool.clear();
    for (const std::string& clip : soundList)
        if (!clip.empty()) audioPool.emplace(ClipName(clip), clip);
    // A flag, not an empty-map test, so a list without clips is not rebuilt at every lookup.
    built_ = true;
}

std::optional<std::string> AudioClipsHolder::TryGetAudioClip(const std::string& name) {
    if (!built_) BuildPool();
    auto it = audioPool.find(name);
    if (it == audioPool.end()) return std::nullopt;
    return it->second;
}

std::string AudioClipsHolder::ClipName(const std::string& clip) {
    const std::size_t slash = clip.rfind('/');
    // "Sounds/Coin" gives "Coin"; a path without a slash is its own name.
    return slash == std::string::npos ? clip : clip.substr(slash + 1);
}

} // namespace capy
