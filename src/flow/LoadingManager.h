#pragma once
#include <memory>
#include <string>

#include "engine/Component.h"
#include "engine/Routine.h"

namespace capy {

class Button;
class GameObject;
class Image;
struct AsyncOperation;

/// The loading scene's one game component: prepares the process (log off, 60 fps, a screen that
/// never sleeps), loads the player profile, waits for the analytics service to finish starting,
/// pauses 2 s, shows the loading bar, stores the new-day check and loads the game scene in the
/// background, activating it only once a 2 s fill of the bar has completed.
class LoadingManager : public Component {
public:
    /// Build index of the game scene.
    static constexpr int GAME_SCENE = 1;
    static constexpr float PAUSE_TIME = 2;
    static constexpr float FILL_TIME = 2;
    /// The progress a background load stops at while its activation is held.
    static constexpr float HELD_PROGRESS = 0.9f;

    /// The loading bar; its fill amount is the visible progress.
    Image* loadingImg = nullptr;
    /// The waiting animation.
    GameObject* vfx = nullptr;
    /// The group holding the loading bar.
    GameObject* loadingObj = nullptr;
    /// The retry button, bound to PressedRetryBtn when the loader starts.
    Button* retryBtn = nullptr;

    std::string TypeName() const override { return "LoadingManager"; }
    void Reflect(Reflector& r) override;

    /// Log off, 60 fps, no screen sleep, bar hidden and waiting animation shown, the profile
    /// loaded, then LoadScene handed to the analytics service's initialisation notice.
    void Start() override;

    /// Handler of the analytics service's initialisation notice; both consents are ignored.
    void LoadScene(bool adConsent, bool trackingConsent);
    /// Starts the same wait-and-load routine (nothing in the game calls it).
    void LoadData();
    /// The retry button: the waiting animation again and the wait-and-load routine restarted
    /// from its pause. Once the game scene is loading, that load goes on and no second one starts.
    void PressedRetryBtn();

    /// 2 s pause, bar shown, new-day check stored, then LoadAsyncGame(GAME_SCENE).
    Routine LoadSceneStart();
    /// Loads scene `scene` with its activation held; while the load stands at 0.9, a 2 s
    /// Linear fill of the bar to 1 is started every frame, and the first to complete releases
    /// the activation.
    Routine LoadAsyncGame(int scene);

    /// The game scene's load, once started (for tests).
    const std::shared_ptr<AsyncOperation>& gameLoad() const { return load_; }

private:
    void StartLoadSceneStart();

    RoutineHandle waitRoutine_;
    std::shared_ptr<AsyncOperation> load_;
};

} // namespace capy
