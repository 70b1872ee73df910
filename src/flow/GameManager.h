#pragma once
#include <optional>
#include <string>

#include <nlohmann/json.hpp>

#include "engine/Math.h"
#include "util/Singleton.h"

namespace capy {

class GameObject;
class LevelController;

/// The game scene's flow controller. This part holds what the board needs: resource loading by
/// path, the three physics layer masks, the control switch and the end of a level. Level
/// loading, the level info table and the screens belong to the level flow.
class GameManager : public Singleton<GameManager> {
public:
    static constexpr int MAX_LEVEL = 40;

    /// Physics layers of the board's colliders, as the templates set them.
    static constexpr int LAYER_CELL = 8;
    static constexpr int LAYER_CHARACTER = 9;
    static constexpr int LAYER_STONE = 10;

    // authored: layerCell, layerCharacter, layerStone, currentLevel
    bool canControl = false;
    LevelController* currentLevel = nullptr;
    int layerCell = 1 << LAYER_CELL;
    int layerCharacter = 1 << LAYER_CHARACTER;
    int layerStone = 1 << LAYER_STONE;
    float startTime = 0;
    float screenHeight = 1920;
    float screenWidth = 1080;
    Rect safeArea{0, 0, 1080, 1920};
    Vec2 minAnchor{0, 0};
    Vec2 maxAnchor{1, 1};
    float safeAreaYBottom = 0;
    float safeAreaYTop = 0;

    std::string TypeName() const override { return "GameManager"; }
    void Reflect(Reflector& r) override;
    /// Measures the screen and its safe area into the reference canvas size.
    void Start() override;

    /// Fills screenWidth/Height, safeArea, the anchors and the insets from the engine's screen.
    void MeasureScreen();

    /// Ends the level once: emits "EndGame", takes control away and calls OnWin or OnLose
    /// `delay` seconds later. Does nothing while control is already off.
    void EndGame(bool win, float delay);
    /// Second half of a won level: plays "Win".
    void OnWin();
    /// Second half of a lost level: plays "Lose".
    void OnLose();

    /// The JSON asset at resource path `assetName` (templates and level assets alike), or none
    /// when the store has none or it is unreadable.
    std::optional<nlohmann::json> LoadAsset(const std::string& assetName);
    /// A pooled instance of the template at `assetName`, with no parent; nullptr for an empty
    /// name or a template the store lacks. The caller recycles it (or it recycles itself).
    GameObject* InstantiateTemplate(const std::string& assetName);
    /// `assetName` when the store holds a sprite at that path, otherwise none. Sprites are
    /// drawn by path, so the path is the sprite.
    std::optional<std::string> LoadSprite(const std::string& assetName);
};

} // namespace capy
