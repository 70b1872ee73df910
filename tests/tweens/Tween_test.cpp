/*
 * Runs tweens frame by frame on an engine that advances 1/60 s a frame, and checks what they
 * write, on which frame they end and which callbacks they fire. The expected numbers are durations
 * turned into frames, so 0.25 s is 15 frames. The fixture gives each test a fresh engine, and the
 * tests create tweens on plain floats or on object transforms, run frames, then compare values,
 * handle states or callback logs. Later tests cover stopping tweens, changes made from inside
 * callbacks, reduced motion and the settle factor of scale animations.
 */
#include <algorithm>
#include <string>
#include <vector>

#include "TweenFixture.h"

using namespace capy;
using capy::testing::TweenTest;

namespace {

// The getter and setter both hold a reference to `value`, so the variable must outlive the tween
// or the tween must end first. Without a target the tween belongs to no object, and tests stop it
// through its handle or KillAll.
Tween FloatTween(float& value, float to, float duration, Object* target = nullptr) {
    return Tweens().To(
        target, [&value] { return value; }, [&value](float v) { value = v; }, to, duration);
}

// The expected count is (delay + duration) × 60, divided by the time scale unless the tween is
// unscaled. A 0.25 s tween at half speed needs 0.5 s of real frames, so 30; a 0.5 s delay before
// 0.25 s at full speed gives 45.
struct TimingCase {
    const char* name;
    float duration, delay;
    bool unscaled;
    float timeScale;
    int framesToComplete; // counted from the frame whose Update created the tween
};

TEST_F(TweenTest, CompletesOnTheFirstFrameWhoseTimeReachesItsEnd) {
    const TimingCase cases[] = {
        {"quarter second", 0.25f, 0, false, 1, 15},
        {"tenth of a second", 0.1f, 0, false, 1, 6},
        {"delay counts from creation", 0.25f, 0.5f, false, 1, 45},
        {"no length: same frame", 0, 0, false, 1, 0},
        {"half-speed game time", 0.25f, 0, false, 0.5f, 30},
        {"unscaled ignores the time scale", 0.25f, 0, true, 0.5f, 15},
        {"unscaled runs while the game is paused", 0.5f, 0.25f, true, 0, 45},
    };
    // One engine serves all the cases, so the time scale is set anew each round and frames are
    // counted from `created`, not from zero.
    for (const TimingCase& c : cases) {
        SCOPED_TRACE(c.name);
        engine.time().SetTimeScale(c.timeScale);
        float value = 0;
        // Stays -1 if the tween never completes, which makes the difference below negative and so
        // never equal to an expected count.
        std::int64_t completedAt = -1;
        Tween tween;
        // Creating the tween inside an Update matters for the case without length: it must
        // complete later in that same frame, a count of 0.
        const std::int64_t created = InNextUpdate([&] {
            tween = FloatTween(value, 1, c.duration).SetDelay(c.delay).SetUpdate(c.unscaled).SetEase(Ease::Linear);
            tween.OnComplete([&] { completedAt = engine.time().frameCount(); });
        });
        // The three spare frames let a late completion show up as a wrong count. They also end the
        // tween before `value`, which it writes by reference, goes out of scope.
        RunTo(created + c.framesToComplete + 3);
        EXPECT_EQ(completedAt - created, c.framesToComplete);
        EXPECT_EQ(value, 1);
        EXPECT_FALSE(tween.IsActive());
    }
}

TEST_F(TweenTest, ProgressFollowsElapsedTimeAndReadsTheStartAfterTheDelay) {
    float value = 2;
    Tween t = FloatTween(value, 4, 0.25f).SetEase(Ease::Linear).SetDelay(0.1f);
    value = 0; // changed during the delay: the tween starts from what is there when it starts
    RunTo(6 + 6);
    // Six frames of delay and six of the 15 running frames give 4 × 6/15 = 1.6. Had the start been
    // read at creation, the value would be 2 + 2 × 6/15 = 2.8.
    EXPECT_NEAR(value, 4 * 6 / 15.0f, 1e-5f);
    EXPECT_TRUE(t.IsPlaying());
}

// Each loop lasts 6 frames, so frame 8 lies 2/6 into the second one. Restart is then at 1/3, Yoyo
// on its way back at 1 - 1/3, and Incremental, which builds on the first loop's end, at 1 + 1/3.
TEST_F(TweenTest, LoopKindsPassThroughAndEndWhereExpected) {
    struct Case {
        LoopType type;
        float midSecondLoop, end;
    };
    // 0 → 1 over 0.1 s, two loops; sampled a quarter into the second loop (0.125 s, frame 7.5 → 8 is 0.1333 s).
    const Case cases[] = {
        {LoopType::Restart, 1 / 3.0f, 1}, {LoopType::Yoyo, 2 / 3.0f, 0}, {LoopType::Incremental, 4 / 3.0f, 2}};
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.type));
        float value = 0;
        bool done = false;
        FloatTween(value, 1, 0.1f).SetEase(Ease::Linear).SetLoops(2, c.type).OnComplete([&] { done = true; });
        const std::int64_t start = engine.time().frameCount();
        RunTo(start + 8);
        EXPECT_NEAR(value, c.midSecondLoop, 1e-4f);
        // One frame short of the two loops' 12, to show that OnComplete waits for the last loop
        // and does not fire after the first.
        RunTo(start + 11);
        EXPECT_FALSE(done);
        RunTo(start + 12);
        EXPECT_TRUE(done);
        EXPECT_NEAR(value, c.end, 1e-6f);
    }
}

