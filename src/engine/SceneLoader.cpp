/*
 * Wraps a scene path in a builder that looks up Resources only when run.
 */
#include "engine/SceneLoader.h"

#include "engine/Resources.h"

namespace capy {

SceneManager::Builder MakeSceneBuilder(const std::string& path) {
    return [path](Scene& scene) { return Engine::Current().Service<Resources>().BuildScene(path, scene); };
}

} // namespace capy
