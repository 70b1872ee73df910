// Random play of the whole game under the sanitizers: every level, taps and drags, boosters,
// replays and whatever button a screen offers, with the board's and the wallet's invariants
// checked after every frame.
#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <string>

#include "HardeningKit.h"
#include "LongRun.h"
#include "board/Capybara.h"
#include "board/Cell.h"
#include "board/Grid.h"
#include "engine/Camera.h"
#include "engine/Canvas.h"
#include "engine/CanvasGroup.h"
#include "engine/IClickable.h"
#include "engine/ObjectPool.h"
#include "engine/RectTransform.h"
#include "engine/UIAutomation.h"
#include "engine/backend/headless/HeadlessPlatform.h"
#include "flow/GameManager.h"
#include "flow/LevelController.h"
#include "menus/UIManager.h"
#include "platform/Platform.h"
#include "profile/UserConfig.h"

namespace capy::test {
namespace {

// Far above what one board and its screens keep alive; a leak through the pool passes it.
constexpr std::size_t MAX_POOLED_OBJECTS = 3000;

// Owns a headless game and plays it with random input. Step picks an action, the actions queue
// pointer events and advance time through Frames, and Frames runs Check after each engine frame.
// The first broken rule lands in failure, which stops further frames and ends the test's loops.
class Soak {
public:
    // One seed drives both the choice of actions and the game's own options, so a run can be
    // repeated. The coins are stored before the first scene opens.
    explicit Soak(unsigned seed) : random_(seed) {
        UserConfig::ResetForTests();
        platform_ = backend::CreateHeadlessPlatform(engine_, 1080, 1920);
        app::GameOptions options;
        options.storePath = scratch_.Path("profile.db");
        options.seed = seed;
        app::InstallGame(engine_, options);
        Platform::Store().SetInt("coin", 5000);
        app::OpenFirstScene(engine_, "Game");
    }
    // The game shuts down while the engine and the platform still exist, and the platform, built
    // on the engine, goes before it.
    ~Soak() {
        app::ShutdownGame();
        platform_.reset();
        UserConfig::ResetForTests();
        Platform::ResetToLocal();
    }

    /// One random action (most take a frame or a few), then the checks after every frame.
    void Step() {
        // Of 100 rolls, 0 to 69 touch a capybara, 70 to 81 press a control, 82 jumps to a level
        // from 1 to 45, and 83 to 99 let 1 to 20 frames pass.
        const int pick = Roll(100);
        if (pick < 70) TouchCapybara();
        else if (pick < 82) PressAnyButton();
        else if (pick < 83) JumpToLevel(1 + Roll(45));
        else Frames(1 + Roll(20));
    }

    long frames = 0;
    long escapes = 0;
    long touchesInPlay = 0;
    std::string failure;

private:
    // Gives 0 to n - 1. n must be at least 1, since the distribution needs a range that is not
    // empty; callers return early on empty lists for this reason.
    int Roll(int n) { return std::uniform_int_distribution<int>(0, n - 1)(random_); }

    // Stops at the first failure, so the frame number in the message is the frame where the rule
    // broke.
    void Frames(int n) {
        for (int i = 0; i < n && failure.empty(); ++i) {
            engine_.Frame();
            ++frames;
            Check();
        }
    }

    // Null when no level controller is alive, and the controller's grid may be null too, so
    // callers test the result.
    Grid* Board() {
        LevelController* level = LevelController::InstanceIfAlive();
        return level ? level->grid : nullptr;
    }

