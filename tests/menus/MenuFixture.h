#pragma once
#include <string>
#include <vector>

#include "engine/Canvas.h"
#include "engine/CanvasScaler.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/RectTransform.h"
#include "engine/Resources.h"
#include "engine/Text.h"
#include "flow/GameManager.h"
#include "menus/MenuComponents.h"
#include "platform/Platform.h"
#include "profile/UserConfig.h"
#include "ui/UiComponents.h"
#include "util/SoundHook.h"
#include "util/UtilComponents.h"

namespace capy::menutest {

/// An engine with a fresh profile on a memory store, a 1080 x 1920 canvas, the menu and screen
/// components registered, and every sound request recorded.
class MenuFixture {
public:
    MenuFixture() {
        Platform::ResetToLocal();
        UserConfig::ResetForTests();
        UserConfig::Instance().Init();
        RecordSounds();
        engine.events().SetRecording(true);
        RegisterUiComponents(engine.Service<Resources>().registry());
        RegisterUtilComponents(engine.Service<Resources>().registry());
        RegisterMenuComponents(engine.Service<Resources>().registry());
        canvas = engine.CreateGameObject("Canvas");
        canvas->AddComponent<Canvas>();
        canvas->AddComponent<CanvasScaler>();
    }
    ~MenuFixture() { SoundHook::Install({}); }

    struct Sound {
        std::string name;
        double time;
    };

    /// Sends every sound request to `sounds`. The game manager's sound player takes the requests
    /// over when it starts, so scenes call this again once started (StartScene).
    void RecordSounds() {
        SoundHook::Install([this](const std::string& name) { sounds.push_back({name, Now()}); });
    }
    /// Runs the first frames (every Start, the sound player's included: it is made by the game
    /// manager's start and starts a frame later) and records the sounds from here on.
    void StartScene() {
        Frames(2);
        RecordSounds();
    }

    double Now() { return engine.time().time(); }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) engine.Frame();
    }
    /// Runs frames until `seconds` of game time have passed.
    void Advance(double seconds) {
        const double end = Now() + seconds - 1e-9;
        while (Now() < end) engine.Frame();
    }

    /// An instance of a shipped template under the canvas.
    GameObject* Load(const std::string& path) {
        return engine.Service<Resources>().Instantiate(path, &canvas->transform());
    }
    /// A game manager with the given level table (entry i is level i + 1).
    GameManager* AddGameManager(std::vector<LevelInfo> levels) {
        GameObject* go = engine.CreateGameObject("GameManager");
        GameManager* game = go->AddComponent<GameManager>();
        game->levelInfoTable.levelInfos = std::move(levels);
        return game;
    }
    /// A fixed-size rectangle under the canvas at `position` (canvas units from the centre).
    RectTransform* AddRect(const std::string& name, Vec2 position, Vec2 size = {100, 100}) {
        GameObject* go = engine.CreateGameObject(name, &canvas->transform());
        auto* rect = go->AddComponent<RectTransform>();
        rect->anchoredPosition = position;
        rect->sizeDelta = size;
        return rect;
    }

    /// Names of the events emitted since the last call.
    std::vector<std::string> Events() {
        std::vector<std::string> names;
        for (auto& e : engine.events().DrainLog()) names.push_back(e.name);
        return names;
    }
    int CountSounds(const std::string& name) const {
        int n = 0;
        for (const Sound& s : sounds) n += s.name == name;
        return n;
    }

    Engine engine;
    GameObject* canvas = nullptr;
    std::vector<Sound> sounds;
};

/// A level table of `count` normal levels paying 15 coins, with the given exceptions applied.
inline std::vector<LevelInfo> NormalLevels(int count) {
    return std::vector<LevelInfo>(count, LevelInfo(eTypeLevel::Normal, 15, eTypeElement::None));
}

} // namespace capy::menutest
