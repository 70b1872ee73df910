/*
 * Checks how the screen manager creates, reuses, orders and discards its screens, and how it
 * reports touches and the booster backdrop. Most screens are ProbeScreen stubs that record how
 * often they were shown and with which values, so a table of show calls can be put through one
 * common test. The remaining tests cover the start decision for new and continuing players, the
 * purchase notice, and the manager's registration as the level flow's access to screens. Each test
 * gets its own engine and canvas from the fixture, so screens created in one are absent from the
 * next.
 */
#include <functional>

#include "UiFlowFixture.h"
#include "engine/SpriteRenderer.h"
#include "flow/LevelScreens.h"
#include "ui/RatePanel.h"

using namespace capy;
using namespace capy::test;

namespace {

// One show call of the manager, with what it should produce. The field is a pointer to member, so
// the same test can read a different handle of the manager for each row through ui->*row.field.
struct ShowRow {
    const char* name;
    std::function<void(UIManager&, int)> show; // the int varies the parameter between calls
    Handle<UIMenu> UIManager::*field;
    const char* parent;
    const char* parameter; // the ProbeScreen field set, or nullptr
};

// Built once on the first call and returned by reference. The lambdas turn the plain int into each
// screen's own parameter type, so the test can pass 0 and then 2 without knowing what the screen
// takes.
const std::vector<ShowRow>& ShowTable() {
    static const std::vector<ShowRow> rows = {
        {"LoseMenu", [](UIManager& m, int) { m.ShowLoseMenu(); }, &UIManager::loseMenu, "ParentUI1", nullptr},
        {"OutOfSpaceMenu", [](UIManager& m, int) { m.ShowOutOfSpaceMenu(); }, &UIManager::outOfSpaceMenu, "ParentUI1",
         nullptr},
        {"NoticeHardMenu", [](UIManager& m, int) { m.ShowNoticeHardMenu(); }, &UIManager::noticeHardMenu, "ParentUI1",
         nullptr},
        {"ItemUsingMenu", [](UIManager& m, int i) { m.ShowItemUsingMenu(static_cast<eBooster>(i)); },
         &UIManager::itemUsingMenu, "ParentUI1", "eBooster"},
        {"BuyItemMenu", [](UIManager& m, int i) { m.ShowBuyItemMenu(static_cast<eBooster>(i)); },
         &UIManager::buyItemMenu, "ParentUI1", "eBooster"},
        {"SettingMenu", [](UIManager& m, int) { m.ShowSettingMenu(); }, &UIManager::settingMenu, "ParentUI1", nullptr},
        {"NewBoosterMenu", [](UIManager& m, int i) { m.ShowNewBoosterMenu(static_cast<eBooster>(i)); },
         &UIManager::newBoosterMenu, "ParentUI2", "eTypeBooster"},
        {"NewElementMenu", [](UIManager& m, int i) { m.ShowNewElementMenu(static_cast<eTypeElement>(i + 1)); },
         &UIManager::newElementMenu, "ParentUI2", "eTypeElement"},
        {"NoticeMenu", [](UIManager& m, int i) { m.ShowNoticeMenu("notice " + std::to_string(i), i == 2); },
         &UIManager::noticeMenu, "ParentUI2", "content"},
        {"AdsLoadingMenu", [](UIManager& m, int i) { m.ShowAdsLoadingMenu("wait " + std::to_string(i)); },
         &UIManager::adsLoadingMenu, "ParentUI2", "content"},
        {"CheatMenu", [](UIManager& m, int) { m.ShowCheatMenu(); }, &UIManager::cheatMenu, "ParentUI2", nullptr},
    };
    return rows;
}

// Turns the recorded value back into the int given to the row. For 2, the element row passes 2 + 1
// = 3 and 3 - 1 gives 2 again, while "notice 2" yields its last character, '2' - '0' = 2. Only
// single digits work for text.
int ParameterOf(const ProbeScreen& s, const std::string& name) {
    if (name == "eBooster") return s.eBooster;
    if (name == "eTypeBooster") return s.eTypeBooster;
    if (name == "eTypeElement") return s.eTypeElement - 1;
    return s.content.back() - '0';
}

} // namespace