    void TouchCapybara() {
        Grid* grid = Board();
        const Camera* camera = Camera::main();
        if (!grid || grid->characters.empty() || !camera) return Frames(1);
        // Only capybaras still in play with both end cells can be aimed at, because the press
        // point is computed from those cells.
        std::vector<const Capybara*> left;
        for (const Capybara* c : grid->characters)
            if (!c->HasEscape() && c->StartCell() && c->EndCell()) left.push_back(c);
        if (left.empty()) return Frames(1 + Roll(30));
        const Capybara* c = left[static_cast<std::size_t>(Roll(static_cast<int>(left.size())))];
        // Counted before the press is queued, so it records whether the game accepted control at
        // that moment.
        if (GameManager* g = GameManager::InstanceIfAlive(); g && g->canControl) ++touchesInPlay;
        const Vec3 a = c->StartCell()->transform().position(), b = c->EndCell()->transform().position();
        // The press lands halfway between the first and last cell, projected from the world to the
        // screen.
        const Vec2 press = camera->WorldToScreenPoint((a + b) * 0.5f).xy();
        engine_.input().QueuePointerDown(press);
        // The press gets a frame of its own before a move or release is queued.
        Frames(1);
        // A tap, or a sweep about the start cell of a few frames.
        const int hold = Roll(3) != 0 ? 0 : 1 + Roll(25);
        // In two of three touches hold is 0 and the release comes at the press point, which makes
        // a tap. Otherwise the sweep takes 1 to 25 frames.
        Vec2 at = press;
        const float turn = static_cast<float>(Roll(360));
        const Vec2 pivot = camera->WorldToScreenPoint(a).xy();
        // The pointer circles the start cell at the distance of the press. With turn 90 and hold 3
        // the angles are 30, 60 and 90. They are absolute, not measured from the press, so the
        // first move may jump.
        for (int k = 1; k <= hold; ++k) {
            const float angle = turn * static_cast<float>(k) / static_cast<float>(hold);
            at = pivot + Mathf::Direction(angle) * (press - pivot).Length();
            engine_.input().QueuePointerMove(at);
            Frames(1);
        }
        engine_.input().QueuePointerUp(at);
        Frames(1 + Roll(30));
    }

    // A control of the screen on top, mostly: those drawn last; a few presses go anywhere.
    void PressAnyButton() {
        std::vector<Component*> controls;
        for (Canvas* canvas : Canvas::ActiveRootCanvases(engine_))
            canvas->Walk([&](GameObject& go, const CanvasGroup::State&) {
                // Objects awaiting destruction are passed over, and a RectTransform is required
                // because the press point below dereferences it.
                for (const auto& c : go.components())
                    if (auto* clickable = dynamic_cast<IClickable*>(c.get()); clickable && !c->IsPendingDestroy() &&
                                                                              clickable->CanBeClicked() &&
                                                                              go.GetComponent<RectTransform>())
                        controls.push_back(c.get());
            });
        if (controls.empty()) return Frames(1);
        const int count = static_cast<int>(controls.size());
        // With 10 controls, four presses in five choose among indices 4 to 9 and the fifth among
        // all ten. With six or fewer, from is 0 either way.
        const int from = Roll(5) == 0 ? 0 : std::max(0, count - 6);
        Component* c = controls[static_cast<std::size_t>(from + Roll(count - from))];
        const Vec2 p = ScreenCenterOf(*c->gameObject().GetComponent<RectTransform>());
        engine_.input().QueuePointerDown(p);
        Frames(1);
        engine_.input().QueuePointerUp(p);
        Frames(1 + Roll(3));
    }

    // As the cheat screen's level jump does; beyond 40 the game draws random levels.
    void JumpToLevel(int level) {
        GameManager* game = GameManager::InstanceIfAlive();
        UIManager* ui = UIManager::InstanceIfAlive();
        if (!game || !ui) return Frames(1);
        UserConfig::Instance().SetCurLevel(level);
        if (game->LoadLevel()) ui->ShowIngameMenu();
        // Level 1 sets bit 0 and level 40 sets bit 39. Higher levels set none, because the test
        // compares the mask with exactly 40 bits.
        levelsSeen_ |= level <= 40 ? (1ull << (level - 1)) : 0;
        Frames(1);
    }

    void Fail(const std::string& what) {
        // Only the first failure is kept, as later ones may merely follow from it.
        if (failure.empty()) failure = "frame " + std::to_string(frames) + ": " + what;
    }

