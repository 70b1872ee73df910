// capy-sim: the game, headless, driven by a script (see the README).
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <string>
#include <vector>

#include "app/GameSetup.h"
#include "app/SimDriver.h"
#include "app/SimScript.h"
#include "app/SimState.h"
#include "app/SimTargets.h"
#include "board/BoardState.h"
#include "editor/EditorState.h"
#include "engine/DebugLog.h"
#include "engine/Camera.h"
#include "engine/ComponentRegistry.h"
#include "engine/Inspector.h"
#include "engine/ResourcePaths.h"
#include "engine/UIAutomation.h"
#include "engine/backend/headless/HeadlessPlatform.h"
#include "engine/backend/headless/PlayedSounds.h"
#include "menus/MenuState.h"
#include "menus/UiState.h"
#include "platform/Platform.h"
#include "profile/UserConfig.h"
#include "ui/UIMenu.h"

using namespace capy;

namespace {

struct SimOptions {
    app::GameOptions game;
    int width = 1080, height = 1920;
    std::optional<Rect> safeArea;
    std::vector<std::filesystem::path> resourceDirs;  // earlier folders win
    std::string script;
    std::string scene = "Loading";
};

bool ParseRect(const std::string& s, Rect& r) {
    float v[4];
    std::size_t start = 0;
    for (int i = 0; i < 4; ++i) {
        const std::size_t comma = s.find(',', start);
        if ((i < 3) == (comma == std::string::npos)) return false;
        auto n = sim::ParseNumber(s.substr(start, comma == std::string::npos ? std::string::npos : comma - start));
        if (!n) return false;
        v[i] = static_cast<float>(*n);
        start = comma + 1;
    }
    r = {v[0], v[1], v[2], v[3]};
    return r.width > 0 && r.height > 0;
}

int Usage(const std::string& why) {
    std::fprintf(stderr,
                 "capy-sim: %s\nusage: capy-sim [--store FILE] [--screen WxH] [--safe-area X,Y,W,H] [--seed N] "
                 "[--resources DIR]... [--scene loading|game|editor] [SCRIPT]\n",
                 why.c_str());
    return 2;
}

} // namespace

