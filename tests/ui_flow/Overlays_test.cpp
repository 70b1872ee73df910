/*
 * Drives the fade cover, the hand and arrow tutorials, the delayed animation player and the rating
 * screen on the live game canvas, counting frames to pin down when each step happens. Time is
 * measured at 60 frames a second, so Run(60) stands for one second and Run(30) for half.
 * OverlayTest builds on the shared canvas fixture, swaps the home screen for the HUD and then aims
 * raycasts at canvas points to learn what would receive a touch. Checks placed one frame before
 * and after a change fix its exact moment.
 */
#include "UiFlowFixture.h"
#include "engine/Animator.h"
#include "engine/Canvas.h"
#include "engine/HoleMask.h"
#include "engine/Image.h"
#include "engine/ReferenceChecker.h"
#include "menus/UiState.h"
#include "ui/FadeMenu.h"
#include "ui/PlayAnim.h"
#include "ui/RatePanel.h"
#include "ui/TransitionUI.h"

using namespace capy;
using namespace capy::test;

namespace {

class OverlayTest : public UiFlowTest {
public:
    // The base SetUp has to run first, because it creates the canvas and fills in ui and hud,
    // which are read here. The closing frame lets the newly shown HUD start before a test touches
    // it.
    void SetUp() override {
        UiFlowTest::SetUp();
        fade = FadeMenu::Instance();
        tutorial = hud->tutorialUI;
        ui->mainMenu->Hide();
        ui->ShowIngameMenu();
        engine.Frame();
    }
    // Probes the centre of the canvas only. With the home screen hidden, a hit there means that an
    // overlay is taking touches.
    bool Blocked() { return engine.Service<EventSystem>().RaycastTop(ScreenOfCanvas({0, 0})) != nullptr; }
    /// A canvas position (from the screen's centre) in screen pixels.
    Vec2 ScreenOfCanvas(Vec2 p) {
        // Canvas units are scaled to pixels around the screen's centre: at a scale factor of 0.5,
        // {100, -300} becomes half the width plus 50 and half the height minus 150.
        const float s = Find("Canvas")->GetComponent<Canvas>()->scaleFactor();
        return {engine.screen().width / 2.0f + p.x * s, engine.screen().height / 2.0f + p.y * s};
    }
    GameObject* TopAt(Vec2 canvasPoint) {
        return engine.Service<EventSystem>().RaycastTop(ScreenOfCanvas(canvasPoint));
    }
    // Looks at the whole parent chain, so a component that is switched on under a hidden parent
    // counts as not shown.
    bool Shown(Component* c) { return c->gameObject().activeInHierarchy(); }

    FadeMenu* fade = nullptr;
    TutorialUI* tutorial = nullptr;
};

} // namespace

TEST_F(OverlayTest, AFadeRunsItsActionOnceWithTheScreenCoveredAndIsGoneAfterOneAndAHalfSeconds) {
    Image* cover = fade->transitionUI->gameObject().GetComponent<Image>();
    int calls = 0;
    // Starts at -1, a value no cover alpha has, so an action that never ran can't be mistaken for
    // one that ran with a clear cover.
    float coverAtCall = -1;
    fade->Fade([&] {
        ++calls;
        coverAtCall = cover->color.a;
    });
    EXPECT_EQ(FadeState()["active"], true);
    EXPECT_TRUE(fade->blockObj->activeInHierarchy());
    EXPECT_TRUE(Blocked());
    // Stops one frame short of the full second: the action has run by now, but touches are still
    // held back.
    Run(59);
    EXPECT_EQ(calls, 1);
    EXPECT_FLOAT_EQ(coverAtCall, 1);
    EXPECT_TRUE(Blocked());
    Run(1);
    EXPECT_FALSE(fade->blockObj->activeInHierarchy());
    EXPECT_FALSE(Blocked()); // the last half second lets touches through again
    EXPECT_EQ(FadeState()["active"], true);
    Run(29);
    EXPECT_EQ(FadeState()["active"], true);
    Run(1);
    EXPECT_EQ(FadeState()["active"], false);
    EXPECT_EQ(calls, 1);
    EXPECT_FLOAT_EQ(cover->color.a, 0);
}

