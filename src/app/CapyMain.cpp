// capy: the game in a window (see the README).
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <string>
#include <vector>

#include "app/GuardedMain.h"
#include "app/BenchMode.h"
#include "app/CommandLine.h"
#include "app/GameSetup.h"
#include "app/SimScript.h"
#include "engine/Engine.h"
#include "engine/backend/sdl/SdlPlatform.h"
#include "flow/LoadingManager.h"
#include "platform/Platform.h"

using namespace capy;

namespace {

struct CapyOptions {
    app::GameOptions game;
    int width = 540, height = 960;
    bool editor = false;
    bool reportFps = false;
    bool reportStart = false;
    app::BenchOptions bench;
};

// A whole number from `low` to `high` for `flag`.
app::Option CountOption(const std::string& flag, const std::string& value, int& out, int low, int high) {
    return {flag, value, [flag, &out, low, high](const std::string& v) {
                const std::optional<long long> n = sim::ParseInt(v);
                if (!n || *n < low || *n > high)
                    return flag + " needs a whole number from " + std::to_string(low) + " to " + std::to_string(high) +
                           ": " + v;
                out = static_cast<int>(*n);
                return std::string{};
            }};
}

app::CommandLine CapyCommandLine(CapyOptions& o) {
    auto set = [](bool& flag) {
        return [&flag](const std::string&) {
            flag = true;
            return std::string{};
        };
    };
    return {"capy",
            {app::StoreOption(o.game.storePath),
             app::SizeOption("--window", o.width, o.height, 64),
             {"--resources", "DIR",
              [&o](const std::string& v) {
                  o.game.resourcesDir = v;
                  return std::string{};
              }},
             {"--editor", "", set(o.editor)},
             {"--report-fps", "", set(o.reportFps)},
             {"--report-start", "", set(o.reportStart)},
             CountOption("--bench-frames", "N", o.bench.frames, 1, 1000000),
             CountOption("--level", "L", o.bench.level, 1, 100000),
             {"--popup", "none|win|lose",
              [&o](const std::string& v) {
                  if (!app::IsBenchPopup(v)) return "--popup needs none, win or lose: " + v;
                  o.bench.popup = v;
                  return std::string{};
              }},
             {"--bare", "", set(o.bench.bare)},
             CountOption("--bench-idle", "SECONDS", o.bench.idleSeconds, 1, 3600),
             {"--home", "", set(o.bench.home)}},
            std::nullopt};
}

// --report-fps: every 5 s of real time, one line on stdout with the frame rate, the time between
// frame starts and the work of a frame (from its start to the end of its drawing). Created after
// the renderer's service, so its end-of-frame step follows the drawing.
class FrameTimer : public EngineService {
public:
    void BeginFrame() override {
        const Clock::time_point now = Clock::now();
        if (started_) intervals_.push_back(Ms(now - begin_));
        begin_ = now;
        if (!started_) windowStart_ = firstFrame_ = now;
        started_ = true;
    }
    void EndFrame() override {
        if (!started_) return;
        const Clock::time_point now = Clock::now();
        work_.push_back(Ms(now - begin_));
        if (now - windowStart_ >= std::chrono::seconds(5) && !intervals_.empty()) {
            Report(Ms(now - windowStart_));
            windowStart_ = now;
        }
    }

private:
    using Clock = std::chrono::steady_clock;
    static double Ms(Clock::duration d) { return std::chrono::duration<double, std::milli>(d).count(); }
    static double Quantile(std::vector<double> v, double q) {
        std::sort(v.begin(), v.end());
        return v[static_cast<std::size_t>(q * static_cast<double>(v.size() - 1))];
    }
    static double Mean(const std::vector<double>& v) {
        double sum = 0;
        for (double x : v) sum += x;
        return sum / static_cast<double>(v.size());
    }
    void Report(double spanMs) {
        long late = 0, hitches = 0; // frames over 1.5 and over 2 frames at 60 per second
        for (double x : intervals_) {
            late += x > 25.0;
            hitches += x > 33.0;
        }
        std::printf("capy: at %.0f s, %.1f fps over %zu frames; interval mean %.2f ms, p99 %.2f ms, worst %.2f ms, "
                    "%ld over 25 ms, %ld over 33 ms; work mean %.2f ms, p99 %.2f ms, worst %.2f ms\n",
                    Ms(Clock::now() - firstFrame_) / 1000.0, 1000.0 * static_cast<double>(work_.size()) / spanMs,
                    work_.size(), Mean(intervals_), Quantile(intervals_, 0.99), Quantile(intervals_, 1.0), late,
                    hitches, Mean(work_), Quantile(work_, 0.99), Quantile(work_, 1.0));
        std::fflush(stdout);
        intervals_.clear();
        work_.clear();
    }