int main(int argc, char** argv) {
    SimOptions o;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        auto value = [&](std::string& out) {
            if (i + 1 >= argc) return false;
            out = argv[++i];
            return true;
        };
        std::string v;
        if (arg == "--store") {
            if (!value(o.game.storePath)) return Usage("--store needs a file");
        } else if (arg == "--screen") {
            if (!value(v) || !sim::ParseSize(v, o.width, o.height, 16)) return Usage("--screen needs WxH");
        } else if (arg == "--safe-area") {
            Rect r;
            if (!value(v) || !ParseRect(v, r)) return Usage("--safe-area needs X,Y,W,H");
            o.safeArea = r;
        } else if (arg == "--seed") {
            auto n = value(v) ? sim::ParseInt(v) : std::nullopt;
            if (!n || *n < 0 || *n > 0xffffffffLL) return Usage("--seed needs a whole number");
            o.game.seed = static_cast<std::uint32_t>(*n);
        } else if (arg == "--resources") {
            if (!value(v)) return Usage("--resources needs a folder");
            if (!std::filesystem::is_directory(v)) return Usage("no folder " + v);
            o.resourceDirs.emplace_back(v);
        } else if (arg == "--scene") {
            if (!value(v)) return Usage("--scene needs a name");
            if (v == "loading") o.scene = "Loading";
            else if (v == "game") o.scene = "Game";
            else if (v == "editor") o.scene = "Editor";
            else return Usage("unknown scene " + v);
        } else if (!arg.empty() && arg[0] == '-' && arg != "-") {
            return Usage("unknown option " + arg);
        } else if (o.script.empty()) {
            o.script = arg;
        } else {
            return Usage("only one script");
        }
    }
    if (o.game.storePath.empty()) o.game.storePath = app::DefaultStorePath();

    // Several folders overlay one another (a sample board over the shipped store); the
    // generated sounds stay last.
    if (!o.resourceDirs.empty()) {
        o.resourceDirs.emplace_back(CAPY_GENERATED_DIR);
        ResourcePaths::SetRoots(o.resourceDirs);
    }

    Engine engine;
    std::unique_ptr<backend::HeadlessPlatform> platform =
        backend::CreateHeadlessPlatform(engine, o.width, o.height, o.safeArea.value_or(Rect{}));
    app::InstallGame(engine, o.game);

    engine.events().SetRecording(true);
    DebugLog::SetRecording(true);
    sim::SimDriver driver(engine, std::cout);
    driver.hooks().start = [&] { return app::OpenFirstScene(engine, o.scene); };
    driver.AddStateSection("profile", [] { return UserConfig::Instance().ToJson(); });
    driver.AddStateSection("game", [] { return sim::GameState(); });
    driver.AddStateSection("board", [&engine] { return BoardState(engine); });
    driver.AddStateSection("controller", [] { return sim::ControllerState(); });
    driver.AddStateSection("hud", [] { return HudState(); });
    driver.AddStateSection("screens", [] {
        // The home screen's badges are not reflected fields; the menus add their own texts.
        nlohmann::json screens = ScreensState();
        if (screens.is_object())
            for (UIMenu* screen : Engine::Current().FindObjectsOfType<UIMenu>(true)) {
                const std::string name = ComponentRegistry::NameOf(*screen);
                if (!screens.contains(name) || screens[name]["active"] != screen->gameObject().activeInHierarchy()) continue;
                const nlohmann::json extra = MenuScreenTexts(*screen);
                for (auto& [key, text] : extra.items()) screens[name]["texts"][key] = text;
            }
        return screens;
    });
    driver.AddStateSection("tutorial", [] { return TutorialState(); });
    driver.AddStateSection("fade", [] { return FadeState(); });
    driver.AddStateSection("wallet", [] { return WalletState(); });
    driver.AddStateSection("camera", [] { return sim::CameraState(); });
    driver.hooks().worldToScreen = [](Vec2 world) -> std::optional<Vec2> {
        const Camera* camera = Camera::main();
        if (!camera) return std::nullopt;
        return camera->WorldToScreenPoint(world).xy();
    };
    driver.hooks().capybara = [](int index) { return sim::CapybaraGripOf(index); };
    driver.hooks().clickPoint = [&engine](const std::string& target) { return ClickPointOf(engine, target); };
    driver.hooks().typeText = [&engine](const std::string& target, const std::string& text) {
        const std::optional<std::string> path = sim::ResolveFieldTarget(engine, target);
        return SetInputFieldText(engine, path.value_or(target), text);
    };
    driver.hooks().chooseOption = [&engine](const std::string& target, int index) {
        return sim::ChooseOption(engine, target, index);
    };
    driver.AddStateSection("editor", [&engine] { return EditorState(engine); });
    driver.hooks().screenshot = [&platform](const std::string& file) -> std::string {
        backend::BackendStatus s = platform->Screenshot(file);
        return s ? std::string{} : s.error;
    };
    driver.hooks().inspect = [&engine](const std::string& path) -> std::optional<nlohmann::json> {
        GameObject* go = engine.FindByPath(path);
        if (!go) return std::nullopt;
        return Inspect(*go);
    };
    driver.hooks().setNetwork = [](bool on) {
        if (auto* local = dynamic_cast<LocalNetwork*>(&Platform::Network()))
            local->SetReachability(on ? eNetworkReachability::ViaLocalArea : eNetworkReachability::NotReachable);
    };
    // What happened since the previous `state`: sounds, analytics reports, haptic pulses, events.
    driver.AddStateSection("log", [&engine] {
        nlohmann::json log{{"sounds", nlohmann::json::array()}, {"analytics", nlohmann::json::array()},
                           {"haptics", nlohmann::json::array()}, {"events", nlohmann::json::array()},
                           {"developer", DebugLog::DrainRecorded()}};
        for (std::string& name : DrainPlayedSounds(engine)) log["sounds"].push_back(std::move(name));
        if (auto* a = dynamic_cast<LocalAnalytics*>(&Platform::Analytics()))
            for (auto& r : a->DrainLog()) log["analytics"].push_back(r);
        if (auto* h = dynamic_cast<LocalHaptics*>(&Platform::Haptics()))
            for (auto& r : h->DrainLog()) log["haptics"].push_back(r);
        for (auto& e : engine.events().DrainLog()) {
            nlohmann::json payload;
            if (auto* i = std::get_if<int>(&e.payload)) payload = *i;
            else if (auto* b = std::get_if<bool>(&e.payload)) payload = *b;
            log["events"].push_back({{"name", e.name}, {"payload", payload}});
        }
        return log;
    });

    std::ifstream file;
    std::istream* in = &std::cin;
    if (!o.script.empty() && o.script != "-") {
        file.open(o.script);
        if (!file) return Usage("cannot read " + o.script);
        in = &file;
    }
    int status = 0;
    std::string line;
    for (int n = 1; std::getline(*in, line); ++n) {
        if (!driver.RunLine(line, n)) {
            status = 2;
            break;
        }
    }
    app::ShutdownGame();
    platform.reset();
    return status;
}