TEST_F(OverlayTest, AFadeStartedWhileAnotherWaitsKeepsBothActions) {
    std::vector<int> order;
    fade->Fade([&] { order.push_back(1); });
    Run(10);
    // Ten frames in, the first cover is still closing and its action is still waiting. The second
    // call must queue behind that action, not replace it.
    fade->Fade([&] { order.push_back(2); });
    Run(60);
    EXPECT_EQ(order, (std::vector<int>{1, 2}));
    // Frame 100 in total, which is 90 frames after the second fade began, so the later call
    // decides when the fade ends.
    Run(30);
    EXPECT_EQ(FadeState()["active"], false);
}

TEST_F(OverlayTest, AnActionWhoseCoverHasNotEndedAfterOneSecondIsDropped) {
    int calls = 0;
    // A clip of 0.45 s played at 0.3 speed lasts 0.45 / 0.3 = 1.5 s, well past the one second that
    // an action may wait for its cover.
    fade->transitionUI->anim->speed = 0.3f; // "FadeIn" now takes 1.5 s
    fade->Fade([&] { ++calls; });
    Run(90);
    EXPECT_EQ(calls, 0);
    // The stored callback must be cleared as well, or the late end of the cover would still run
    // it.
    EXPECT_FALSE(fade->transitionUI->evt);
}

TEST_F(OverlayTest, AFadeWithoutItsCoverOrItsRunningObjectStillRunsTheAction) {
    int calls = 0;
    fade->transitionUI = nullptr;
    fade->Fade([&] { ++calls; });
    // Checked before any frame has run: with no cover to wait for, the action is called inside
    // Fade itself.
    EXPECT_EQ(calls, 1);
    Run(90);
    EXPECT_EQ(FadeState()["active"], false);

    fade->gameObject().SetActive(false); // routines cannot run on it
    fade->Fade([&] { ++calls; });
    EXPECT_EQ(calls, 2);
    // With no routine to switch the menu off later, it must not be left on, where it would stay
    // over the game.
    EXPECT_FALSE(fade->fadeMenu->activeSelf());
}

TEST_F(OverlayTest, AHandTutorialWithoutAHoleShowsOnlyTheHand) {
    tutorial->ShowHandTutorial("TutorialDrag", "Drag", {300, 300}, {0, 0}, {0, 635}, {0, 0});
    Run(10); // that hole is still closing: its end must not show anything of this tutorial
    // A hole size of {0, 0} selects the variant without a hole; the last point is where the hand
    // goes.
    tutorial->ShowHandTutorial("TutorialTap", "Tap here", {0, 0}, {10, 10}, {0, 100}, {-240, -700});
    EXPECT_TRUE(Shown(tutorial));
    EXPECT_TRUE(Shown(tutorial->handRect));
    EXPECT_EQ(tutorial->handRect->anchoredPosition, (Vec2{-240, -700}));
    EXPECT_FALSE(Shown(tutorial->unmaskPanel));
    EXPECT_FALSE(tutorial->blockUI->activeSelf());
    EXPECT_FALSE(Shown(tutorial->contentTxt));
    EXPECT_EQ(tutorial->anim->currentState(), "TutorialTap");
    // Passes the 21st frame of the first tutorial, when its hole would have finished closing and
    // shown its text.
    Run(30);
    EXPECT_FALSE(Shown(tutorial->contentTxt));
    EXPECT_EQ(TopAt({0, 0}), nullptr); // nothing darkened, nothing blocked
}

