#pragma once
#include <string>

#include "engine/Object.h"
#include "engine/Routine.h"
#include "util/Singleton.h"

namespace capy {

/// The countdown of one attempt and the Freeze booster that holds it: 300 s that start on the
/// first touch of the board and tick once a second, the level lost at zero; a Freeze spends one
/// booster and stops the ticking for 18 s, after which the countdown resumes from where it stood.
/// The HUD shows it (View) and drives it through its own operations; the level controller starts
/// it. Lives on the board's object in the game scene.
class LevelTimer : public Singleton<LevelTimer> {
public:
    /// Seconds of one attempt.
    static constexpr int TIME_LEVEL = 300;
    /// Seconds one Freeze holds the countdown.
    static constexpr float TIME_FREEZE = 18;

    /// What shows the timer. The HUD implements it and sets itself as the view while it lives.
    class View {
    public:
        virtual ~View() = default;
        /// `time` or a flag changed.
        virtual void ShowTimer(const LevelTimer& timer) = 0;
        /// A countdown (re)started; `isFirst` when it is the start of the attempt's ticking.
        virtual void OnCountDown(bool isFirst) = 0;
        /// A Freeze ran out.
        virtual void OnFreezeEnd() = 0;
        /// A Freeze's seconds start running (at once, or at the first touch when it was used
        /// before one).
        virtual void OnFreezeRun() = 0;
    };

    /// Seconds left in this attempt.
    int time = TIME_LEVEL;
    /// Countdown seconds elapsed (nothing reads it).
    int timeCount = 0;
    /// A countdown is meant to run.
    bool isCountDown = false;
    /// Freeze is running; the first touch then leaves the countdown alone.
    bool isFreeze = false;
    /// A Freeze used before the first touch: its seconds wait for that touch, so none is spent
    /// on a clock that was not running.
    bool isFreezeWaiting = false;
    /// The clock of this attempt has been set going (its first touch came, or a countdown ran).
    bool isStarted = false;
    /// This attempt is played without the countdown (the profile's relaxed switch at its start,
    /// or switched on during it).
    bool isRelaxed = false;

    /// The timer belongs to the game scene.
    LevelTimer() { canDestroyOnLoad = true; }
    std::string TypeName() const override { return "LevelTimer"; }
    void Reflect(Reflector& r) override;

    /// Shows the timer through `view`, which lives as long as the scene object `owner`.
    void SetView(Object* owner, View* view);

    /// A new attempt: 300 s, no countdown or Freeze running, relaxed as the profile says.
    void ResetAttempt();
    /// The rest of this attempt runs without the countdown: what was running stops.
    void Relax();
    /// (Re)starts the countdown from `time`.
    void CountDown(bool isFirst);
    /// The first touch of an attempt: the countdown starts unless a Freeze holds it (a Freeze
    /// waiting for this touch starts its seconds now); a relaxed attempt starts nothing.
    void StartOnFirstTouch();
    /// Ends the running countdown, if any, and clears `isCountDown`.
    void StopCountDown();
    /// Ends the countdown and a running Freeze: the attempt is off the screen.
    void Stop();
    /// Adds `timeAdd` seconds, gives control back and emits "AddMoreTime", so that the next
    /// touch restarts the countdown.
    void AddMoreTime(int timeAdd);
    /// Spends one Freeze from the profile and holds the countdown for TIME_FREEZE seconds; a
    /// Freeze while one runs starts the seconds again from full. Before the first touch the
    /// seconds wait for it.
    void UseFreeze();

private:
    Routine CountDownRoutine();
    /// At zero: the screens over the board close and the level is lost.
    void TimeUp();
    /// A Freeze's seconds start.
    void RunFreeze();
    /// The end of a Freeze: "StartPlayGame" and the countdown resumes.
    void EndFreeze();
    void Changed();

    RoutineHandle countDownRoutine_;
    Handle<Object> viewOwner_;
    View* view_ = nullptr;
};

} // namespace capy
