#pragma once
#include <string>

#include "engine/Scene.h"

namespace capy {

/// A scene builder for SceneManager::SetBuildScenes that fills the scene from the scene file at
/// `path` ("Scenes/Game" is resources/Scenes/Game.json: `{"name": "Game", "roots": [node...]}`,
/// nodes as in templates). Uses the running engine's Resources service; a missing or refused
/// file makes the builder return false with its message.
SceneManager::Builder MakeSceneBuilder(const std::string& path);

} // namespace capy