TEST_F(OverlayTest, AHandTutorialClosesItsHoleWithTouchesBlockedThenPulsesItsText) {
    tutorial->ShowHandTutorial("TutorialDrag", "Drag to turn", {300, 200}, {100, -300}, {0, 635}, {100, -300});
    // The hole starts at 5000 x 5000 and shrinks to the requested size around the target, while
    // blockUI holds touches until it gets there.
    EXPECT_EQ(tutorial->unmaskRect->sizeDelta, (Vec2{5000, 5000}));
    EXPECT_EQ(tutorial->unmaskRect->anchoredPosition, (Vec2{100, -300}));
    EXPECT_TRUE(tutorial->blockUI->activeInHierarchy());
    EXPECT_FALSE(Shown(tutorial->handRect));
    Run(20);
    EXPECT_TRUE(tutorial->blockUI->activeInHierarchy());
    EXPECT_FALSE(Shown(tutorial->contentTxt));
    Run(1);
    EXPECT_EQ(tutorial->unmaskRect->sizeDelta, (Vec2{300, 200}));
    EXPECT_FALSE(tutorial->blockUI->activeInHierarchy());
    EXPECT_TRUE(Shown(tutorial->contentTxt));
    EXPECT_TRUE(Shown(tutorial->handRect));
    EXPECT_EQ(tutorial->contentTxt->text, "Drag to turn");
    EXPECT_EQ(tutorial->anim->currentState(), "TutorialDrag");

    // The dark panel takes touches outside its hole; inside it they reach what lies beneath.
    EXPECT_EQ(TopAt({0, 0}), &tutorial->unmaskPanel->gameObject());
    EXPECT_EQ(TopAt({100, -300}), nullptr);

    Transform& text = tutorial->contentTxt->transform();
    // One pulse takes 60 frames: up to 1.1 in the first 30 and back to 1 in the next 30.
    Run(30);
    EXPECT_NEAR(text.localScale().x, 1.1f, 1e-4);
    Run(30);
    EXPECT_NEAR(text.localScale().x, 1.0f, 1e-4);

    tutorial->Hide();
    EXPECT_FALSE(Shown(tutorial));
    // Showing it again must start from the wide hole, unscaled text and hidden content, with
    // nothing left over from the finished run.
    tutorial->ShowHandTutorial("TutorialTap", "Again", {300, 200}, {0, 0}, {0, 635}, {0, 0});
    EXPECT_EQ(tutorial->unmaskRect->sizeDelta, (Vec2{5000, 5000}));
    EXPECT_FLOAT_EQ(text.localScale().x, 1);
    EXPECT_FALSE(Shown(tutorial->contentTxt));
}

TEST_F(OverlayTest, AnArrowTutorialAfterAHandOnlyOneStillCutsItsHole) {
    // This call leaves the dark panel switched off, so the arrow tutorial has to switch it back on
    // to have something to cut.
    tutorial->ShowHandTutorial("TutorialTap", "", {0, 0}, {}, {}, {});
    tutorial->ShowArrowTutorial("Look", {200, 200}, {0, 300}, {0, 600}, {0, 120}, 90);
    EXPECT_FALSE(Shown(tutorial->arrowRect));
    EXPECT_FLOAT_EQ(tutorial->arrowRect->transform().localEulerZ(), 90);
    Run(21);
    EXPECT_TRUE(Shown(tutorial->arrowRect));
    EXPECT_TRUE(Shown(tutorial->contentTxt));
    EXPECT_FALSE(Shown(tutorial->handRect));
    EXPECT_EQ(TopAt({0, 300}), nullptr);
    EXPECT_EQ(TopAt({300, -300}), &tutorial->unmaskPanel->gameObject());
    Run(30);
    EXPECT_FLOAT_EQ(tutorial->contentTxt->transform().localScale().x, 1); // no pulse in arrow mode
    EXPECT_EQ(TutorialState()["anim"], "");
}

TEST_F(OverlayTest, PlayAnimShowsAndPlaysItsStateHalfASecondAfterStarting) {
    GameObject* holder = engine.CreateGameObject("Holder");
    GameObject* target = engine.CreateGameObject("Hand", &holder->transform());
    auto* animator = target->AddComponent<Animator>();
    animator->clips = {
        R"({"name": "Wave", "duration": 1, "loop": true, "curves": [{"path": "", "property": "scale.x", "keys": [[0, 1], [1, 2]]}]})"};
    // PlayAnim sits on the parent because it switches the animated object off while it waits.
    auto* play = holder->AddComponent<PlayAnim>();
    play->animator = animator;
    play->anim = "Wave";
    // Runs Start, which hides the target; the 30 frames of delay are counted from here.
    engine.Frame();
    EXPECT_FALSE(target->activeSelf());
    Run(29);
    EXPECT_FALSE(target->activeSelf());
    Run(1);
    EXPECT_TRUE(target->activeSelf());
    EXPECT_EQ(animator->currentState(), "Wave");
}