TEST_F(TweenTest, BumpYoyoReturnsToRestAtTwoTenthsAndCompletesThen) {
    GameObject* graphic = Make("graphic");
    bool onCollided = true;
    DOLocalMoveY(graphic->transform(), 0.1f, 0.1f).SetEase(Ease::Linear).SetLoops(2, LoopType::Yoyo).OnComplete([&] {
        onCollided = false;
    });
    Run(6);
    EXPECT_NEAR(graphic->transform().localPosition().y, 0.1f, 1e-6f);
    // Frame 11 of 12: the object is still one step above rest, so the callback must not have run
    // yet.
    Run(5);
    EXPECT_TRUE(onCollided);
    EXPECT_GT(graphic->transform().localPosition().y, 0);
    Run(1); // 0.2 s
    EXPECT_FALSE(onCollided);
    EXPECT_EQ(graphic->transform().localPosition().y, 0);
}

TEST_F(TweenTest, EndlessYoyoPulsesAndNeverCompletes) {
    GameObject* text = Make("text");
    bool completed = false;
    Tween pulse =
        DOScale(text->transform(), 1.1f, 0.5f).SetEase(Ease::Linear).SetLoops(-1, LoopType::Yoyo).OnComplete([&] {
            completed = true;
        });
    RunTo(30);
    EXPECT_NEAR(text->transform().localScale().x, 1.1f, 1e-5f);
    RunTo(60);
    EXPECT_NEAR(text->transform().localScale().x, 1.0f, 1e-5f);
    // 615 frames are ten full round trips of 60 plus 15, half of a 30-frame leg, so the scale is
    // halfway between 1 and 1.1. This would show any drift built up over many loops.
    RunTo(600 + 15);
    EXPECT_NEAR(text->transform().localScale().y, 1.05f, 1e-5f);
    EXPECT_FALSE(completed);
    EXPECT_TRUE(pulse.IsPlaying());
    // An endless tween has no total length and reports -1.
    EXPECT_EQ(pulse.Duration(), -1);
}

TEST_F(TweenTest, RelativeAndFromValues) {
    GameObject* go = Make();
    go->transform().SetLocalPosition({1, 2, 0});
    // With SetRelative the 3 is an offset from the start: 1 + 3 = 4.
    DOLocalMoveX(go->transform(), 3, 0.1f).SetRelative();
    Run(6);
    EXPECT_FLOAT_EQ(go->transform().localPosition().x, 4);

    // From jumps to the given value at once and runs back to where the object was.
    GameObject* popup = Make("popup");
    DOScale(popup->transform(), 0.0f, 0.5f).From().SetEase(Ease::Linear);
    // Checked before any frame runs, because From must write the value when it is called;
    // otherwise the popup would show at full size for a moment.
    EXPECT_EQ(popup->transform().localScale(), (Vec3{0, 0, 0}));
    Run(15);
    EXPECT_NEAR(popup->transform().localScale().x, 0.5f, 1e-5f);
    Run(15);
    EXPECT_EQ(popup->transform().localScale(), (Vec3{1, 1, 1}));
}