TEST_F(UiFlowTest, EveryCreatedScreenIsMadeOnceUnderItsContainerAndShownWithTheLatestParameters) {
    for (const ShowRow& row : ShowTable()) {
        SCOPED_TRACE(row.name);
        // The handle must be empty before the first show, which proves the screen is made on
        // demand and not along with the canvas.
        EXPECT_FALSE(ui->*row.field);
        row.show(*ui, 0);
        auto* first = UIManager::As<ProbeScreen>(ui->*row.field);
        ASSERT_NE(first, nullptr);
        EXPECT_EQ(first->gameObject().name, row.name);
        EXPECT_EQ(first->transform().parent(), &Find("Canvas/" + std::string(row.parent))->transform());
        EXPECT_EQ(first->transform().localPosition(), (Vec3{0, 0, 0}));
        EXPECT_EQ(first->transform().localScale(), (Vec3{1, 1, 1}));

        // A second show with another value must reuse the same object and overwrite the 0 from the
        // first, so both identity and the latest parameter are checked.
        row.show(*ui, 2);
        EXPECT_EQ(UIManager::As<ProbeScreen>(ui->*row.field), first);
        EXPECT_EQ(first->shows, 2);
        EXPECT_TRUE(first->gameObject().activeInHierarchy());
        if (row.parameter) {
            EXPECT_EQ(ParameterOf(*first, row.parameter), 2);
        }
        // Being the last child puts the screen after those that earlier rows left in the same
        // container.
        EXPECT_EQ(first->transform().GetSiblingIndex(), first->transform().parent()->childCount() - 1);
    }
    // The second call passed i == 2, which makes the flag true; the first had passed false.
    EXPECT_TRUE(UIManager::As<ProbeScreen>(ui->noticeMenu)->checkInternet);
}

TEST_F(UiFlowTest, WinScreenHidesTheHudFirst) {
    ui->ShowIngameMenu();
    ASSERT_TRUE(hud->gameObject().activeSelf());
    // The HUD was confirmed visible just before, so its being hidden afterwards is the work of
    // ShowWinMenu.
    ui->ShowWinMenu();
    EXPECT_FALSE(hud->gameObject().activeSelf());
    ASSERT_NE(UIManager::As<ProbeScreen>(ui->winMenu), nullptr);
    EXPECT_TRUE(ui->winMenu->gameObject().activeInHierarchy());
    EXPECT_EQ(ui->winMenu->transform().parent(), &Find("Canvas/ParentUI1")->transform());
}

TEST_F(UiFlowTest, AnUncachedScreenIsDestroyedOnHideAndMadeAfreshOnTheNextShow) {
    ui->ShowBuyItemMenu(eBooster::Freeze);
    ProbeScreen* first = UIManager::As<ProbeScreen>(ui->buyItemMenu);
    first->canCache = false;
    first->Hide();
    // Destruction is seen after a frame has passed; the handle then reads as empty although nobody
    // reset it.
    engine.Frame();
    EXPECT_FALSE(ui->buyItemMenu);

    ui->ShowBuyItemMenu(eBooster::Rocket);
    ProbeScreen* second = UIManager::As<ProbeScreen>(ui->buyItemMenu);
    ASSERT_NE(second, nullptr);
    // A count of 1 shows a new object, since a reused one would have reached 2. The single child
    // confirms the old one is gone.
    EXPECT_EQ(second->shows, 1);
    EXPECT_EQ(second->eBooster, 2);
    EXPECT_EQ(Find("Canvas/ParentUI1")->transform().childCount(), 1);

    second->canCache = false;
    second->Hide();
    // The hidden screen is still waiting for its destruction here. The show must not hand that
    // object out again, or the frame below would take the new screen away with it.
    ui->ShowBuyItemMenu(eBooster::Shuffle); // in the same frame as the hide
    engine.Frame();
    auto* third = UIManager::As<ProbeScreen>(ui->buyItemMenu);
    ASSERT_NE(third, nullptr);
    EXPECT_TRUE(third->gameObject().activeInHierarchy());
    EXPECT_EQ(third->eBooster, 1);
}

