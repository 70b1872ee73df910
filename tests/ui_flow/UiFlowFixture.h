#pragma once
#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

#include "app/GameSetup.h"
#include "board/Grid.h"
#include "engine/Button.h"
#include "engine/Camera.h"
#include "engine/Engine.h"
#include "engine/EventSystem.h"
#include "engine/RectTransform.h"
#include "engine/Reflect.h"
#include "engine/ResourcePaths.h"
#include "engine/Resources.h"
#include "engine/Text.h"
#include "engine/TweenManager.h"
#include "engine/UIAutomation.h"
#include "flow/GameManager.h"
#include "flow/LevelController.h"
#include "menus/IngameMenu.h"
#include "menus/UIManager.h"
#include "platform/Platform.h"
#include "profile/UserConfig.h"
#include "ui/TutorialUI.h"
#include "util/SoundHook.h"

namespace capy::test {

/// A screen that records what the screen manager does to it; the stub templates under data/UI
/// carry it in place of the screens other parts build.
class ProbeScreen : public UIMenu {
public:
    int eBooster = -1;
    int eTypeBooster = -1;
    int eTypeElement = -1;
    std::string content;
    bool checkInternet = true;
    int shows = 0;
    int hides = 0;

    std::string TypeName() const override { return "ProbeScreen"; }
    void Reflect(Reflector& r) override {
        UIMenu::Reflect(r);
        r.Field("eBooster", eBooster);
        r.Field("eTypeBooster", eTypeBooster);
        r.Field("eTypeElement", eTypeElement);
        r.Field("content", content);
        r.Field("checkInternet", checkInternet);
    }
    void Show() override {
        UIMenu::Show();
        ++shows;
    }
    void Hide() override {
        UIMenu::Hide();
        ++hides;
        gameObject().SetActive(false);
    }
};

/// The game canvas from its real template over a game scene reduced to the game manager, the
/// level controller with an empty board and a camera. Stub screens come from data/UI, the rest
/// from the game's resources. Sounds and events are recorded. A continuing player starts on the
/// home screen.
class UiFlowTest : public ::testing::Test {
public:
    /// The profile's level when the canvas starts.
    virtual int StartLevel() const { return 2; }

    void SetUp() override {
        ResourcePaths::SetRoots({CAPY_TEST_DATA_DIR, CAPY_RESOURCES_DIR});
        Platform::ResetToLocal();
        UserConfig::ResetForTests();
        SetLevel(StartLevel());
        ComponentRegistry& registry = engine.Service<Resources>().registry();
        app::RegisterGameComponents(registry);
        registry.Register<ProbeScreen>("ProbeScreen");
        engine.events().SetRecording(true);

        game = engine.CreateGameObject("GameManager")->AddComponent<GameManager>();
        GameObject* levelObject = engine.CreateGameObject("LevelController");
        level = levelObject->AddComponent<LevelController>();
        level->grid = engine.CreateGameObject("Grid", &levelObject->transform())->AddComponent<Grid>();
        GameObject* cameraObject = engine.CreateGameObject("Main Camera");
        cameraObject->transform().SetLocalPosition({0, -0.35f, -10});
        cameraObject->AddComponent<Camera>()->orthographicSize = 5.25f;

        canvas = engine.Service<Resources>().Instantiate("UI/GameCanvas");
        ASSERT_NE(canvas, nullptr) << engine.Service<Resources>().LastError();
        ui = UIManager::Instance();
        hud = ui->ingameMenu.get();
        ASSERT_NE(hud, nullptr);
        engine.Frame(); // every Start: the manager's start decision among them
        engine.Frame(); // the sound player the game manager made starts
        engine.events().DrainLog();
        // After the sound player has started, which takes the hook for itself: the tests see
        // every sound asked for, whatever the player's switches and repeat guard make of it.
        SoundHook::Install([this](const std::string& name) { sounds.push_back(name); });
    }
    void TearDown() override {
        SoundHook::Install(nullptr);
        UserConfig::ResetForTests();
        Platform::ResetToLocal();
        ResourcePaths::SetRoots({CAPY_RESOURCES_DIR, CAPY_GENERATED_DIR});
    }

    static void SetLevel(int value) {
        UserConfig::Instance().SetBestLevel(value);
        UserConfig::Instance().SetCurLevel(value);
    }

    void Run(int frames) {
        for (int i = 0; i < frames; ++i) engine.Frame();
    }

    /// Names of the events emitted since the last call.
    std::vector<std::string> EventNames() {
        std::vector<std::string> names;
        for (const auto& record : engine.events().DrainLog()) names.push_back(record.name);
        return names;
    }
    static int Count(const std::vector<std::string>& names, const std::string& name) {
        return static_cast<int>(std::count(names.begin(), names.end(), name));
    }

    /// A real touch on the button bound to `handler`: press on one frame, release on the next.
    void Click(const std::string& handler) {
        const std::optional<Vec2> at = ClickPointOf(engine, handler);
        ASSERT_TRUE(at.has_value()) << handler;
        engine.input().QueuePointerDown(*at);
        engine.Frame();
        engine.input().QueuePointerUp(*at);
        engine.Frame();
    }

    GameObject* Find(const std::string& path) {
        return canvas->transform().Find(path) ? &canvas->transform().Find(path)->gameObject() : nullptr;
    }

    Engine engine;
    GameManager* game = nullptr;
    LevelController* level = nullptr;
    GameObject* canvas = nullptr;
    UIManager* ui = nullptr;
    IngameMenu* hud = nullptr;
    std::vector<std::string> sounds;
};

/// The same canvas started by a player on level 1.
class UiFlowNewPlayerTest : public UiFlowTest {
public:
    int StartLevel() const override { return 1; }
};

} // namespace capy::test
