// A full play screen drawn by the software renderer at 1080 × 1920: the largest hand-made
// board with every capybara, the in-game HUD along the top and bottom and a win popup over a
// dark backdrop. Reports milliseconds per frame.
//
// The HUD and popup are put together here from the interface components and the game's
// interface sprites, laid out as the screens lay them out; once the screen and menu templates
// link into the game library, load "UI/IngameMenu" and "UI/WinMenu" instead.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "board/BoardComponents.h"
#include "board/Grid.h"
#include "board/LevelLoader.h"
#include "engine/Camera.h"
#include "engine/Canvas.h"
#include "engine/CanvasScaler.h"
#include "engine/Engine.h"
#include "engine/Image.h"
#include "engine/RectTransform.h"
#include "engine/ResourcePaths.h"
#include "engine/Resources.h"
#include "engine/SpriteRenderer.h"
#include "engine/Text.h"
#include "engine/backend/headless/HeadlessPlatform.h"
#include "flow/GameManager.h"
#include "flow/LevelController.h"
#include "platform/Platform.h"
#include "profile/UserConfig.h"
#include "util/CameraResize.h"
#include "util/UtilComponents.h"

using namespace capy;

namespace {

// The level with the largest board and the most capybaras (14 wide, 26 capybaras).
constexpr const char* LARGEST_LEVEL = "Levels/40";

RectTransform* Rect(Engine& engine, const std::string& name, Transform* parent, Vec2 anchor, Vec2 position,
                    Vec2 size) {
    GameObject* go = engine.CreateGameObject(name, parent);
    auto* rt = go->AddComponent<RectTransform>();
    rt->anchorMin = rt->anchorMax = anchor;
    rt->anchoredPosition = position;
    rt->sizeDelta = size;
    return rt;
}

Image* AddImage(Engine& engine, const std::string& name, Transform* parent, Vec2 anchor, Vec2 position, Vec2 size,
                const std::string& sprite, bool sliced = false) {
    auto* image = Rect(engine, name, parent, anchor, position, size)->gameObject().AddComponent<Image>();
    image->sprite = sprite;
    if (sliced) image->type = Image::eType::Sliced;
    return image;
}

Text* AddText(Engine& engine, const std::string& name, Transform* parent, Vec2 position, Vec2 size,
              const std::string& text, float fontSize, Color color = Color::White()) {
    auto* label = Rect(engine, name, parent, {0.5f, 0.5f}, position, size)->gameObject().AddComponent<Text>();
    label->text = text;
    label->fontSize = fontSize;
    label->color = color;
    return label;
}

// The HUD: level and timer along the top, settings and replay, three booster buttons below.
void BuildHud(Engine& engine, Transform* canvas) {
    Transform* top = &Rect(engine, "Top", canvas, {0.5f, 1}, {0, -150}, {1080, 300})->gameObject().transform();
    AddImage(engine, "LevelPanel", top, {0.5f, 0.5f}, {0, 40}, {420, 150}, "Sprites/UI/Panel", true);
    AddText(engine, "levelTxt", top, {0, 60}, {400, 70}, "LEVEL 40", 56, Color::FromHex("#4A3426"));
    AddImage(engine, "TimerIcon", top, {0.5f, 0.5f}, {-110, -10}, {70, 70}, "Sprites/UI/Timer");
    AddText(engine, "timeTxt", top, {20, -10}, {240, 70}, "04:37", 52, Color::FromHex("#4A3426"));
    for (int i = 0; i < 2; ++i) {
        const float x = i == 0 ? -420.0f : 420.0f;
        Transform* btn = &AddImage(engine, i == 0 ? "SettingsBtn" : "ReplayBtn", top, {0.5f, 0.5f}, {x, 40}, {180, 180},
                                   "Sprites/UI/Circle")
                              ->gameObject()
                              .transform();
        AddImage(engine, "Icon", btn, {0.5f, 0.5f}, {0, 4}, {120, 120}, i == 0 ? "Sprites/UI/Settings" : "Sprites/UI/Replay");
    }
    Transform* bottom = &Rect(engine, "Bottom", canvas, {0.5f, 0}, {0, 160}, {1080, 320})->gameObject().transform();
    const char* boosters[] = {"Freeze", "Shuffle", "Rocket"};
    for (int i = 0; i < 3; ++i) {
        Transform* btn = &AddImage(engine, boosters[i], bottom, {0.5f, 0.5f}, {(i - 1) * 300.0f, 0}, {220, 220},
                                   "Sprites/UI/Circle")
                              ->gameObject()
                              .transform();
        AddImage(engine, "Icon", btn, {0.5f, 0.5f}, {0, 4}, {150, 150}, std::string("Icons/Boosters/") + boosters[i]);
        AddImage(engine, "Badge", btn, {0.5f, 0.5f}, {75, 75}, {72, 72}, "Sprites/UI/Badge");
        AddText(engine, "amountTxt", btn, {75, 75}, {72, 72}, "3", 40);
    }
}

// The win popup: backdrop at 0.85, panel, ribbon title, reward row, progress bar, next button.
void BuildWinPopup(Engine& engine, Transform* canvas) {
    GameObject* root = engine.CreateGameObject("WinMenu", canvas);
    root->AddComponent<RectTransform>()->Stretch();
    RectTransform* backdropRect = Rect(engine, "Backdrop", &root->transform(), {0.5f, 0.5f}, {}, {});
    backdropRect->Stretch();
    auto* backdrop = backdropRect->gameObject().AddComponent<Image>();
    backdrop->sprite = "Sprites/UI/White";
    backdrop->color = {0, 0, 0, 0.85f};
    Transform* panel = &AddImage(engine, "Panel", &root->transform(), {0.5f, 0.5f}, {0, 0}, {900, 1000},
                                 "Sprites/UI/Panel", true)
                            ->gameObject()
                            .transform();
    AddImage(engine, "Ribbon", panel, {0.5f, 0.5f}, {0, 480}, {760, 200}, "Sprites/UI/Ribbon", true);
    AddText(engine, "titleTxt", panel, {0, 492}, {680, 100}, "LEVEL COMPLETE", 60);
    AddText(engine, "timeTxt", panel, {0, 280}, {700, 80}, "Time 01:23", 52, Color::FromHex("#4A3426"));
    AddImage(engine, "Coin", panel, {0.5f, 0.5f}, {-90, 120}, {120, 120}, "Icons/SystemItem/Coin");
    AddText(engine, "coinTxt", panel, {60, 120}, {240, 100}, "+40", 72, Color::FromHex("#4A3426"));
    AddImage(engine, "BarBack", panel, {0.5f, 0.5f}, {0, -80}, {640, 64}, "Sprites/UI/BarBack", true);
    auto* fill = AddImage(engine, "BarFill", panel, {0.5f, 0.5f}, {0, -80}, {620, 44}, "Sprites/UI/BarFill", true);
    fill->fillAmount = 0.6f;
    AddImage(engine, "Element", panel, {0.5f, 0.5f}, {340, -80}, {140, 140}, "Icons/Elements/LockDirection");
    AddImage(engine, "NextBtn", panel, {0.5f, 0.5f}, {0, -340}, {420, 176}, "Sprites/UI/ButtonPrimary", true);
    AddText(engine, "nextTxt", panel, {0, -331}, {380, 100}, "NEXT", 64);
}

/// The game scene reduced to what is drawn: camera, background, board, HUD and popup.
class GameFrame {
public:
    GameFrame() {
        Platform::InstallStore(std::make_unique<MemoryKeyValueStore>());
        UserConfig::ResetForTests();
        UserConfig::Instance().Init();
        platform_ = backend::CreateHeadlessPlatform(engine, 1080, 1920);
        ComponentRegistry& registry = engine.Service<Resources>().registry();
        RegisterBoardComponents(registry);
        RegisterUtilComponents(registry);

        GameObject* cameraObject = engine.CreateGameObject("Main Camera");
        cameraObject->AddComponent<Camera>();
        auto* resize = cameraObject->AddComponent<CameraResize>();
        auto* background = engine.CreateGameObject("Background", &cameraObject->transform());
        background->transform().SetLocalPosition({0, 0, 20});
        auto* backdrop = background->AddComponent<SpriteRenderer>();
        backdrop->sprite = "Sprites/Background";
        backdrop->sortingOrder = -100;

        engine.CreateGameObject("GameManager")->AddComponent<GameManager>()->canControl = true;
        GameObject* levelObject = engine.CreateGameObject("LevelController");
        auto* level = levelObject->AddComponent<LevelController>();
        grid_ = engine.CreateGameObject("Grid", &levelObject->transform())->AddComponent<Grid>();
        level->grid = grid_;

        GameObject* canvas = engine.CreateGameObject("GameCanvas");
        canvas->AddComponent<Canvas>();
        canvas->AddComponent<CanvasScaler>();
        BuildHud(engine, &canvas->transform());
        BuildWinPopup(engine, &canvas->transform());
        engine.Frame();

        const std::optional<std::string> text = ResourcePaths::ReadText(LARGEST_LEVEL, ".json");
        if (!text) {
            error_ = std::string(LARGEST_LEVEL) + " is missing";
            return;
        }
        LevelAssetResult asset = ParseLevelAsset(*text, std::string(LARGEST_LEVEL) + ".json");
        if (!asset.Ok()) {
            error_ = asset.Error();
            return;
        }
        const LevelData& d = asset.asset->levelData;
        level->width = d.width;
        level->height = d.height;
        const ValidLevelResult checked = ValidateForBoard(d, std::string(LARGEST_LEVEL) + ".json");
        if (!checked.Ok()) {
            error_ = checked.Error();
            return;
        }
        if (!grid_->InitMap(*checked.level)) {
            error_ = grid_->buildError;
            return;
        }
        resize->SetOrthoSizeCam(std::max(d.width, d.height));
        // Capybaras mark their cells 0.1 s after they appear; the idle animations get going.
        for (int i = 0; i < 30; ++i) engine.Frame();
        platform_->DrawFrame();  // sprites and labels rasterised once, as in a running game
    }
    ~GameFrame() {
        platform_.reset();
        UserConfig::ResetForTests();
        Platform::ResetToLocal();
    }