    // The wallet and pool are checked even without a board. The board is then checked from both
    // sides: from each cell to its holder, and from each capybara to its cells.
    void Check() {
        if (UserConfig::Instance().Coin() < 0) Fail("coins are negative");
        if (Platform::Store().GetInt("coin") < 0) Fail("stored coins are negative");
        if (engine_.Service<ObjectPool>().createdCount() > MAX_POOLED_OBJECTS) Fail("the pool keeps growing");
        Grid* grid = Board();
        if (!grid) return;
        const int escaped = grid->GetAmountPetEscape();
        // Only rises are added: counts of 0, 2, 2, 0, 1 give 3 escapes. A drop, as when a fresh
        // board replaces the old one, just lowers the mark for the next comparison.
        escapes += escaped > lastEscaped ? escaped - lastEscaped : 0;
        lastEscaped = escaped;
        const LevelController* level = LevelController::InstanceIfAlive();
        auto onBoard = [&](const Capybara* c) {
            return std::find(grid->characters.begin(), grid->characters.end(), c) != grid->characters.end();
        };
        for (const ColCell& column : grid->colCells)
            for (const Cell* cell : column.cells) {
                const Capybara* c = cell->character;
                if (!c) continue;
                const std::string where = "cell (" + std::to_string(cell->idX) + ", " + std::to_string(cell->idY) + ")";
                // Membership is tested first because it compares pointers only. The holder is not
                // dereferenced until it is known to be in the board's list.
                if (!onBoard(c)) Fail(where + " is held by a capybara that is not on the board");
                else if (c->HasEscape()) Fail(where + " is held by an escaped capybara");
                else if (std::find(c->cells.begin(), c->cells.end(), cell) == c->cells.end())
                    Fail(where + " is held by a capybara that does not cover it");
            }
        for (const Capybara* c : grid->characters) {
            // A capybara that is still running off is exempt, and so is one whose object is
            // inactive.
            if (c->HasEscape() && c->gameObject().activeSelf() && !c->IsRunning() && !c->cells.empty() &&
                std::any_of(c->cells.begin(), c->cells.end(), [c](const Cell* cell) { return cell->character == c; }))
                Fail("an escaped capybara still holds its cells");
            // At rest, every cell a capybara covers is held by it.
            const bool atRest = !c->HasEscape() && !c->IsRunning() && (!level || level->characterSelected != c);
            // The selected capybara may be in the middle of a drag, so its cells are not compared.
            if (!atRest) continue;
            for (const Cell* cell : c->cells)
                if (cell->character != c && cell->character != nullptr)
                    Fail("a capybara covers a cell another one holds");
        }
    }

    // Members are destroyed in reverse order, so the folder holding the store is removed after the
    // engine is gone.
    Scratch scratch_;
    Engine engine_;
    std::unique_ptr<backend::HeadlessPlatform> platform_;
    std::mt19937 random_;
    int lastEscaped = 0;

public:
    // One bit for each level from 1 to 40 that was requested, set by the jumps and by the test's
    // opening loop.
    std::uint64_t levelsSeen_ = 0;
};

TEST(Soak, RandomPlayKeepsTheBoardAndTheWalletSound) {
    // The target counts all frames, including those spent in the tour of the 40 levels.
    const long target = LongRun() ? 100'000 : 4'000;
    Soak soak(7);
    // Every hand-made level once at least, then random play with random jumps.
    for (int level = 1; level <= 40 && soak.failure.empty(); ++level) {
        // The level number is set before LoadLevel, and the menu follows only when loading
        // succeeds, in the same order as in JumpToLevel.
        UserConfig::Instance().SetCurLevel(level);
        if (GameManager* game = GameManager::InstanceIfAlive(); game && game->LoadLevel())
            if (UIManager* ui = UIManager::InstanceIfAlive()) ui->ShowIngameMenu();
        soak.levelsSeen_ |= 1ull << (level - 1);
        for (int i = 0; i < 4 && soak.failure.empty(); ++i) soak.Step();
    }
    while (soak.frames < target && soak.failure.empty()) soak.Step();
    EXPECT_EQ(soak.failure, "");
    // (1 << 40) - 1 has the low 40 bits set, so a tour cut short by a failure shows up here as
    // well.
    EXPECT_EQ(soak.levelsSeen_, (1ull << 40) - 1);
    // Random play that never got a capybara off the board would prove little.
    EXPECT_GT(soak.escapes, 3);
    std::printf("soak: %ld frames, %ld escapes, %ld touches in play\n", soak.frames, soak.escapes, soak.touchesInPlay);
}

} // namespace
} // namespace capy::test
