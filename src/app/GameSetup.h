#pragma once
#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "engine/ComponentRegistry.h"
#include "engine/Engine.h"
#include "engine/Math.h"
#include "platform/KeyValueStore.h"

namespace capy::app {

/// What both front ends (window and headless) pass to the game at start-up.
struct GameOptions {
    std::string storePath;    // the profile database; empty: the platform's save folder
    std::string resourcesDir; // empty: the built-in resource folder
    std::string firstScene = "Loading";
    std::optional<std::uint32_t> seed;
    /// Keep the profile in memory only, touching no file (benchmarks).
    bool memoryStore = false;
};

/// Registers every layer's component types (board, flow, screens, menus, utilities) into
/// `registry`; the engine's own are registered by the resource service itself. InstallGame
/// calls it before the first template or scene is built.
void RegisterGameComponents(ComponentRegistry& registry);

/// A profile store just opened, and what was repaired on the way (empty when nothing).
struct OpenedStore {
    std::unique_ptr<KeyValueStore> store;
    std::string message;
};

/// Opens the profile store named by `path`: the SQLite file of the desktop programs, the
/// browser's storage in the web build (each build links one definition).
OpenedStore OpenProfileStore(const std::string& path);

/// The default profile database path for the window game (the save folder).
std::string DefaultStorePath();

/// Installs the platform services (profile store, analytics beside it, local haptics and
/// network), the resource roots, the random seed, every layer's component types, the editor's
/// export folder ("Exports" beside the profile database) and the scenes (build index 0
/// "Loading", 1 "Game", 2 "Editor", read from resources/Scenes). Returns a message when
/// the store had to be repaired (also printed), empty otherwise.
std::string InstallGame(Engine& engine, const GameOptions& options);

/// Opens the first scene by name ("Loading", "Game" or "Editor"); false for a scene the build
/// lacks. A first scene other than the loading scene loads the profile
/// first, as the loader would.
bool OpenFirstScene(Engine& engine, const std::string& name);

/// Makes large blocks (rasterised pictures, a software GL driver's textures) come from the
/// system and go back to it whole when freed, so what loading and scene changes let go leaves
/// the process instead of staying in its heap. Call first thing in main.
void ReturnLargeBlocksToTheSystem();

/// Flushes and closes the profile store (clean exit).
void ShutdownGame();

} // namespace capy::app
