/*
 * Runs the game's built-in benchmark: it drives the scene to a chosen state by the clock, measures
 * there, prints one line of JSON to stdout and asks the loop to quit. InstallBench configures the
 * BenchRunner service, seeds the profile and opens the scene; from then on everything happens in
 * EndFrame, once per frame. There Stage presses play and ends the level at fixed times, after
 * which either frame intervals are collected for Report or MeasureIdle takes the process's CPU
 * share. Bare and home runs skip Stage and start measuring earlier.
 */
#include "app/BenchMode.h"

#include <sys/resource.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <vector>

#include "app/GameSetup.h"
#include "flow/GameManager.h"
#include "flow/LevelController.h"
#include "menus/MainMenu.h"
#include "menus/UIManager.h"
#include "platform/Platform.h"
#include "profile/UserConfig.h"
#include "ui/UIMenu.h"
#include "util/GameConfig.h"

namespace capy::app {

namespace {

// Seconds of real time the scene gets before timing starts: the home screen comes up, the play
// button is pressed, the fade shows the board, the hard level's notice comes up (0.5 s after
// the HUD) and is put away, the popup tweens in.
constexpr double PRESS_PLAY_AT = 0.5;
// Stage looks for the hard level's notice only once, at this moment, so it has to be late enough
// for the notice to be up.
constexpr double END_LEVEL_AT = 3.0;
// Leaves 1.5 s after END_LEVEL_AT for the popup's tween, which would otherwise be part of the
// samples.
constexpr double TIMING_FROM = 4.5;
constexpr double BARE_TIMING_FROM = 0.5;

// User plus system time since the process started, so only the difference between two calls is
// useful.
double CpuSeconds() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage); // every thread, the driver's drawing threads among them
    const auto seconds = [](const timeval& t) { return static_cast<double>(t.tv_sec) + t.tv_usec / 1e6; };
    return seconds(usage.ru_utime) + seconds(usage.ru_stime);
}

// The high-water mark of the whole run, loading included; it does not fall when memory is
// released.
double PeakRssMb() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return static_cast<double>(usage.ru_maxrss) / 1024.0; // kilobytes on Linux
}

// Created after the renderer's service, so its end-of-frame step follows the present.
class BenchRunner : public EngineService {
public:
    void Configure(BenchOptions options, std::function<void()> quit) {
        options_ = std::move(options);
        quit_ = std::move(quit);
        // Reserved up front so that storing a sample does not reallocate in the middle of the
        // timed frames.
        times_.reserve(static_cast<std::size_t>(options_.frames));
    }

    void EndFrame() override {
        const Clock::time_point now = Clock::now();
        const double since = Seconds(now - begin_);
        if (!options_.bare && !options_.home) Stage(since);
        const double from = options_.bare || options_.home ? BARE_TIMING_FROM : TIMING_FROM;
        if (options_.idleSeconds > 0) {
            MeasureIdle(since - from);
            return;
        }
        // A sample is the time from one EndFrame to the next, so it covers the whole loop and not
        // just drawing. last_ is also updated during the warm-up; otherwise the first sample would
        // span all of it.
        if (since >= from) times_.push_back(Seconds(now - last_) * 1000);
        last_ = now;
        // done_ keeps the report and the quit request to one each, even if more frames run before
        // the loop ends.
        if (static_cast<int>(times_.size()) >= options_.frames && !done_) {
            done_ = true;
            Report();
            if (quit_) quit_();
        }
    }

private:
    using Clock = std::chrono::steady_clock;
    static double Seconds(Clock::duration d) { return std::chrono::duration<double>(d).count(); }

    // Takes at most one step per call and each step once. If a slow start makes the first call
    // come at 3.2 s, that call still only presses play, and the level is ended on a later frame.
    void Stage(double since) {
        if (stage_ == 0 && since >= PRESS_PLAY_AT) {
            ++stage_;
            UIManager* ui = UIManager::InstanceIfAlive();
            if (auto* home = ui ? dynamic_cast<MainMenu*>(ui->mainMenu.get()) : nullptr) home->PressedPlayBtn();
        } else if (stage_ == 1 && since >= END_LEVEL_AT) {
            ++stage_;
            UIManager* ui = UIManager::InstanceIfAlive();
            if (ui && ui->noticeHardMenu && ui->noticeHardMenu->gameObject().activeInHierarchy())
                ui->noticeHardMenu->Hide();
            GameManager* game = GameManager::InstanceIfAlive();
            // Goes to stderr so stdout carries nothing but the JSON result; the run carries on.
            if (!game || game->loadedLevel != options_.level)
                std::fprintf(stderr, "capy: the benchmark's level %d did not load\n", options_.level);
            if (game && options_.popup != "none") game->EndGame(options_.popup == "win", 0);
        }
    }

