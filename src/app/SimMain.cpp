// capy-sim: the game, headless, driven by a script (see the README).
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <string>
#include <utility>
#include <vector>

#include "app/GuardedMain.h"
#include "app/CommandLine.h"
#include "app/GameSetup.h"
#include "app/SimDriver.h"
#include "app/SimScript.h"
#include "app/SimState.h"
#include "app/SimTargets.h"
#include "board/BoardState.h"
#include "editor/EditorState.h"
#include "engine/Camera.h"
#include "engine/ComponentRegistry.h"
#include "engine/DebugLog.h"
#include "engine/Inspector.h"
#include "engine/ResourcePaths.h"
#include "engine/UIAutomation.h"
#include "engine/backend/headless/HeadlessPlatform.h"
#include "engine/backend/headless/PlayedSounds.h"
#include "flow/LevelController.h"
#include "menus/MenuState.h"
#include "menus/UiState.h"
#include "platform/Platform.h"
#include "profile/UserConfig.h"
#include "ui/UIMenu.h"

using namespace capy;

namespace {

// Settings from the command line; the initial values stand for options that are not given.
struct SimOptions {
    app::GameOptions game;
    int width = 1080, height = 1920;
    // When unset, Main passes a zero Rect to the platform.
    std::optional<Rect> safeArea;
    std::vector<std::filesystem::path> resourceDirs; // earlier folders win
    // Empty or "-" reads the script from standard input.
    std::string script;
    // Holds the scene's own name, not the word typed: "game" on the command line is stored as
    // "Game".
    std::string scene = "Loading";
};

// The handlers store through a reference to `o`, so it must outlive the returned CommandLine; Main
// declares it first for that reason. A handler answers with an error text, or an empty string when
// it took the value.
app::CommandLine SimCommandLine(SimOptions& o) {
    return {"capy-sim",
            {app::StoreOption(o.game.storePath),
             app::SizeOption("--screen", o.width, o.height, 16),
             {"--safe-area", "X,Y,W,H",
              [&o](const std::string& v) {
                  Rect r;
                  // Parsed into a local, so a refused value leaves the options as they were.
                  if (!sim::ParseRect(v, r)) return "--safe-area needs X,Y,W,H with a positive width and height: " + v;
                  o.safeArea = r;
                  return std::string{};
              }},
             {"--seed", "N",
              [&o](const std::string& v) {
                  auto n = sim::ParseInt(v);
                  // ParseInt yields 64 bits, so 4294967296 is seen as too large and refused here;
                  // the cast below would otherwise wrap it to 0.
                  if (!n || *n < 0 || *n > 0xffffffffLL)
                      return "--seed needs a whole number from 0 to 4294967295: " + v;
                  o.game.seed = static_cast<std::uint32_t>(*n);
                  return std::string{};
              }},
             {"--resources", "DIR",
              [&o](const std::string& v) {
                  if (!std::filesystem::is_directory(v)) return "no folder " + v;
                  // Appended in the order given, so with A and then B a file found in both comes
                  // from A.
                  o.resourceDirs.emplace_back(v);
                  return std::string{};
              },
              true},
             {"--scene", "loading|game|editor",
              [&o](const std::string& v) {
                  if (v == "loading") o.scene = "Loading";
                  else if (v == "game") o.scene = "Game";
                  else if (v == "editor") o.scene = "Editor";
                  else return "unknown scene " + v;
                  return std::string{};
              }}},
            app::Operand{"SCRIPT", [&o](const std::string& v) {
                             o.script = v;
                             return std::string{};
                         }}};
}

// Writes to stderr, which leaves stdout to the driver's JSON lines. The status 2 is the same one a
// refused script line gives.
int Usage(const app::CommandLine& commandLine, const std::string& why) {
    std::fprintf(stderr, "capy-sim: %s\n%s\n", why.c_str(), commandLine.Usage().c_str());
    return 2;
}

} // namespace