TEST_F(UiFlowTest, AShowWithoutATemplateDoesNothing) {
    // A store without the cheat screen's template.
    const auto empty = std::filesystem::temp_directory_path() / "capy-no-templates";
    std::filesystem::create_directories(empty);
    // Replaces every resource root, so no template can be found; TearDown sets the roots again for
    // later tests.
    ResourcePaths::SetRoots({empty});
    ui->cheatMenu.reset();
    ui->ShowCheatMenu();
    EXPECT_FALSE(ui->cheatMenu);
    EXPECT_EQ(Find("Canvas/ParentUI2")->transform().childCount(), 0);
}

TEST_F(UiFlowTest, TheRatingScreenComesFromItsTemplateUnderTheSecondContainer) {
    ui->ShowRateMenu();
    ASSERT_TRUE(ui->rateMenu);
    EXPECT_EQ(ui->rateMenu->transform().parent(), &Find("Canvas/ParentUI2")->transform());
    ui->ShowRateMenu();
    EXPECT_EQ(Find("Canvas/ParentUI2")->transform().childCount(), 1);
}

// The fixture starts this player on level 2, which leads to the home screen rather than into a
// level.
TEST_F(UiFlowTest, AContinuingPlayerStartsOnTheHomeScreenWithNoLevelLoaded) {
    EXPECT_FALSE(UserConfig::Instance().isLoading);
    EXPECT_TRUE(ui->mainMenu->gameObject().activeInHierarchy());
    EXPECT_FALSE(hud->gameObject().activeInHierarchy());
    EXPECT_FALSE(game->canControl);
}

TEST_F(UiFlowNewPlayerTest, ANewPlayerGoesStraightIntoLevelOneWithTheHud) {
    EXPECT_FALSE(UserConfig::Instance().isLoading);
    EXPECT_FALSE(ui->mainMenu->gameObject().activeInHierarchy());
    EXPECT_TRUE(hud->gameObject().activeInHierarchy());
    EXPECT_TRUE(game->canControl); // LoadLevel gave control to the player
    EXPECT_EQ(hud->levelTxt->text, "Lv 1");
}

TEST_F(UiFlowTest, PurchasedShowsItsNoticeOnlyWhenNoNoticeIsOnScreen) {
    // With no notice made yet, the event has to create the screen itself.
    engine.events().Emit("Purchased");
    auto* notice = UIManager::As<ProbeScreen>(ui->noticeMenu);
    ASSERT_NE(notice, nullptr);
    EXPECT_EQ(notice->content, "Successfully Purchase");
    EXPECT_FALSE(notice->checkInternet);

    ui->ShowNoticeMenu("Not enough coin", false);
    // A notice is already up, so the event must leave both its text and its count alone: 2 is one
    // show from the first event and one from the direct call.
    engine.events().Emit("Purchased");
    EXPECT_EQ(notice->content, "Not enough coin");
    EXPECT_EQ(notice->shows, 2);

    // Hiding keeps the cached object, so the same pointer stays valid and its count goes on to 3.
    notice->Hide();
    engine.events().Emit("Purchased");
    EXPECT_EQ(notice->content, "Successfully Purchase");
    EXPECT_EQ(notice->shows, 3);
}