TEST_F(TweenTest, PauseHoldsTheTweenAndPlayResumesWhereItWas) {
    float value = 0;
    Tween t = FloatTween(value, 1, 0.25f).SetEase(Ease::Linear);
    Run(5);
    t.Pause();
    EXPECT_FALSE(t.IsPlaying());
    EXPECT_TRUE(t.IsActive());
    // Longer than the 10 frames the tween has left, so it would have finished here if the pause
    // did not stop its clock.
    Run(20);
    EXPECT_NEAR(value, 5 / 15.0f, 1e-5f);
    t.Play();
    // 5 frames before the pause and 9 after make 14 of 15, so the tween is still active and ends
    // on the next frame.
    Run(9);
    EXPECT_TRUE(t.IsActive());
    Run(1);
    EXPECT_FALSE(t.IsActive());
    EXPECT_EQ(value, 1);
}

TEST_F(TweenTest, KillByTargetStopsOnlyThatTargetsTweens) {
    GameObject* a = Make("a");
    GameObject* b = Make("b");
    std::vector<std::string> log;
    DOLocalMoveX(a->transform(), 5, 1).OnComplete([&] { log.push_back("a.x complete"); }).OnKill([&] {
        log.push_back("a.x kill");
    });
    DOScale(a->transform(), 2.0f, 1).OnKill([&] { log.push_back("a.scale kill"); });
    Tween bMove = DOLocalMoveX(b->transform(), 5, 0.5f).SetEase(Ease::Linear);
    Run(3);
    const float aX = a->transform().localPosition().x;
    EXPECT_EQ(Tweens().Kill(a), 2);
    // A plain kill fires OnKill but not OnComplete, here in the order the tweens were created.
    EXPECT_EQ(log, (std::vector<std::string>{"a.x kill", "a.scale kill"}));
    EXPECT_FALSE(Tweens().IsTweening(a));
    EXPECT_TRUE(Tweens().IsTweening(b));
    // Takes b's tween to 33 frames, past its 30, so b arrives while a stays where the kill left
    // it.
    Run(30);
    EXPECT_EQ(a->transform().localPosition().x, aX);
    EXPECT_EQ(b->transform().localPosition().x, 5);
    EXPECT_EQ(Tweens().Kill(a), 0);
    DOScale(b->transform(), 3.0f, 1);
    EXPECT_EQ(Tweens().Kill(&b->transform()), 1); // a transform's tweens are its object's
}

TEST_F(TweenTest, KillWithCompleteJumpsToTheEndFirst) {
    GameObject* go = Make();
    std::vector<std::string> log;
    Tween t = DOLocalMoveY(go->transform(), 3, 1)
                  .SetDelay(2)
                  .OnStart([&] { log.push_back("start"); })
                  .OnComplete([&] { log.push_back("complete"); })
                  .OnKill([&] { log.push_back("kill"); });
    Run(2);
    // Only 2 frames of the 2 s delay have passed, so completing has to start the tween first. That
    // is why "start" is logged before "complete", with "kill" last.
    EXPECT_EQ(Tweens().Kill(go, true), 1);
    EXPECT_EQ(go->transform().localPosition().y, 3);
    EXPECT_EQ(log, (std::vector<std::string>{"start", "complete", "kill"}));
    EXPECT_TRUE(t.IsComplete());
    t.Kill(); // a stopped tween's handle is inert
    t.SetDelay(1).OnComplete([&] { log.push_back("again"); });
    Run(5);
    // Still three entries: neither the second Kill nor the OnComplete added to the stopped tween
    // had any effect.
    EXPECT_EQ(log.size(), 3u);
}

TEST_F(TweenTest, DestroyedTargetStopsItsTweenWithoutCallbacks) {
    GameObject* coin = Make("coin");
    int calls = 0;
    Tween t =
        DOMove(coin->transform(), {3, 3, 0}, 0.25f).OnUpdate([&] { ++calls; }).OnComplete([&] { ++calls; }).OnKill([&] {
            ++calls;
        });
    Run(5);
    // One OnUpdate call per frame so far. Destroy only marks the object, so one more is expected,
    // while OnComplete and OnKill stay silent.
    const int before = calls;
    Destroy(coin);
    Run(20);                      // the setter would touch freed memory if it still ran
    EXPECT_EQ(calls, before + 1); // the step of the frame it was marked in still ran
    EXPECT_FALSE(t.IsActive());
    EXPECT_EQ(Tweens().ActiveCount(), 0u);
}

TEST_F(TweenTest, TweensKeepRunningOnInactiveTargets) {
    GameObject* go = Make();
    go->SetActive(false);
    DOLocalMoveX(go->transform(), 1, 0.1f);
    Run(6);
    EXPECT_EQ(go->transform().localPosition().x, 1);
}

