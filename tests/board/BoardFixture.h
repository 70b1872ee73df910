#pragma once
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "board/BoardComponents.h"
#include "board/Capybara.h"
#include "board/CapybaraCasts.h"
#include "board/Cell.h"
#include "board/Grid.h"
#include "board/HexGeometry.h"
#include "board/LevelData.h"
#include "board/LevelValidation.h"
#include "board/Stone.h"
#include "engine/Collider2D.h"
#include "engine/Engine.h"
#include "engine/MeshRenderer.h"
#include "engine/ObjectPool.h"
#include "engine/ParticleSystem.h"
#include "engine/Physics2D.h"
#include "engine/Resources.h"
#include "engine/SkeletonAnimation.h"
#include "engine/SpriteRenderer.h"
#include "engine/TweenManager.h"
#include "flow/GameManager.h"
#include "flow/LevelController.h"
#include "platform/Platform.h"
#include "profile/UserConfig.h"
#include "util/SoundHook.h"

namespace capy::test {

/// Grid directions by angle, as HexGeometry numbers them.
enum eDir { D30 = 0, D90 = 1, D150 = 2, D210 = 3, D270 = 4, D330 = 5 };

/// A game scene reduced to what the board needs: the level controller with the board under it,
/// the game manager with control on, the real templates, physics, tweens and the pool. Sounds,
/// haptics and events are recorded.
class BoardTest : public ::testing::Test {
public:
    void SetUp() override {
        Platform::ResetToLocal();
        UserConfig::ResetForTests();
        UserConfig::Instance().SetCurLevel(2);
        RegisterBoardComponents(engine.Service<Resources>().registry());
        engine.events().SetRecording(true);
        SoundHook::Install([this](const std::string& name) { sounds.push_back(name); });

        GameObject* levelObject = engine.CreateGameObject("LevelController");
        level = levelObject->AddComponent<LevelController>();
        grid = engine.CreateGameObject("Grid", &levelObject->transform())->AddComponent<Grid>();
        level->grid = grid;
        grid->screenRight = 3;
        grid->screenTop = 5;
        game = engine.CreateGameObject("GameManager")->AddComponent<GameManager>();
        game->canControl = true;
        engine.Frame(); // Start: the board listens to "Escape"
    }
    void TearDown() override {
        SoundHook::Install(nullptr);
        UserConfig::ResetForTests();
        Platform::ResetToLocal();
    }

    void Run(int frames) {
        for (int i = 0; i < frames; ++i) engine.Frame();
    }
    /// Runs frames until `done` holds, at most `limit`; returns the frames run.
    template <class Done>
    int RunUntil(Done done, int limit = 600) {
        int n = 0;
        while (!done() && n < limit) {
            engine.Frame();
            ++n;
        }
        return n;
    }

    /// Checks `data` as the level controller does (the board builds only checked records) and
    /// builds it at once; `refusal` says why a record was refused.
    bool BuildNow(const LevelData& data) {
        const ValidLevelResult checked = ValidateForBoard(data, "test level");
        refusal = checked.Error();
        return checked.Ok() && grid->InitMap(*checked.level);
    }
    /// Builds `level` and lets the capybaras mark their cells (0.1 s later).
    bool Build(const LevelData& data) {
        shape = {data.width, data.height, data.isCenterHighest};
        const bool built = BuildNow(data);
        Run(7);
        return built;
    }
    /// An empty record of a `width` x `height` board (5 x 7: columns of 7 and 6 cells); the
    /// helpers below address its cells.
    LevelData Level(int width = 5, int height = 7, bool isCenterHighest = true) {
        LevelData data;
        data.width = width;
        data.height = height;
        data.isCenterHighest = isCenterHighest;
        shape = {width, height, isCenterHighest};
        return data;
    }
    /// A capybara record of `size` cells from `start` along direction `dir`.
    CharacterData Capy(int size, CellData start, int dir) const {
        return CharacterData("Character" + std::to_string(size), start, LatticeStep(shape, start, dir, size - 1), false,
                             false, false, 0, 0);
    }
    CellData Step(CellData from, int dir, int steps = 1) const { return LatticeStep(shape, from, dir, steps); }
    Cell* CellAt(CellData c) const { return grid->GetCell(c.idX, c.idY); }
    Capybara* Capybara_(int index) const { return grid->characters.at(static_cast<std::size_t>(index)); }

    std::vector<std::string> EventNames() {
        std::vector<std::string> names;
        for (const auto& r : engine.events().DrainLog()) names.push_back(r.name);
        return names;
    }
    std::vector<std::string> Haptics() { return dynamic_cast<LocalHaptics&>(Platform::Haptics()).DrainLog(); }
    ObjectPool& Pool() { return engine.Service<ObjectPool>(); }
    /// Live objects made from `templatePath`'s root name in the active scene, searched by name.
    int CountActive(const std::string& name) {
        int n = 0;
        engine.ForEachObject(
            [&](GameObject& go) {
                if (go.name == name && go.activeInHierarchy()) ++n;
            },
            false);
        return n;
    }

    Engine engine;
    LevelController* level = nullptr;
    Grid* grid = nullptr;
    GameManager* game = nullptr;
    BoardShape shape{5, 5, true};
    std::vector<std::string> sounds;
    std::string refusal;
};

inline bool Near(Vec2 a, Vec2 b, float eps = 1e-4f) { return std::fabs(a.x - b.x) < eps && std::fabs(a.y - b.y) < eps; }

} // namespace capy::test
