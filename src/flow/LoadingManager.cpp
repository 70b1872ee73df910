#include "flow/LoadingManager.h"

#include "engine/Button.h"
#include "engine/DebugLog.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Image.h"
#include "engine/Reflect.h"
#include "engine/StartupProgress.h"
#include "engine/TweenGraphic.h"
#include "platform/Platform.h"
#include "profile/UserConfig.h"

namespace capy {

void LoadingManager::Reflect(Reflector& r) {
    r.Field("loadingImg", loadingImg);
    r.Field("vfx", vfx);
    r.Field("loadingObj", loadingObj);
    r.Field("retryBtn", retryBtn, Reflector::eOptional);
}

void LoadingManager::Start() {
    Engine& engine = Engine::Current();
    DebugLog::SetLogEnabled(false);
    engine.time().targetFrameRate = 60;
    engine.screen().neverSleep = true;
    if (loadingObj) loadingObj->SetActive(false);
    if (vfx) vfx->SetActive(true);
    if (retryBtn) retryBtn->onClick.AddListener("LoadingManager.PressedRetryBtn", [this] { PressedRetryBtn(); });

    // The profile is ready before the service is asked, however fast it answers.
    UserConfig::Instance().Init();
    // The notice may come after this object is gone, so the callback keeps a handle and does
    // nothing once it yields null.
    Handle<LoadingManager> self(this);
    Platform::Analytics().SubscribeInitialized([self](bool adConsent, bool trackingConsent) {
        if (LoadingManager* loader = self.get()) loader->LoadScene(adConsent, trackingConsent);
    });
}

void LoadingManager::LoadScene(bool, bool) { StartLoadSceneStart(); }

void LoadingManager::LoadData() { StartLoadSceneStart(); }

void LoadingManager::PressedRetryBtn() {
    if (vfx) vfx->SetActive(true);
    StartLoadSceneStart();
}

void LoadingManager::StartLoadSceneStart() {
    // A restart begins the pause again rather than running a second wait beside the first.
    StopRoutine(waitRoutine_);
    waitRoutine_ = StartRoutine(LoadSceneStart());
}

Routine LoadingManager::LoadSceneStart() {
    co_await WaitForSeconds{PAUSE_TIME};
    if (loadingObj) loadingObj->SetActive(true);
    // The bar goes on from what the platform showed before the game ran, in the same fill time.
    if (loadingImg) loadingImg->SetFillAmount(Engine::Current().Service<StartupProgress>().shown);
    if (vfx) vfx->SetActive(false);
    UserConfig& profile = UserConfig::Instance();
    profile.isNewDay = profile.CanShowDailyBonus();
    // One background load of the game scene at most: it replaces this scene when it activates.
    if (!load_) StartRoutine(LoadAsyncGame(GAME_SCENE));
}

Routine LoadingManager::LoadAsyncGame(int scene) {
    std::shared_ptr<AsyncOperation> op = Engine::Current().scenes().LoadSceneAsync(scene);
    // Stored before the null test: a refused request leaves load_ null, so a retry can ask again,
    // while a running load blocks a second.
    load_ = op;
    if (!op) co_return;
    op->allowSceneActivation = false;
    while (!op->isDone) {
        if (op->progress == HELD_PROGRESS && loadingImg) {
            DOFillAmount(*loadingImg, 1, FILL_TIME)
                .SetEase(Ease::Linear)
                .OnComplete([image = Handle<Image>(loadingImg), op] {
                    // The bar may be gone by now; activation is released either way.
                    if (Image* bar = image.get()) bar->SetFillAmount(1);
                    op->allowSceneActivation = true;
                });
        } else if (op->progress == HELD_PROGRESS) {
            // With no bar there is no fill to wait for, and without this release the held load
            // would keep the loop running for ever.
            op->allowSceneActivation = true;
        }
        co_await NextFrame{};
    }
}

} // namespace capy