    const std::string& error() const { return error_; }
    std::size_t capybaras() const { return grid_->characters.size(); }
    std::size_t commands() { return platform_->BuildFrame().commands().size(); }
    backend::SoftwareRenderer& Draw() { return platform_->DrawFrame(); }

    Engine engine;

private:
    std::unique_ptr<backend::HeadlessPlatform> platform_;
    Grid* grid_ = nullptr;
    std::string error_;
};

void BM_DrawGameFrame(benchmark::State& state) {
    GameFrame frame;
    if (!frame.error().empty()) {
        state.SkipWithError(frame.error().c_str());
        return;
    }
    for (auto _ : state) benchmark::DoNotOptimize(frame.Draw().PixelAt(540, 960));
    state.counters["capybaras"] = static_cast<double>(frame.capybaras());
    state.counters["commands"] = static_cast<double>(frame.commands());
}
BENCHMARK(BM_DrawGameFrame)->Unit(benchmark::kMillisecond);

// The same with the frame's own work first: updates, animations, tweens, layout.
void BM_UpdateAndDrawGameFrame(benchmark::State& state) {
    GameFrame frame;
    if (!frame.error().empty()) {
        state.SkipWithError(frame.error().c_str());
        return;
    }
    for (auto _ : state) {
        frame.engine.Frame();
        benchmark::DoNotOptimize(frame.Draw().PixelAt(540, 960));
    }
}
BENCHMARK(BM_UpdateAndDrawGameFrame)->Unit(benchmark::kMillisecond);

} // namespace