TEST(DeviceQuery, OnlyADeviceWithoutAstcAndUnderHalfAGigabyteIsLowOnMemory) {
    struct Row {
        bool astc;
        int memory;
        bool low;
    };
    // 511 and 512 sit on either side of the limit, and the first two rows show that ASTC support
    // overrules the memory size, even at 128.
    for (const Row& row :
         {Row{true, 128, false}, Row{true, 4096, false}, Row{false, 511, true}, Row{false, 512, false}})
        EXPECT_EQ(FadeMenu::IsLowMemoryDevice(row.astc, row.memory), row.low) << row.astc << " " << row.memory;
    EXPECT_FALSE(FadeMenu::SupportASTCFormat());
    EXPECT_FALSE(FadeMenu::IsLowMemoryDevice());
}

TEST_F(OverlayTest, TheRatingScreenLightsTheChosenStarsAndStoresTheRating) {
    // Differs from the fixture's starting level, so the 7 read back below can only come from this
    // showing.
    SetLevel(7);
    ui->ShowRateMenu();
    RatePanel* rate = ui->rateMenu.get();
    ASSERT_NE(rate, nullptr);
    engine.Frame();
    EXPECT_EQ(UserConfig::Instance().LastTimeShowRate(), 7);
    EXPECT_FALSE(rate->rateRect->activeSelf());
    auto lit = [rate] {
        int n = 0;
        for (GameObject* star : rate->stars) n += star->activeSelf() ? 1 : 0;
        return n;
    };
    EXPECT_EQ(lit(), 0);
    Run(30); // the popup has grown in
    Click("RatePanel.PressedStarBtn4");
    EXPECT_EQ(lit(), 4);
    EXPECT_TRUE(rate->stars[3]->activeSelf());
    EXPECT_EQ(rate->scoreRate, 4);
    EXPECT_TRUE(rate->rateRect->activeSelf());
    // Choosing a lower rating must switch stars 3 and 4 off again, not just light the first two.
    Click("RatePanel.PressedStarBtn2");
    EXPECT_EQ(lit(), 2);
    EXPECT_EQ(Count(sounds, "RateStar"), 2);

    Run(30);
    Click("RatePanel.PressedRateBtn");
    EXPECT_TRUE(UserConfig::Instance().Rate());
    Run(15);
    EXPECT_FALSE(rate->gameObject().activeSelf());

    ui->ShowRateMenu();
    rate->Hide();
    ui->ShowRateMenu(); // while it is still closing: it stays up
    // Twice the 15 frames a close takes, so a close that had not been cancelled would have hidden
    // the screen by now.
    Run(30);
    EXPECT_TRUE(rate->gameObject().activeSelf());
    EXPECT_FLOAT_EQ(rate->popup->localScale().x, 1);

    rate->PressedStarBtn(3);
    rate->Hide();
    // Lets the close finish this time, so the next show starts from a fully hidden screen that
    // still had three stars chosen.
    Run(15);
    ui->ShowRateMenu(); // shown again: no star chosen, no rate button
    EXPECT_EQ(lit(), 0);
    EXPECT_FALSE(rate->rateRect->activeSelf());
    EXPECT_TRUE(rate->gameObject().activeSelf());
}

TEST_F(OverlayTest, TheScreenTemplatesLoadWithEveryReferenceBound) {
    for (const char* path : {"UI/GameCanvas", "UI/IngameMenu", "UI/FadeMenu", "UI/TutorialUI", "UI/RateMenu"}) {
        SCOPED_TRACE(path);
        std::unique_ptr<GameObject> root = engine.Service<Resources>().InstantiateDetached(path);
        ASSERT_NE(root, nullptr) << engine.Service<Resources>().LastError();
        // Comparing with an empty list, instead of testing for emptiness, makes a failure print
        // the unbound references.
        EXPECT_EQ(ReferenceChecker::FindUnbound(*root), std::vector<std::string>{});
    }
}