TEST_F(TweenTest, CallbacksMayCreateAndKillTweensTheirOwnIncluded) {
    // Coin flight: grow 0.2 s after i × 0.05 s, then fly 0.25 s after 0.15 s: lands at 0.6 + 0.05 i.
    std::vector<std::int64_t> landed(3, -1);
    std::vector<GameObject*> coins;
    InNextUpdate([&] {
        for (int i = 0; i < 3; ++i) {
            GameObject* coin = Make("coin");
            coins.push_back(coin);
            coin->transform().SetLocalScale({0, 0, 0});
            // `coin` and `i` are captured by value because the callback runs long after this loop
            // iteration has ended.
            DOScale(coin->transform(), 1.0f, 0.2f).SetEase(Ease::OutBack).SetDelay(i * 0.05f).OnComplete([&, coin, i] {
                DOMove(coin->transform(), {5, 9, 0}, 0.25f).SetEase(Ease::Linear).SetDelay(0.15f).OnComplete([&, i] {
                    landed[static_cast<std::size_t>(i)] = engine.time().frameCount();
                });
            });
        }
    });
    const std::int64_t created = engine.time().frameCount();
    RunTo(created + 60);
    // Coin i finishes growing at frame 12 + 3i. The flight is created in that callback and counts
    // its 9 frames of delay and 15 of movement from there, so it lands at 36 + 3i.
    EXPECT_EQ(landed, (std::vector<std::int64_t>{created + 36, created + 39, created + 42}));
    EXPECT_EQ(coins[2]->transform().position(), (Vec3{5, 9, 0}));

    // A tween that kills itself from OnUpdate, one that kills another, one that kills them all.
    float a = 0, b = 0, c = 0;
    int aUpdates = 0;
    Tween ta, tb;
    // `ta` is declared before it is assigned so that the callback can reach its own handle by
    // reference.
    ta = FloatTween(a, 1, 1).OnUpdate([&] {
        if (++aUpdates == 2) ta.Kill();
    });
    tb = FloatTween(b, 1, 1);
    // On its third frame this tween ends with c at 1, stops tb and creates a successor. The
    // successor's OnStart kills everything, itself included, before it writes a value, so c stays
    // 1.
    FloatTween(c, 1, 0.05f).OnComplete([&] {
        tb.Kill();
        FloatTween(c, 2, 0.05f).OnStart([&] { Tweens().KillAll(); });
    });
    Run(10);
    EXPECT_EQ(aUpdates, 2);
    EXPECT_FALSE(ta.IsActive());
    EXPECT_FALSE(tb.IsActive());
    EXPECT_EQ(c, 1);
    EXPECT_EQ(Tweens().ActiveCount(), 0u);
}

TEST_F(TweenTest, CompletingFromItsOwnCallbackIsHarmless) {
    float value = 0;
    int completes = 0;
    Tween t;
    // Complete is called from the tween's own step, and OnComplete then asks for completion again
    // through Kill(true). The nested request must not fire OnComplete a second time.
    t = FloatTween(value, 1, 0.5f).OnUpdate([&] { t.Complete(); }).OnComplete([&] {
        ++completes;
        t.Kill(true);
    });
    // Kill(complete) from its own OnUpdate still completes it, after the step is over.
    float other = 0;
    std::vector<std::string> log;
    Tween u;
    u = FloatTween(other, 2, 0.5f)
            .OnUpdate([&] { u.Kill(true); })
            .OnComplete([&] { log.push_back("complete"); })
            .OnKill([&] { log.push_back("kill"); });
    // Three frames are far short of the 30 the tweens would need, so the end values below can only
    // come from the calls in the callbacks.
    Run(3);
    EXPECT_EQ(completes, 1);
    EXPECT_EQ(value, 1);
    EXPECT_EQ(other, 2);
    EXPECT_EQ(log, (std::vector<std::string>{"complete", "kill"}));
}

