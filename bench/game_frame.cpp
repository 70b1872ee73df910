// The real play screen drawn by the software renderer at 1080 × 1920, as a screenshot draws it:
// the game scene from its templates, the shipped level 40 (13 × 14, 26 capybaras) behind the
// in-game HUD, with the lose or win screen over it (argument 0 none, 1 lose, 2 win). Reports
// milliseconds per frame; BM_Screenshot adds the PNG encoding.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>
#include <string>

#include "app/GameSetup.h"
#include "board/Grid.h"
#include "engine/Engine.h"
#include "engine/backend/headless/HeadlessPlatform.h"
#include "flow/GameManager.h"
#include "flow/LevelController.h"
#include "menus/MainMenu.h"
#include "menus/UIManager.h"
#include "platform/Platform.h"
#include "profile/UserConfig.h"
#include "ui/UIMenu.h"
#include "util/GameConfig.h"

using namespace capy;

namespace {

constexpr int LEVEL = 40;

/// The game as capy-sim plays it: home screen, play, the board, then the ending's screen.
class GameFrame {
public:
    explicit GameFrame(int popup) {
        platform_ = backend::CreateHeadlessPlatform(engine, 1080, 1920);
        app::GameOptions options;
        options.memoryStore = true;
        options.firstScene = "Game";
        app::InstallGame(engine, options);
        KeyValueStore& store = Platform::Store();
        for (const char* name : {"Freeze", "Shuffle", "Rocket", "KeyAndLock", "LockedCell", "Stone", "LockDirection"})
            store.SetInt(std::string(LevelController::INTRODUCE_KEY) + name, 1);
        store.SetInt("bestLevel", LEVEL);
        UserConfig::ResetForTests();
        app::OpenFirstScene(engine, "Game");
        Advance(1);
        UIManager* ui = UIManager::InstanceIfAlive();
        auto* home = ui ? dynamic_cast<MainMenu*>(ui->mainMenu.get()) : nullptr;
        if (!home) {
            error_ = "the game scene has no home screen";
            return;
        }
        home->PressedPlayBtn();
        Advance(2.5);
        if (ui->noticeHardMenu && ui->noticeHardMenu->gameObject().activeInHierarchy()) ui->noticeHardMenu->Hide();
        GameManager* game = GameManager::Instance();
        if (game->loadedLevel != LEVEL) {
            error_ = "level " + std::to_string(LEVEL) + " did not load";
            return;
        }
        if (popup != 0) game->EndGame(popup == 2, 0);
        Advance(1.5);
        platform_->DrawFrame(); // sprites and labels rasterised once, as in a running game
    }
    ~GameFrame() {
        platform_.reset();
        app::ShutdownGame();
        UserConfig::ResetForTests();
        Platform::ResetToLocal();
    }

    const std::string& error() const { return error_; }
    std::size_t capybaras() const { return LevelController::Instance()->grid->characters.size(); }
    std::size_t commands() { return platform_->BuildFrame().commands().size(); }
    backend::SoftwareRenderer& Draw() { return platform_->DrawFrame(); }
    backend::BackendStatus Screenshot(const std::string& path) { return platform_->Screenshot(path); }

    Engine engine;

private:
    void Advance(double seconds) {
        for (int i = 0; i < static_cast<int>(seconds * 60); ++i) engine.Frame();
    }
    std::unique_ptr<backend::HeadlessPlatform> platform_;
    std::string error_;
};

void BM_DrawGameFrame(benchmark::State& state) {
    GameFrame frame(static_cast<int>(state.range(0)));
    if (!frame.error().empty()) {
        state.SkipWithError(frame.error().c_str());
        return;
    }
    for (auto _ : state) benchmark::DoNotOptimize(frame.Draw().PixelAt(540, 960));
    state.counters["capybaras"] = static_cast<double>(frame.capybaras());
    state.counters["commands"] = static_cast<double>(frame.commands());
}
BENCHMARK(BM_DrawGameFrame)->Arg(0)->Arg(1)->Arg(2)->Unit(benchmark::kMillisecond);

// The same with the frame's own work first: updates, animations, tweens, layout.
void BM_UpdateAndDrawGameFrame(benchmark::State& state) {
    GameFrame frame(1);
    if (!frame.error().empty()) {
        state.SkipWithError(frame.error().c_str());
        return;
    }
    for (auto _ : state) {
        frame.engine.Frame();
        benchmark::DoNotOptimize(frame.Draw().PixelAt(540, 960));
    }
}
BENCHMARK(BM_UpdateAndDrawGameFrame)->Unit(benchmark::kMillisecond);

// Screenshots of the lose screen over level 40, drawing and PNG encoding, each after a frame of
// play when `play`.
void Screenshots(benchmark::State& state, bool play) {
    GameFrame frame(1);
    if (!frame.error().empty()) {
        state.SkipWithError(frame.error().c_str());
        return;
    }
    const std::string path = (std::filesystem::temp_directory_path() / "capy-bench-screenshot.png").string();
    for (auto _ : state) {
        if (play) frame.engine.Frame();
        if (backend::BackendStatus s = frame.Screenshot(path); !s) state.SkipWithError(s.error.c_str());
    }
    std::filesystem::remove(path);
}

// A capy-sim screenshot of an unchanged frame.
void BM_Screenshot(benchmark::State& state) { Screenshots(state, false); }
BENCHMARK(BM_Screenshot)->Unit(benchmark::kMillisecond);

// The same after a frame of play each time (the capybaras breathe), as a script's screenshots
// are: only the unchanged backdrop comes from the kept picture.
void BM_ScreenshotAfterAFrame(benchmark::State& state) { Screenshots(state, true); }
BENCHMARK(BM_ScreenshotAfterAFrame)->Unit(benchmark::kMillisecond);

} // namespace