    bool started_ = false;
    Clock::time_point begin_, windowStart_, firstFrame_;
    std::vector<double> intervals_, work_;
};

// --report-start: the time from main to the end of the game scene's first frame, less the
// loader's waits, and where it went: start-up before the first frame, the loading scene's first
// frame, its slowest later one (the one that builds the game scene) and the game scene's first
// frame (its objects waking and everything drawn for the first time). One JSON line, then the
// game quits.
class StartProbe : public EngineService {
public:
    using Clock = std::chrono::steady_clock;
    StartProbe() : begin_(Clock::now()) {}
    void Configure(Clock::time_point processStart, double waitsSeconds, std::function<void()> quit) {
        processStart_ = processStart;
        waits_ = waitsSeconds;
        quit_ = std::move(quit);
    }
    void BeginFrame() override { frameStart_ = Clock::now(); }
    void EndFrame() override {
        if (done_) return;
        const Clock::time_point now = Clock::now();
        const double ms = Ms(now - frameStart_);
        const Scene* active = Engine::Current().scenes().activeScene();
        if (!active || active->name() != "Game") {
            if (frames_++ == 0) firstFrameMs_ = ms;
            else slowestMs_ = std::max(slowestMs_, ms);
            return;
        }
        done_ = true;
        const double total = Ms(now - processStart_);
        std::printf("{\"first_game_frame_ms\": %.1f, \"beyond_waits_ms\": %.1f, \"before_first_frame_ms\": %.1f, "
                    "\"loading_first_frame_ms\": %.1f, \"slowest_loading_frame_ms\": %.1f, "
                    "\"game_first_frame_ms\": %.1f}\n",
                    total, total - waits_ * 1000, Ms(begin_ - processStart_), firstFrameMs_, slowestMs_, ms);
        std::fflush(stdout);
        if (quit_) quit_();
    }

private:
    static double Ms(Clock::duration d) { return std::chrono::duration<double, std::milli>(d).count(); }

    Clock::time_point begin_, processStart_, frameStart_;
    double waits_ = 0, firstFrameMs_ = 0, slowestMs_ = 0;
    int frames_ = 0;
    bool done_ = false;
    std::function<void()> quit_;
};

} // namespace

namespace {

int Main(int argc, char** argv) {
    const auto processStart = std::chrono::steady_clock::now();
    app::ReturnLargeBlocksToTheSystem();
    CapyOptions o;
    const app::CommandLine commandLine = CapyCommandLine(o);
    if (std::string err = commandLine.Parse(argc, argv); !err.empty()) {
        std::fprintf(stderr, "capy: %s\n%s\n", err.c_str(), commandLine.Usage().c_str());
        return 2;
    }
    o.game.firstScene = o.editor ? "Editor" : "Loading";
    const bool idle = o.bench.idleSeconds > 0;
    if (idle && o.bench.frames > 0) {
        std::fprintf(stderr, "capy: --bench-idle and --bench-frames measure different things; give one\n%s\n",
                     commandLine.Usage().c_str());
        return 2;
    }
    const bool benchmark = o.bench.frames > 0;
    o.game.memoryStore = benchmark || idle;
    if (!benchmark && !idle &&
        (o.bench.bare || o.bench.home || o.bench.popup != "none" || o.bench.level != app::BenchOptions{}.level)) {
        std::fprintf(stderr, "capy: --level, --popup, --home and --bare go with --bench-frames or --bench-idle\n%s\n",
                     commandLine.Usage().c_str());
        return 2;
    }

    Engine engine;
    app::InstallGame(engine, o.game);
    if (engine.scenes().BuildIndexOf(o.game.firstScene) < 0) {
        std::fprintf(stderr, "capy: this build has no %s scene\n", o.game.firstScene.c_str());
        app::ShutdownGame();
        return 1;
    }

    backend::WindowOptions window;
    window.width = o.width;
    window.height = o.height;
    // The editor is a desktop tool as well: it uses the whole window, whatever its shape.
    window.letterbox = !o.editor;
    // A benchmark draws as fast as it can: no vsync, no pacing.
    window.vsync = window.paced = !benchmark;
    // A bare window presents every frame: the baseline of a window that does.
    window.stillFramesFree = !benchmark && !o.bench.bare;
    // Going to the background is the last moment the player may still be watching: make what
    // was written part of the store file.
    window.onFocusChanged = [](bool focused) {
        if (!focused) Platform::Store().Checkpoint();
    };
    backend::BackendStatus ran = backend::RunWindowLoop(engine, window, [&](std::function<void()> quit) {
        if (o.reportFps) engine.Service<FrameTimer>();
        if (o.reportStart)
            engine.Service<StartProbe>().Configure(processStart, LoadingManager::PAUSE_TIME + LoadingManager::FILL_TIME,
                                                   quit);
        if (benchmark || idle) app::InstallBench(engine, o.bench, std::move(quit));
        else app::OpenFirstScene(engine, o.game.firstScene);
    });
    app::ShutdownGame();
    if (!ran) {
        std::fprintf(stderr, "capy: %s\n", ran.error.c_str());
        return 1;
    }
    return 0;
}

} // namespace

int main(int argc, char** argv) { return capy::app::RunGuarded("capy", [&] { return Main(argc, argv); }); }
