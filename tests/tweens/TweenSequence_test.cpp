/*
 * Checks that a sequence plays its members on one shared timeline, by running engine frames of
 * 1/60 s and sampling the driven values at chosen frames. Tweens are created on their own and then
 * handed to a sequence, which from then on decides when they start, how they loop and when they
 * stop. The tests cover joined, appended and inserted members, an ease over the whole timeline,
 * members lost on the way, and members that are refused.
 */
#include <string>
#include <vector>

#include "TweenFixture.h"

using namespace capy;
using capy::testing::TweenTest;

namespace {

// The getter and setter hold a reference to value, so the variable must outlive the frames in
// which the tween runs. The linear ease lets samples be computed as plain fractions.
Tween FloatTween(float& value, float to, float duration, Object* target = nullptr) {
    return Tweens()
        .To(
            target, [&value] { return value; }, [&value](float v) { value = v; }, to, duration)
        .SetEase(Ease::Linear);
}

TEST_F(TweenTest, PopupEntranceSequencePlaysJoinedMembersThenItsCallback) {
    GameObject* popup = Make("popup");
    popup->transform().SetLocalScale({0, 0, 0});
    float alpha = 0;
    std::int64_t calledAt = -1, completedAt = -1;
    Sequence s = Tweens().CreateSequence();
    Tween grow = DOScale(popup->transform(), 1.0f, 0.5f).SetEase(Ease::OutBack);
    s.Append(grow).Join(FloatTween(alpha, 0.85f, 0.25f)).AppendInterval(0.1f).AppendCallback([&] {
        calledAt = engine.time().frameCount();
    });
    s.OnComplete([&] { completedAt = engine.time().frameCount(); });
    // The joined fade starts together with grow and is shorter, so it adds nothing: 0.5 + 0.1 =
    // 0.6 s, which puts the callback and the completion at frame 36.
    EXPECT_FLOAT_EQ(s.Duration(), 0.6f);
    RunTo(15);
    EXPECT_FLOAT_EQ(alpha, 0.85f);
    EXPECT_NEAR(popup->transform().localScale().x, ApplyEase(Ease::OutBack, 0.5f), 1e-5f);
    RunTo(30);
    EXPECT_EQ(popup->transform().localScale(), (Vec3{1, 1, 1}));
    EXPECT_EQ(calledAt, -1);
    RunTo(40);
    EXPECT_EQ(calledAt, 36);
    EXPECT_EQ(completedAt, 36);
    EXPECT_FALSE(s.IsActive());
    EXPECT_FALSE(grow.IsActive()); // members stop with their sequence

    // Killed half-way, a sequence stops its members where they stand.
    float x = 0;
    bool memberKilled = false;
    Sequence closing = Tweens().CreateSequence();
    closing.Append(FloatTween(x, 1, 0.5f).OnKill([&] { memberKilled = true; }));
    Run(15);
    closing.Kill();
    Run(30);
    EXPECT_TRUE(memberKilled);
    EXPECT_NEAR(x, 0.5f, 1e-5f);
}

TEST_F(TweenTest, SequenceLoopsReplayMembersOnOneProperty) {
    struct Sample {
        int frame;
        float x;
    };
    struct Case {
        const char* name;
        LoopType type;
        std::vector<Sample> samples;
        int callbacks;
    };
    // x: 0 → 1 in the first 0.25 s, 1 → 3 in the next; two loops of the 0.5 s timeline.
    const Case cases[] = {
        {"restart", LoopType::Restart, {{15, 1}, {21, 1.8f}, {38, 0.1333f * 4}, {45, 1}, {60, 3}}, 2},
        {"yoyo", LoopType::Yoyo, {{15, 1}, {30, 3}, {39, 1.8f}, {54, 0.4f}, {60, 0}}, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::int64_t start = engine.time().frameCount();
        float x = 0;
        int callbacks = 0;
        Sequence s = Tweens().CreateSequence();
        s.Append(FloatTween(x, 1, 0.25f)).Append(FloatTween(x, 3, 0.25f)).AppendCallback([&] { ++callbacks; });
        s.SetLoops(2, c.type);
        for (const Sample& sample : c.samples) {
            RunTo(start + sample.frame);
            SCOPED_TRACE(sample.frame);
            EXPECT_NEAR(x, sample.x, 1e-3f);
        }
        EXPECT_EQ(callbacks, c.callbacks);
        EXPECT_FALSE(s.IsActive());
    }
}

TEST_F(TweenTest, SequenceEaseShapesTheWholeTimelineAndInsertPlacesAtATime) {
    float a = 0, b = 0;
    Sequence s = Tweens().CreateSequence();
    s.Append(FloatTween(a, 1, 1)).Insert(0.5f, FloatTween(b, 1, 0.5f));
    s.SetEase(Ease::InQuad);
    // Halfway through, InQuad puts the timeline at 0.25 s. At frame 54 it stands at 0.9 x 0.9 =
    // 0.81 s, so b, inserted at 0.5 s, is (0.81 - 0.5) / 0.5 = 0.62 done.
    RunTo(30);
    EXPECT_NEAR(a, 0.25f, 1e-4f);
    EXPECT_EQ(b, 0); // the timeline stands at 0.25 s
    RunTo(54);
    EXPECT_NEAR(a, 0.81f, 1e-4f);
    EXPECT_NEAR(b, 0.62f, 1e-4f);
}

TEST_F(TweenTest, SequenceMembersStopWithTheirTargetsWhileTheSequenceGoesOn) {
    GameObject* bg = Make("bg");
    GameObject* popup = Make("popup");
    bool done = false;
    Sequence s = Tweens().CreateSequence();
    s.Append(DOLocalMoveX(bg->transform(), 1, 0.5f))
        .Join(DOLocalMoveX(popup->transform(), 1, 0.5f).SetEase(Ease::Linear));
    s.OnComplete([&] { done = true; });
    Run(6);
    EXPECT_TRUE(Tweens().IsTweening(popup));
    // Killing by target also reaches a tween inside a sequence, and removes just that member: the
    // sequence still completes after its full 30 frames.
    EXPECT_EQ(Tweens().Kill(popup), 1);
    const float held = popup->transform().localPosition().x;
    Destroy(bg);
    Run(30);
    EXPECT_TRUE(done);
    EXPECT_EQ(popup->transform().localPosition().x, held);
}

TEST_F(TweenTest, SequenceRefusesMembersThatCannotJoin) {
    float x = 0;
    Tween stopped = FloatTween(x, 1, 1);
    stopped.Kill();
    Sequence outer = Tweens().CreateSequence();
    Sequence inner = Tweens().CreateSequence();
    inner.Append(FloatTween(x, 1, 0.25f));
    outer.Append(inner).Append(stopped).Append(outer);
    inner.Append(outer); // would make a cycle
    Tween member = FloatTween(x, 5, 0.25f);
    outer.Append(member);
    inner.Append(member); // already in a sequence
    // Only inner and member count, at 0.25 s each. They run one after the other on x, first to 1
    // and then to 5.
    EXPECT_FLOAT_EQ(outer.Duration(), 0.5f);
    RunTo(30);
    EXPECT_EQ(x, 5);
    EXPECT_FALSE(outer.IsActive());
}

} // namespace