TEST_F(UiFlowTest, TheBoosterBackdropFadesInOverAQuarterSecondThenCallsItsEvent) {
    SpriteRenderer* backdrop = ui->bgItem;
    ASSERT_NE(backdrop, nullptr);
    EXPECT_FALSE(backdrop->gameObject().activeSelf());

    int calls = 0;
    ui->ShowBGItem([&calls] { ++calls; });
    EXPECT_TRUE(backdrop->gameObject().activeSelf());
    EXPECT_EQ(backdrop->color, (Color{0, 0, 0, 0}));
    // One frame before the end of the 15: the linear fade has reached 0.85 * 14 / 15, about 0.793,
    // and the event must not have fired yet.
    Run(14);
    EXPECT_NEAR(backdrop->color.a, 0.85f * 14 / 15, 1e-4);
    EXPECT_EQ(calls, 0);
    Run(1);
    EXPECT_FLOAT_EQ(backdrop->color.a, 0.85f);
    EXPECT_EQ(calls, 1);

    // Starting again resets the alpha to 0 at once, and the earlier callback must not be kept:
    // calls stays at 1.
    ui->ShowBGItem(); // an empty event: the same fade, nothing to call
    EXPECT_EQ(backdrop->color.a, 0);
    Run(15);
    EXPECT_FLOAT_EQ(backdrop->color.a, 0.85f);
    EXPECT_EQ(calls, 1);
}

TEST_F(UiFlowNewPlayerTest, TheFingerIsOnTheInterfaceOnlyWhileItTouchesAnInterfaceElement) {
    engine.Frame(); // the HUD, shown by the start decision, starts and binds its buttons
    // The tutorial could lie over the HUD and take the touch meant for the button.
    hud->tutorialUI->Hide();
    EXPECT_FALSE(ui->IsPoiterUI());
    EXPECT_FALSE(ui->OnPointerDown());
    EXPECT_EQ(ui->PositionTouch(), (Vec3{0, 0, 0}));

    const std::optional<Vec2> button = ClickPointOf(engine, "IngameMenu.PressedSettingBtn");
    ASSERT_TRUE(button.has_value());
    const Vec2 onButton = *button;
    engine.input().QueuePointerDown(onButton);
    engine.Frame();
    EXPECT_TRUE(ui->IsPoiterUI());
    EXPECT_TRUE(ui->OnPointerDown());
    EXPECT_EQ(ui->PositionTouch(), (Vec3{onButton.x, onButton.y, 0}));
    engine.input().QueuePointerUp(onButton);
    // The release is reported for the frame that handles it; the touch is gone from the interface
    // one frame later.
    engine.Frame();
    EXPECT_TRUE(ui->OnPointerUp());
    engine.Frame();
    EXPECT_FALSE(ui->IsPoiterUI()); // nothing touches the screen any more

    const Vec2 onBoard{540, 1000};
    engine.input().QueuePointerDown(onBoard);
    engine.Frame();
    // A press on the board still counts as a pointer down, but not as one on the interface, which
    // lets the two be told apart.
    EXPECT_FALSE(ui->IsPoiterUI());
    EXPECT_TRUE(ui->OnPointerDown());
}

TEST_F(UiFlowTest, OnlyTheLiveScreenManagerIsTheFlowsWayToTheScreens) {
    EXPECT_EQ(LevelScreens::Current(), static_cast<LevelScreens*>(ui));
    engine.CreateGameObject("Second")->AddComponent<UIManager>();
    // Gives the second manager a frame to start and remove itself; the first must still be the
    // registered one.
    Run(1);
    EXPECT_EQ(LevelScreens::Current(), static_cast<LevelScreens*>(ui)) << "a second manager removes itself";

    engine.Destroy(&ui->gameObject());
    Run(1);
    EXPECT_EQ(LevelScreens::Current(), nullptr);
    // Ending a level with no manager alive must cope with the null Current() and still ask for its
    // sound.
    game->OnWin();
    EXPECT_EQ(sounds, std::vector<std::string>{"Win"}) << "an ending without screens only sounds";
}