namespace {

// Sets up in a fixed order: options, resource roots, engine, platform, game, hooks and sections,
// then the script loop. The hooks capture local variables by reference, so the driver must not be
// used once those are gone.
int Main(int argc, char** argv) {
    app::ReturnLargeBlocksToTheSystem();
    SimOptions o;
    const app::CommandLine commandLine = SimCommandLine(o);
    if (std::string err = commandLine.Parse(argc, argv); !err.empty()) return Usage(commandLine, err);
    // Filled in after parsing, so a path given on the command line takes precedence.
    if (o.game.storePath.empty()) o.game.storePath = app::DefaultStorePath();

    // Several folders overlay one another (a sample board over the shipped store); the
    // generated sounds stay last.
    if (!o.resourceDirs.empty()) {
        // Given A and B, the roots become A, B and the last default root. The other default roots
        // drop out unless they are named too.
        o.resourceDirs.push_back(ResourcePaths::DefaultRoots().back());
        ResourcePaths::SetRoots(o.resourceDirs);
    }

    // Declared before the platform and the driver, so it is destroyed after both; they hold
    // references to it or were created from it.
    Engine engine;
    std::unique_ptr<backend::HeadlessPlatform> platform =
        backend::CreateHeadlessPlatform(engine, o.width, o.height, o.safeArea.value_or(Rect{}));
    app::InstallGame(engine, o.game);

    // Both recorders are switched on before the first script line, since the "log" section below
    // reports what they gathered.
    engine.events().SetRecording(true);
    DebugLog::SetRecording(true);
    sim::SimDriver driver(engine, std::cout);
    // Nothing is opened here; the scene opens when the hook is called, with the name chosen on the
    // command line.
    driver.hooks().start = [&] { return app::OpenFirstScene(engine, o.scene); };
    driver.AddStateSection("profile", [] { return UserConfig::Instance().ToJson(); });
    driver.AddStateSection("game", [] { return sim::GameState(); });
    driver.AddStateSection("board", [&engine] { return sim::WithStateAngles(BoardState(engine)); });
    driver.AddStateSection("controller", [] { return sim::ControllerState(); });
    driver.AddStateSection("hud", [] { return HudState(); });
    driver.AddStateSection("screens", [] {
        // The home screen's badges are not reflected fields; the menus add their own texts.
        nlohmann::json screens = ScreensState();
        if (screens.is_object())
            for (UIMenu* screen : Engine::Current().FindObjectsOfType<UIMenu>(true)) {
                const std::string name = ComponentRegistry::NameOf(*screen);
                // `contains` comes first because operator[] would add a missing name to the
                // report. The activity test skips an object whose state differs from the reported
                // one, so when two objects share a component name the texts come from a matching
                // one.
                if (!screens.contains(name) || screens[name]["active"] != screen->gameObject().activeInHierarchy())
                    continue;
                // Kept in a named variable because items() refers to the object it iterates; a
                // temporary would be gone before the loop body ran.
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
        // Without a main camera the point is missing, and the driver's gestures turn that into a
        // refusal.
        if (!camera) return std::nullopt;
        return camera->WorldToScreenPoint(world).xy();
    };
    driver.hooks().capybara = [](int index) { return sim::CapybaraGripOf(index); };
    driver.hooks().takeLastMove = []() -> std::optional<Move> {
        LevelController* level = LevelController::InstanceIfAlive();
        if (!level) return std::nullopt;
        // Hands the move over and clears it in one step, so the same move is never reported twice.
        // SimDriver::Play depends on this to tell a fresh move from a stale one.
        return std::exchange(level->lastMove, std::nullopt);
    };
    driver.hooks().clickPoint = [&engine](const std::string& target) { return ClickPointOf(engine, target); };
    driver.hooks().typeText = [&engine](const std::string& target, const std::string& text) {
        // A target that does not resolve is passed on unchanged and treated as a path.
        const std::optional<std::string> path = sim::ResolveFieldTarget(engine, target);
        return SetInputFieldText(engine, path.value_or(target), text);
    };
    driver.hooks().chooseOption = [&engine](const std::string& target, int index) {
        return sim::ChooseOption(engine, target, index);
    };
    driver.AddStateSection("editor", [&engine] { return EditorState(engine); });
    // Captures the owning pointer itself by reference, so it may be called only until
    // platform.reset() below.
    driver.hooks().screenshot = [&platform](const std::string& file) -> std::string {
        backend::BackendStatus s = platform->Screenshot(file);
        return s ? std::string{} : s.error;
    };
    driver.hooks().resize = [&platform](int width, int height, Rect safeArea) {
        platform->Resize(width, height, safeArea);
    };
    driver.hooks().inspect = [&engine](const std::string& path) -> std::optional<nlohmann::json> {
        GameObject* go = engine.FindByPath(path);
        if (!go) return std::nullopt;
        return Inspect(*go);
    };
    driver.hooks().setNetwork = [](bool on) {
        // The cast gives null for another kind of network, and the command then has no effect. The
        // casts for analytics and haptics below work alike and leave their lists empty.
        if (auto* local = dynamic_cast<LocalNetwork*>(&Platform::Network()))
            local->SetReachability(on ? eNetworkReachability::ViaLocalArea : eNetworkReachability::NotReachable);
    };
    // What happened since the previous `state`: sounds, analytics reports, haptic pulses, events.
    driver.AddStateSection("log", [&engine] {
        // The lists are created up front, so a quiet period shows empty arrays, not missing keys.
        // Building this section drains the recorders: asking for the state twice in a row does not
        // repeat the first answer's entries.
        nlohmann::json log{{"sounds", nlohmann::json::array()},
                           {"analytics", nlohmann::json::array()},
                           {"haptics", nlohmann::json::array()},
                           {"events", nlohmann::json::array()},
                           {"developer", DebugLog::DrainRecorded()}};
        for (std::string& name : DrainPlayedSounds(engine)) log["sounds"].push_back(std::move(name));
        if (auto* a = dynamic_cast<LocalAnalytics*>(&Platform::Analytics()))
            for (auto& r : a->DrainLog()) log["analytics"].push_back(r);
        if (auto* h = dynamic_cast<LocalHaptics*>(&Platform::Haptics()))
            for (auto& r : h->DrainLog()) log["haptics"].push_back(r);
        for (auto& e : engine.events().DrainLog()) {
            // Stays JSON null when the event carries neither an int nor a bool.
            nlohmann::json payload;
            if (auto* i = std::get_if<int>(&e.payload)) payload = *i;
            else if (auto* b = std::get_if<bool>(&e.payload)) payload = *b;
            log["events"].push_back({{"name", e.name}, {"payload", payload}});
        }
        return log;
    });

    std::ifstream file;
    // Standard input unless a script file is named. The file stream is declared outside the branch
    // because this pointer refers to it throughout the loop.
    std::istream* in = &std::cin;
    if (!o.script.empty() && o.script != "-") {
        file.open(o.script);
        if (!file) return Usage(commandLine, "cannot read " + o.script);
        in = &file;
    }
    int status = 0;
    std::string line;
    // Counts from 1 and includes blank and comment lines, so the number in an error matches the
    // line in the script.
    for (int n = 1; std::getline(*in, line); ++n) {
        // The first refused line ends the run; the lines after it are not read by this loop.
        if (!driver.RunLine(line, n)) {
            status = 2;
            break;
        }
    }
    // The game is shut down while the engine and platform still exist. The platform goes next,
    // ahead of the engine it was created with, which is destroyed when this function returns.
    app::ShutdownGame();
    platform.reset();
    return status;
}

} // namespace

// Main's locals, the engine among them, are destroyed before RunGuarded gets control back from the
// lambda.
int main(int argc, char** argv) { return capy::app::RunGuarded("capy-sim", [&] { return Main(argc, argv); }); }