TEST_F(TweenTest, KillByIdAndValueTypes) {
    Color color = Color::Clear();
    Vec2 anchored{0, 1150};
    Tweens()
        .To(
            nullptr, [&] { return color; }, [&](Color c) { color = c; }, Color{0, 0, 0, 0.85f}, 0.25f)
        .SetEase(Ease::Linear);
    Tweens()
        .To(
            nullptr, [&] { return anchored; }, [&](Vec2 v) { anchored = v; }, Vec2{0, 0}, 0.25f)
        .SetId("board");
    double fill = 1; // arithmetic types run as float
    Tweens().To(
        nullptr, [&] { return static_cast<float>(fill); }, [&](float f) { fill = f; }, 0, 0.25);
    Run(1);
    EXPECT_EQ(Tweens().KillById(""), 0);
    EXPECT_EQ(Tweens().KillById("board"), 1);
    // Taken after one step and the kill. The 15 further frames finish the other two tweens, so an
    // unchanged value shows that only the named one was stopped.
    const Vec2 held = anchored;
    Run(15);
    EXPECT_FLOAT_EQ(color.a, 0.85f);
    EXPECT_EQ(anchored, held);
    EXPECT_EQ(fill, 0);
}

} // namespace

namespace {

// A player who asked for less motion sees popups settle without their overshoot, in
// sequences too; the curve is read each step, so the switch takes effect at once.
TEST_F(TweenTest, ReducedMotionPlaysOvershootingCurvesWithoutTheOvershoot) {
    for (const bool reduced : {false, true}) {
        engine.screen().reduceMotion = reduced;
        // `highest` keeps the largest value either tween reached on any frame, since an overshoot
        // is gone again by the end.
        float alone = 0, member = 0, highest = 0;
        FloatTween(alone, 1, 0.5f).SetEase(Ease::OutBack);
        TweenSequence s = Tweens().CreateSequence();
        // A tween inside a sequence is checked next to a standalone one because reduced motion has
        // to apply to both.
        s.Append(FloatTween(member, 1, 0.5f).SetEase(Ease::OutElastic));
        // Ten frames more than the 30 the tweens last, so both stand exactly at 1 afterwards, with
        // or without the overshoot.
        for (int i = 0; i < 40; ++i) {
            engine.Frame();
            highest = std::max({highest, alone, member});
        }
        EXPECT_EQ(alone, 1.0f);
        EXPECT_EQ(member, 1.0f);
        if (reduced) EXPECT_LE(highest, 1.0f) << "no curve passes its end";
        else EXPECT_GT(highest, 1.05f) << "the curves overshoot as authored";
    }
}

} // namespace

namespace capy::testing {

// A growing or shrinking object tells what size it is drawn at once its scale animations end,
// so that its pictures are made once at that size: what it shows now times the factor is its
// largest size, under a scaled parent too, and nothing is left once it stands still.
TEST_F(TweenTest, ScaleAnimationsTellTheSizeTheyWillSettleAt) {
    GameObject* popup = Make("popup");
    GameObject* label = engine.CreateGameObject("label", &popup->transform());
    popup->transform().SetLocalScale({0, 0, 0});
    DOScale(popup->transform(), 1.0f, 0.25f).SetEase(Ease::Linear);
    EXPECT_FLOAT_EQ(label->transform().SettleFactor(), 1); // not started: nothing known yet
    Run(3);
    // After 3 of 15 frames the popup is at 0.2, so the label's factor must be 5. The label has no
    // animation of its own yet; the factor comes from its parent.
    EXPECT_NEAR(popup->transform().localScale().y * label->transform().SettleFactor(), 1, 1e-5f);
    label->transform().SetLocalScale({2, 2, 2});
    DOScale(label->transform(), 1.0f, 0.25f).SetEase(Ease::Linear); // shrinking from 2 inside it
    Run(3);
    // The popup is now at 0.4 and the label at 1.8. A shrinking object counts with the size it
    // started from, so the largest size is 1 × 2 and the factor is 2 / 0.72, about 2.78.
    EXPECT_NEAR(popup->transform().localScale().y * label->transform().localScale().y *
                    label->transform().SettleFactor(),
                2, 1e-4f);
    // 21 frames in all, past the popup's end at 15 and the label's at 18, so the factor is back to
    // 1.
    Run(15);
    EXPECT_FLOAT_EQ(popup->transform().localScale().y, 1);
    EXPECT_FLOAT_EQ(label->transform().SettleFactor(), 1);

    DOScale(popup->transform(), 0.5f, 0.25f).SetEase(Ease::Linear);
    Run(5);
    EXPECT_GT(label->transform().SettleFactor(), 1);
    popup->transform().SetLocalScale({1, 1, 1}); // set from elsewhere: the goal is gone
    // Read without running a frame: setting the scale directly must drop the goal at once, even
    // though the tween has not reached its end.
    EXPECT_FLOAT_EQ(label->transform().SettleFactor(), 1);
}

} // namespace capy::testing
