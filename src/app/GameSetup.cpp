#include "app/GameSetup.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>

#include "engine/Random.h"
#include "engine/ResourcePaths.h"
#include "flow/UserConfig.h"
#include "platform/Platform.h"
#include "platform/SqliteKeyValueStore.h"

namespace capy::app {

namespace {

// Stands in for the start-up loader until the loading scene exists: loads the profile the way
// the loader will, once, when the scene starts.
class BootLoader : public Component {
public:
    std::string TypeName() const override { return "BootLoader"; }
    void Start() override { UserConfig::Instance().Init(); }
};

bool BuildLoadingScene(Scene& scene) {
    auto root = std::make_unique<GameObject>("LoadingManager");
    root->AddComponent<BootLoader>();
    scene.AddRoot(std::move(root));
    return true;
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
        ResourcePaths::SetRoots({options.resourcesDir, CAPY_GENERATED_DIR});
    if (options.seed) Random::InitState(*options.seed);

    const std::string storePath = options.storePath.empty() ? DefaultStorePath() : options.storePath;
    SqliteOpenResult opened = SqliteKeyValueStore::Open(storePath);
    std::string message = opened.message;
    Platform::InstallStore(std::move(opened.store));
    Platform::InstallAnalytics(std::make_unique<LocalAnalytics>(storePath + ".analytics.jsonl"));
    Platform::Haptics().SetEnabledCheck([] { return UserConfig::Instance().Vibrate(); });

    engine.scenes().SetBuildScenes({
        {"Loading", BuildLoadingScene},
        {"Game", nullptr},
        {"Editor", nullptr},
    });
    return message;
}

bool OpenFirstScene(Engine& engine, const std::string& name) {
    const int index = engine.scenes().BuildIndexOf(name);
    if (index < 0) return false;
    engine.scenes().LoadScene(index);
    return true;
}

void ShutdownGame() { Platform::Store().Close(); }

} // namespace capy::app
