#include "flow/GameManager.h"

#include "engine/ObjectPool.h"
#include "engine/Reflect.h"
#include "engine/Resources.h"
#include "engine/SpriteCatalog.h"
#include "flow/LevelController.h"
#include "util/SoundHook.h"

namespace capy {

void GameManager::Reflect(Reflector& r) {
    r.Field("layerCell", layerCell);
    r.Field("layerCharacter", layerCharacter);
    r.Field("layerStone", layerStone);
    r.Field("currentLevel", currentLevel, Reflector::eOptional);
}

void GameManager::Start() { MeasureScreen(); }

void GameManager::MeasureScreen() {
    const Screen& screen = Engine::Current().screen();
    const float w = static_cast<float>(screen.width);
    const float h = static_cast<float>(screen.height);
    if (w <= 0 || h <= 0) return;
    safeArea = screen.safeArea;
    minAnchor = {safeArea.x / w, safeArea.y / h};
    maxAnchor = {(safeArea.x + safeArea.width) / w, (safeArea.y + safeArea.height) / h};
    if (w / h <= 0.5625f) {
        screenWidth = 1080;
        screenHeight = 1080 / w * h;
    } else {
        screenHeight = 1920;
        screenWidth = 1920 / h * w;
    }
    safeAreaYBottom = minAnchor.y * screenHeight;
    safeAreaYTop = screenHeight * (1 - maxAnchor.y);
}

void GameManager::EndGame(bool win, float delay) {
    if (!canControl) return;
    Engine::Current().events().Emit("EndGame");
    canControl = false;
    if (win) Invoke(&GameManager::OnWin, delay);
    else Invoke(&GameManager::OnLose, delay);
}

// The screens are opened by the level flow: OnWin goes on with UIManager.ShowWinMenu and
// OnLose with UIManager.ShowLoseMenu once the screen manager exists.
void GameManager::OnWin() { PlaySound("Win"); }

void GameManager::OnLose() { PlaySound("Lose"); }

std::optional<nlohmann::json> GameManager::LoadAsset(const std::string& assetName) {
    if (assetName.empty()) return std::nullopt;
    return Engine::Current().Service<Resources>().LoadJson(assetName);
}

GameObject* GameManager::InstantiateTemplate(const std::string& assetName) {
    if (assetName.empty()) return nullptr;
    // The pool finds the template itself and yields nothing when the store lacks it, so the
    // file is not read twice.
    return Engine::Current().Service<ObjectPool>().Spawn(assetName);
}

std::optional<std::string> GameManager::LoadSprite(const std::string& assetName) {
    if (assetName.empty() || !SpriteCatalog::Get(assetName).found) return std::nullopt;
    return assetName;
}

} // namespace capy
