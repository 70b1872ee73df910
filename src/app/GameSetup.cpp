#include "app/GameSetup.h"

#include <malloc.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <iostream>

#include "board/BoardComponents.h"
#include "editor/EditorComponents.h"
#include "editor/ExportFolder.h"
#include "engine/Random.h"
#include "engine/ResourcePaths.h"
#include "engine/Resources.h"
#include "engine/SceneLoader.h"
#include "flow/FlowComponents.h"
#include "flow/GameManager.h"
#include "flow/LevelController.h"
#include "menus/MenuComponents.h"
#include "menus/UIManager.h"
#include "platform/Platform.h"
#include "profile/UserConfig.h"
#include "ui/UiComponents.h"
#include "util/LoadFaultPanel.h"
#include "util/UtilComponents.h"

namespace capy::app {

void RegisterGameComponents(ComponentRegistry& registry) {
    RegisterBoardComponents(registry);
    RegisterFlowComponents(registry);
    RegisterUiComponents(registry);
    RegisterMenuComponents(registry);
    RegisterUtilComponents(registry);
    RegisterEditorComponents(registry);
}

namespace {

// A game scene that builds but lacks a manager would sit there in silence: say what is missing.
void ReportMissingManagers(const Scene& scene, const std::string& file) {
    if (scene.roots().empty()) {
        std::cerr << file << ": the game scene has no roots; there is nothing to play\n";
        return;
    }
    auto has = [&scene]<class T>(T*) {
        for (const auto& root : scene.roots())
            if (root->GetComponentInChildren<T>(true)) return true;
        return false;
    };
    const struct {
        bool present;
        const char* what;
    } managers[] = {
        {has(static_cast<GameManager*>(nullptr)), "GameManager (the game manager): no level can be loaded"},
        {has(static_cast<LevelController*>(nullptr)), "LevelController (the level controller): no board can be played"},
        {has(static_cast<UIManager*>(nullptr)),
         "UIManager (the screen manager, from UI/GameCanvas.json): no screen can be shown"},
    };
    for (const auto& m : managers)
        if (!m.present) std::cerr << file << ": the game scene has no " << m.what << "\n";
}

// A scene that cannot be built would leave the player on the one before it for good: the panel
// says which file and why, and its retry reads the files again and loads the scene anew.
SceneManager::Builder ToldOnScreen(int index, SceneManager::Builder build) {
    return [index, build = std::move(build)](Scene& scene) {
        if (build(scene)) return true;
        Engine& engine = Engine::Current();
        std::string error = engine.Service<Resources>().LastError();
        if (error.empty()) error = "The scene \"" + scene.name() + "\" could not be built";
        LoadFaultPanel::Show(error, [index] {
            Engine& current = Engine::Current();
            current.Service<Resources>().ClearCache();
            current.scenes().LoadScene(index);
        });
        return false;
    };
}

} // namespace

std::string DefaultStorePath() {
    const char* home = std::getenv("XDG_DATA_HOME");
    std::filesystem::path base;
    if (home && *home) base = home;
    else if (const char* h = std::getenv("HOME"); h && *h) base = std::filesystem::path(h) / ".local" / "share";
    else base = std::filesystem::temp_directory_path();
    return (base / "capy" / "profile.db").string();
}

std::string InstallGame(Engine& engine, const GameOptions& options) {
    if (!options.resourcesDir.empty())
        ResourcePaths::SetRoots({options.resourcesDir, ResourcePaths::DefaultRoots().back()});
    if (options.seed) Random::InitState(*options.seed);

    const std::string storePath = options.storePath.empty() ? DefaultStorePath() : options.storePath;
    std::string message;
    if (options.memoryStore) {
        Platform::InstallStore(std::make_unique<MemoryKeyValueStore>());
    } else {
        OpenedStore opened = OpenProfileStore(storePath);
        message = opened.message;
        Platform::InstallStore(std::move(opened.store));
        Platform::InstallAnalytics(std::make_unique<LocalAnalytics>(storePath + ".analytics.jsonl"));
    }
    Platform::Haptics().SetEnabledCheck([] { return UserConfig::Instance().Vibrate(); });

    RegisterGameComponents(engine.Service<Resources>().registry());
    // The editor writes its exports beside the profile, never where a typed name points.
    engine.Service<ExportFolder>().folder = std::filesystem::path(storePath).parent_path() / "Exports";
    // Build index 0 is the loading scene, 1 the game scene, 2 the level editor.
    engine.scenes().SetBuildScenes({
        {"Loading", ToldOnScreen(0, MakeSceneBuilder("Scenes/Loading"))},
        {"Game", ToldOnScreen(1,
                              [build = MakeSceneBuilder("Scenes/Game")](Scene& scene) {
                                  if (!build(scene)) return false;
                                  ReportMissingManagers(scene, "Scenes/Game.json");
                                  return true;
                              })},
        {"Editor", ToldOnScreen(2, MakeSceneBuilder("Scenes/Editor"))},
    });
    return message;
}

bool OpenFirstScene(Engine& engine, const std::string& name) {
    const int index = engine.scenes().BuildIndexOf(name);
    if (index < 0) return false;
    // The loading scene loads the profile itself; a run that skips it loads it here, the same way.
    if (name != "Loading") UserConfig::Instance().Init();
    engine.scenes().LoadScene(index);
    return true;
}

void ReturnLargeBlocksToTheSystem() {
#ifdef __GLIBC__
    // glibc raises this threshold each time a mapped block is freed; a full-screen picture
    // freed once would make later ones heap blocks that stay resident after they are freed.
    mallopt(M_MMAP_THRESHOLD, 256 * 1024);
#endif
}

void ShutdownGame() { Platform::Store().Close(); }

} // namespace capy::app
