/*
 * Keeps an attempt's clock with a routine that takes one second off `time` per wait, and a Freeze
 * with a delayed call to EndFreeze. The two alternate: UseFreeze stops the routine, and EndFreeze
 * starts a new one from the `time` left. ResetAttempt comes first, then StartOnFirstTouch sets the
 * clock going. Changes reach the view only while its owner lives.
 */
#include "flow/LevelTimer.h"

#include "engine/Engine.h"
#include "engine/Reflect.h"
#include "flow/GameManager.h"
#include "profile/UserConfig.h"

namespace capy {

void LevelTimer::Reflect(Reflector& r) { r.Field("canDestroyOnLoad", canDestroyOnLoad); }

void LevelTimer::SetView(Object* owner, View* view) {
    viewOwner_ = view ? owner : nullptr;
    view_ = view;
}

void LevelTimer::Changed() {
    if (viewOwner_) view_->ShowTimer(*this);
}

void LevelTimer::ResetAttempt() {
    StopCountDown();
    CancelInvoke(&LevelTimer::EndFreeze);
    isFreeze = false;
    isFreezeWaiting = false;
    isStarted = false;
    isRelaxed = UserConfig::Instance().Relaxed();
    time = TIME_LEVEL;
    Changed();
}

void LevelTimer::Relax() {
    // Set before Stop, whose notification then already shows the view a relaxed attempt.
    isRelaxed = true;
    Stop();
}

void LevelTimer::CountDown(bool isFirst) {
    // Two routines side by side would each take off a second. A restart also begins a whole new
    // one-second wait.
    StopRoutine(countDownRoutine_);
    countDownRoutine_ = StartRoutine(CountDownRoutine());
    isCountDown = true;
    isStarted = true;
    // The view may start what waits for a running clock (the Freeze introduction's hand).
    if (viewOwner_) view_->OnCountDown(isFirst);
    Changed();
}

void LevelTimer::StartOnFirstTouch() {
    isStarted = true;
    if (isRelaxed) return;
    if (isFreezeWaiting) {
        RunFreeze();
        return;
    }
    if (!isFreeze) CountDown(true);
}

void LevelTimer::RunFreeze() {
    isFreezeWaiting = false;
    // Dropping the pending end makes a second Freeze at 10 s finish at 28 s, not 18 s.
    CancelInvoke(&LevelTimer::EndFreeze);
    Invoke(&LevelTimer::EndFreeze, TIME_FREEZE);
    if (viewOwner_) view_->OnFreezeRun();
}

void LevelTimer::StopCountDown() {
    StopRoutine(countDownRoutine_);
    countDownRoutine_ = {};
    isCountDown = false;
    Changed();
}

void LevelTimer::Stop() {
    // A pending EndFreeze left in place would start the countdown again after the stop.
    CancelInvoke(&LevelTimer::EndFreeze);
    isFreeze = false;
    isFreezeWaiting = false;
    StopCountDown();
}

Routine LevelTimer::CountDownRoutine() {
    Changed();
    while (time > 0) {
        co_await WaitForSeconds{1};
        --time;
        ++timeCount;
        Changed();
    }
    TimeUp();
}

void LevelTimer::TimeUp() {
    GameManager::Instance()->EndGame(false, 1.0f);
}

void LevelTimer::AddMoreTime(int timeAdd) {
    // Only `time` changes here; a countdown that reached zero has ended its routine and needs a
    // new CountDown.
    time += timeAdd;
    Changed();
    GameManager::Instance()->canControl = true;
    Engine::Current().events().Emit("AddMoreTime");
}

void LevelTimer::UseFreeze() {
    UserConfig& profile = UserConfig::Instance();
    profile.SetAmountFreeze(profile.AmountFreeze() - 1);
    StopRoutine(countDownRoutine_);
    countDownRoutine_ = {};
    isCountDown = false;
    isFreeze = true;
    // Used before the first touch, the clock was not running: the seconds start with it.
    if (isStarted) RunFreeze();
    else {
        CancelInvoke(&LevelTimer::EndFreeze);
        isFreezeWaiting = true;
    }
    Changed();
}

void LevelTimer::EndFreeze() {
    isFreeze = false;
    if (viewOwner_) view_->OnFreezeEnd();
    Engine::Current().events().Emit("StartPlayGame");
    CountDown(true);
}

} // namespace capy
