/*
 * Checks a button that shrinks its graphic while held: the pressed state, the click with its
 * sound, and the lookup by handler name. Touches are queued as pointer events and handled in the
 * next frame, or the handlers are called directly where a repeated event is wanted. The click
 * listener stores the sounds played so far, so one value shows both that the click came and what
 * had sounded before it.
 */
#include "AdaptFixture.h"

#include "engine/Canvas.h"
#include "engine/CanvasScaler.h"
#include "engine/Image.h"
#include "engine/RectTransform.h"
#include "engine/UIAutomation.h"
#include "util/AnimatedButton.h"
#include "util/SoundManager.h"

using namespace capy;
using namespace capy::adapttest;

namespace {

using Names = std::vector<std::string>;

/// A canvas with one animated button at the centre whose "Graphic" child shrinks.
class AnimatedButtonTest : public AdaptTest {
protected:
    // The sound player is created along with the button because the tests check the click's sound.
    void SetUp() override {
        GameObject* manager = engine.CreateGameObject("GameManager");
        manager->AddComponent<GameManager>();
        SoundManager::InitInstance(manager);
        GameObject* canvas = engine.CreateGameObject("Canvas");
        canvas->AddComponent<Canvas>();
        canvas->AddComponent<CanvasScaler>();
        GameObject* go = engine.CreateGameObject("PlayBtn", &canvas->transform());
        go->AddComponent<RectTransform>()->sizeDelta = {300, 160};
        go->AddComponent<Image>();
        GameObject* graphic = engine.CreateGameObject("Graphic", &go->transform());
        graphic->AddComponent<RectTransform>();
        button = go->AddComponent<AnimatedButton>();
        button->tf = &graphic->transform();
        button->onClick.AddListener("MainMenu.PressedPlayBtn", [this] {
            clicks.push_back(Played()); // what had sounded when the listener ran
        });
        // Gets past the first 0.1 s of game time, in which the repeat guard drops effects; the
        // Played call after it discards what start-up played.
        RunUntil(1.0);
        Played();
    }
    Vec3 Scale() const { return button->tf->localScale(); }
    void Down() {
        engine.input().QueuePointerDown(centre);
        engine.Frame();
    }
    void Up(Vec2 at) {
        engine.input().QueuePointerUp(at);
        engine.Frame();
    }

    // Half of the 1080 by 1920 screen, where the button sits.
    const Vec2 centre{540, 960};
    AnimatedButton* button = nullptr;
    std::vector<Names> clicks;
};

TEST_F(AnimatedButtonTest, ShrinksWhileHeldAndClicksWithTheButtonSoundFirst) {
    Down();
    EXPECT_TRUE(button->isCLicked);
    EXPECT_FLOAT_EQ(Scale().x, 0.9f);
    EXPECT_FLOAT_EQ(Scale().y, 0.9f);
    EXPECT_TRUE(clicks.empty());
    Up(centre);
    EXPECT_FALSE(button->isCLicked);
    EXPECT_FLOAT_EQ(Scale().x, 1.0f);
    EXPECT_FLOAT_EQ(Scale().y, 1.0f);
    ASSERT_EQ(clicks.size(), 1u);
    // Exactly one sound was on record when the listener ran, so it came before the click.
    EXPECT_EQ(clicks[0], (Names{"Button"}));
}

TEST_F(AnimatedButtonTest, ReleaseElsewhereRestoresTheSizeWithoutAClick) {
    Down();
    Up({10, 10});
    EXPECT_FLOAT_EQ(Scale().x, 1.0f);
    EXPECT_TRUE(clicks.empty());
    EXPECT_EQ(Played(), Names{});
}

TEST_F(AnimatedButtonTest, RepeatedDownShrinksOnceAndAnEmptyPartIsFine) {
    const PointerEventData event;
    button->OnPointerDown(event);
    button->OnPointerDown(event);
    // Still 0.9 and not 0.81, so the second press did not shrink the part again.
    EXPECT_FLOAT_EQ(Scale().x, 0.9f);
    button->OnPointerUp(event);
    button->OnPointerUp(event);
    EXPECT_FLOAT_EQ(Scale().x, 1.0f);

    // Scale() reads through `tf`, so from here on only the flag can be checked.
    button->tf = nullptr;
    button->OnPointerDown(event);
    EXPECT_TRUE(button->isCLicked);
    button->OnPointerUp(event);
    EXPECT_FALSE(button->isCLicked);
}

TEST_F(AnimatedButtonTest, NotInteractableIgnoresTouchesButPressStillClicks) {
    button->interactable = false;
    EXPECT_EQ(FindButtonByHandler(engine, "MainMenu.PressedPlayBtn"), nullptr);
    Down();
    EXPECT_FLOAT_EQ(Scale().x, 1.0f);
    EXPECT_FALSE(button->isCLicked);
    Up(centre);
    EXPECT_TRUE(clicks.empty());

    // Press is the path from code: it ignores `interactable` but not the enabled state, so the
    // count is still 1 at the end.
    button->Press();
    EXPECT_EQ(clicks.size(), 1u);
    button->SetEnabled(false);
    button->Press();
    EXPECT_EQ(clicks.size(), 1u) << "a disabled button does not click from code";
}

TEST_F(AnimatedButtonTest, DriverFindsItByHandler) {
    EXPECT_EQ(FindButtonByHandler(engine, "MainMenu.PressedPlayBtn"), button);
    EXPECT_EQ(FindButtonByHandler(engine, "MainMenu.PressedOtherBtn"), nullptr);
}

} // namespace
