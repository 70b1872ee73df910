#pragma once
#include <string>

#include "MenuFixture.h"
#include "board/BoardComponents.h"
#include "board/Grid.h"
#include "engine/Button.h"
#include "engine/Image.h"
#include "engine/Reflect.h"
#include "engine/ResourcePaths.h"
#include "flow/LevelController.h"
#include "menus/EconomyMenu.h"
#include "menus/IngameMenu.h"
#include "menus/UIManager.h"
#include "ui/FadeMenu.h"
#include "ui/TransitionUI.h"
#include "util/AnimatedButton.h"

namespace capy::menutest {

/// Stands in for the notice popup: keeps what the screen manager sets on it.
class TestNotice : public UIMenu {
public:
    std::string content;
    bool checkInternet = false;
    std::string TypeName() const override { return "TestNotice"; }
    void Reflect(Reflector& r) override {
        UIMenu::Reflect(r);
        r.Field("content", content);
        r.Field("checkInternet", checkInternet);
    }
};

/// Stands in for the settings screen: counts its hides.
class TestSettings : public UIMenu {
public:
    int hides = 0;
    std::string TypeName() const override { return "TestSettings"; }
    void Hide() override {
        UIMenu::Hide();
        ++hides;
        gameObject().SetActive(false);
    }
};

/// The game canvas around the menus, built in code: game manager, level controller with its
/// board (so that the screens' level loads build the shipped levels), screen manager with its two
/// containers, an empty HUD, the shipped wallet, and a screen fade whose cover has no animation
/// (FinishFadeIn plays the end of its "FadeIn"). The resource store also holds this folder's
/// test templates (the notice stand-in).
class ScreenScene : public MenuFixture {
public:
    explicit ScreenScene(std::vector<LevelInfo> levels = NormalLevels(40)) {
        savedRoots_ = ResourcePaths::Roots();
        // The test templates come first, so the notice stand-in wins over a shipped notice.
        std::vector<std::filesystem::path> roots{CAPY_TEST_DATA_DIR};
        roots.insert(roots.end(), savedRoots_.begin(), savedRoots_.end());
        ResourcePaths::SetRoots(roots);
        engine.Service<Resources>().registry().Register<TestNotice>("TestNotice");

        // Past level 1, so the screen manager's start shows the home screen instead of loading.
        UserConfig::Instance().SetCurLevel(2);
        game = AddGameManager(std::move(levels));
        RegisterBoardComponents(engine.Service<Resources>().registry());
        GameObject* levelObj = engine.CreateGameObject("LevelController");
        levelObj->AddComponent<LevelController>()->grid =
            engine.CreateGameObject("Grid", &levelObj->transform())->AddComponent<Grid>();

        parentUI1 = Stretched("ParentUI1");
        parentUI2 = Stretched("ParentUI2");
        GameObject* walletObj = Load("UI/EconomyMenu");
        wallet = walletObj ? walletObj->GetComponent<EconomyMenu>() : nullptr;

        GameObject* hudObj = Stretched("IngameMenu");
        hud = hudObj->AddComponent<IngameMenu>();
        hudObj->SetActive(false);

        GameObject* uiObj = engine.CreateGameObject("UIManager");
        ui = uiObj->AddComponent<UIManager>();
        ui->parentUI1 = &parentUI1->transform();
        ui->parentUI2 = &parentUI2->transform();
        ui->ingameMenu = hud;

        GameObject* fadeObj = engine.CreateGameObject("FadeMenu");
        fade = fadeObj->AddComponent<FadeMenu>();
        GameObject* overlay = engine.CreateGameObject("Overlay", &fadeObj->transform());
        fade->fadeMenu = overlay;
        fade->transitionUI = overlay->AddComponent<TransitionUI>();
        StartScene();
    }
    ~ScreenScene() { ResourcePaths::SetRoots(savedRoots_); }

    /// The cover's "FadeIn" reaches its end: the mid-fade action runs.
    void FinishFadeIn() { fade->transitionUI->EndFadeIn(); }
    bool FadeCovering() const { return fade->fadeMenu->activeSelf(); }

    /// Clicks the button on `buttonObj` from code, as its onClick would run.
    static void Click(GameObject* buttonObj) {
        ASSERT_NE(buttonObj, nullptr);
        if (auto* animated = buttonObj->GetComponent<AnimatedButton>()) return animated->Press();
        Button* button = buttonObj->GetComponent<Button>();
        ASSERT_NE(button, nullptr);
        button->Press();
    }
    static void Click(Transform* buttonTf) { Click(buttonTf ? &buttonTf->gameObject() : nullptr); }

    /// A settings screen stand-in registered with the screen manager, shown.
    TestSettings* OpenSettings() {
        GameObject* go = Stretched("SettingMenu", parentUI1);
        auto* settings = go->AddComponent<TestSettings>();
        ui->settingMenu = settings;
        return settings;
    }
    TestNotice* Notice() const { return dynamic_cast<TestNotice*>(ui->noticeMenu.get()); }

    /// The analytics reports since the last call.
    std::vector<nlohmann::json> Reports() {
        auto* local = dynamic_cast<LocalAnalytics*>(&Platform::Analytics());
        return local ? local->DrainLog() : std::vector<nlohmann::json>{};
    }
    static nlohmann::json Finished(bool completed, int score, int level) {
        return {{"type", "LevelFinished"}, {"completed", completed}, {"score", score}, {"level", level}};
    }

    GameManager* game = nullptr;
    UIManager* ui = nullptr;
    FadeMenu* fade = nullptr;
    EconomyMenu* wallet = nullptr;
    IngameMenu* hud = nullptr;
    GameObject* parentUI1 = nullptr;
    GameObject* parentUI2 = nullptr;

private:
    GameObject* Stretched(const std::string& name, GameObject* parent = nullptr) {
        GameObject* go = engine.CreateGameObject(name, &(parent ? parent : canvas)->transform());
        go->AddComponent<RectTransform>()->Stretch();
        return go;
    }

    std::vector<std::filesystem::path> savedRoots_;
};

} // namespace capy::menutest