    // `into` seconds past the start of timing.
    void MeasureIdle(double into) {
        if (into < 0 || done_) return;
        // The first call inside the window only takes the baselines, so its own frame is not
        // counted.
        if (!idleStarted_) {
            idleStarted_ = true;
            idleFrom_ = Clock::now();
            cpuFrom_ = CpuSeconds();
            frames_ = 0;
            return;
        }
        ++frames_;
        if (into < options_.idleSeconds) return;
        done_ = true;
        // The share is divided by the time actually elapsed, since the window closes on the first
        // frame past its end. For example, 0.5 s of CPU over 10 s gives 5.0, and several busy
        // threads can push it above 100.
        const double wall = Seconds(Clock::now() - idleFrom_);
        std::printf("{\"cpu_percent\": %.1f, \"frames\": %d, \"seconds\": %.2f, \"peak_rss_mb\": %.1f}\n",
                    100 * (CpuSeconds() - cpuFrom_) / wall, frames_, wall, PeakRssMb());
        std::fflush(stdout);
        if (quit_) quit_();
    }

    void Report() const {
        std::vector<double> sorted = times_;
        std::sort(sorted.begin(), sorted.end());
        // Picks an existing sample without interpolating, rounding the index down: with 100
        // samples the median is index 49 (from 49.5) and the p99 index 98 (from 98.01).
        const auto at = [&](double q) {
            return sorted[static_cast<std::size_t>(q * static_cast<double>(sorted.size() - 1))];
        };
        std::printf("{\"median_ms\": %.3f, \"p99_ms\": %.3f, \"peak_rss_mb\": %.1f}\n", at(0.5), at(0.99), PeakRssMb());
        std::fflush(stdout);
    }

    BenchOptions options_;
    std::function<void()> quit_;
    std::vector<double> times_;
    // The schedule's zero is the creation of the service, so opening the scene in InstallBench
    // already uses up some of the time before PRESS_PLAY_AT.
    Clock::time_point begin_ = Clock::now(), last_ = begin_;
    int stage_ = 0;
    bool done_ = false;
    bool idleStarted_ = false;
    Clock::time_point idleFrom_;
    double cpuFrom_ = 0;
    int frames_ = 0;
};

} // namespace

// The match is exact and case-sensitive. Stage tells apart only "none" and "win", so any other
// name reaching it would show the lose screen.
bool IsBenchPopup(const std::string& name) { return name == "none" || name == "win" || name == "lose"; }

void InstallBench(Engine& engine, const BenchOptions& options, std::function<void()> quit) {
    engine.Service<BenchRunner>().Configure(options, std::move(quit));
    // A bare run needs neither profile nor scene, so nothing is written to the store.
    if (options.bare) return;
    KeyValueStore& store = Platform::Store();
    // Marks the introductions as seen so that none appears over the timed board. The keys have to
    // be spelled just as LevelController builds them, prefix plus enum name.
    for (eBooster b : {eBooster::Freeze, eBooster::Shuffle, eBooster::Rocket})
        store.SetInt(std::string(LevelController::INTRODUCE_KEY) + EnumName(b), 1);
    for (eTypeElement e :
         {eTypeElement::KeyAndLock, eTypeElement::LockedCell, eTypeElement::Stone, eTypeElement::LockDirection})
        store.SetInt(std::string(LevelController::INTRODUCE_KEY) + EnumName(e), 1);
    UserConfig& profile = UserConfig::Instance();
    profile.Init();
    profile.SetBestLevel(options.level);
    // Has to be set before play is pressed, because Stage later compares the loaded level with
    // options.level.
    profile.SetCurLevel(options.level);
    OpenFirstScene(engine, "Game");
}

} // namespace capy::app
