#include <gtest/gtest.h>

#include <cmath>
#include <optional>
#include <string>
#include <vector>

#include "engine/Animatable.h"
#include "engine/Ease.h"
#include "engine/Engine.h"
#include "engine/ResourcePaths.h"
#include "engine/SkeletonAnimation.h"

using namespace capy;

namespace {

// Stands in for a renderer with an alpha the clips drive.
struct Fader : Component, Animatable {
    // The clip writes 1 and then 0.5 here, so reading 0.8 after it has played shows the return to
    // rest.
    float alpha = 0.8f;
    bool SetAnimatedFloat(const std::string& property, float value) override {
        if (property != "alpha") return false;
        alpha = value;
        return true;
    }
    std::optional<float> GetAnimatedFloat(const std::string& property) const override {
        return property == "alpha" ? std::optional<float>(alpha) : std::nullopt;
    }
};

class SkeletonTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The roots are shared static state, so they are saved before being replaced and put back
        // in TearDown; otherwise later tests in the same process would search the test data
        // folder.
        savedRoots = ResourcePaths::Roots();
        ResourcePaths::SetRoots({CAPY_TEST_DATA_DIR});
        head = engine.CreateGameObject("Head");
        ear = engine.CreateGameObject("Ear", &head->transform());
        fader = head->AddComponent<Fader>();
        skeleton = head->AddComponent<SkeletonAnimation>();
        skeleton->skeletonData = "Skeletons/TestCapy";
    }
    void TearDown() override { ResourcePaths::SetRoots(savedRoots); }
    void Run(int frames) {
        for (int i = 0; i < frames; ++i) engine.Frame();
    }
    Transform& Ear() { return ear->transform(); }

    std::vector<std::filesystem::path> savedRoots;
    Engine engine;
    GameObject* head = nullptr;
    GameObject* ear = nullptr;
    Fader* fader = nullptr;
    SkeletonAnimation* skeleton = nullptr;
};

TEST_F(SkeletonTest, QueuedIdleFollowsTheCurrentCollidedCycle) {
    struct Case {
        const char* name;
        float defaultMix;
        int queueAtFrame; // frames of "collided" (0.5 s a cycle) played before "idle" is queued
        int switchFrame;
    };
    // A cycle lasts 30 frames. With a 0.2 s mix the switch comes 12 frames early, at 30 - 12 = 18;
    // queued at frame 36, inside the second cycle, idle waits for frame 60.
    const Case cases[] = {
        {"no mix: at the end of the first cycle", 0, 0, 30},
        {"with a mix: the fade ends at the cycle's end", 0.2f, 0, 18},
        {"queued during the second cycle: at its end", 0, 36, 60},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        skeleton->defaultMix = c.defaultMix;
        // The engine keeps running from case to case, so the switch frame is counted from here.
        // The loop below stops one frame short of it, which pins the change to a single frame.
        const std::int64_t start = engine.time().frameCount();
        ASSERT_NE(skeleton->state().SetAnimation(0, "collided", true), nullptr);
        Run(c.queueAtFrame);
        TrackEntry* idle = skeleton->state().AddAnimation(0, "idle", true, 0);
        ASSERT_NE(idle, nullptr);
        EXPECT_TRUE(idle->loop);
        while (engine.time().frameCount() < start + c.switchFrame - 1) engine.Frame();
        EXPECT_EQ(skeleton->currentAnimationName(0), "collided");
        Run(1);
        EXPECT_EQ(skeleton->currentAnimationName(0), "idle");
        Run(120);
        EXPECT_EQ(skeleton->currentAnimationName(0), "idle"); // it loops and nothing follows
    }
}

TEST_F(SkeletonTest, MixCrossFadesToTheNewPoseAndZeroSwitchesAtOnce) {
    skeleton->state().SetAnimation(0, "drag", true)->mixDuration = 0;
    Run(30);
    EXPECT_NEAR(Ear().localEulerZ(), 10, 1e-3f);
    TrackEntry* idle = skeleton->state().SetAnimation(0, "idle", true);
    EXPECT_FLOAT_EQ(idle->mixDuration, 0.2f); // the component's default
    Run(6);
    // Half-way: drag (now at 0.6 s, 8°) half faded to idle, which leaves the angle at rest (0°).
    EXPECT_NEAR(Ear().localEulerZ(), 4, 1e-3f);
    Run(6);
    EXPECT_NEAR(Ear().localEulerZ(), 0, 1e-5f);
    // Idle's clock starts when it is set, not when the fade ends, so after 6 + 6 frames it stands
    // at 0.2 s.
    const float idleAt = 12 / 60.0f;
    EXPECT_NEAR(Ear().localScale().y, 1 + 0.2f * ApplyEase(Ease::InOutSine, idleAt), 1e-4f);

    skeleton->state().SetAnimation(0, "drag", true)->mixDuration = 0;
    Run(1);
    EXPECT_NEAR(Ear().localEulerZ(), 10 * (1 / 60.0f) / 0.5f, 1e-4f);
    EXPECT_FLOAT_EQ(Ear().localScale().y, 1); // back at rest at once: drag does not key it
}

TEST_F(SkeletonTest, TimeScalesOfEntryAndComponentMultiply) {
    struct Case {
        float component, entry;
        float heightAtFrame6; // "run" rises 0.5 over its first 0.25 s
    };
    // Run climbs 2 units a second and 6 frames last 0.1 s: 1 x 2 plays 0.2 s of the clip and gives
    // 0.4, 0.5 x 2 plays 0.1 s and gives 0.2, and a component scale of 0 freezes it.
    const Case cases[] = {{1, 2, 0.4f}, {0.5f, 2, 0.2f}, {1, 1, 0.2f}, {0, 2, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.component << " x " << c.entry);
        Ear().SetLocalPosition({0, 0, 0});
        skeleton->timeScale = c.component;
        TrackEntry* run = skeleton->state().SetAnimation(0, "run", true);
        run->timeScale = c.entry;
        // With the default 0.2 s mix the fade would still be running at frame 6 and would blend in
        // the previous case's pose.
        run->mixDuration = 0;
        Run(6);
        EXPECT_NEAR(Ear().localPosition().y, c.heightAtFrame6, 1e-4f);
    }
}

TEST_F(SkeletonTest, AnimatablePropertiesAreDrivenAndEverythingReturnsToRest) {
    skeleton->defaultMix = 0;
    skeleton->state().SetAnimation(0, "collided", false);
    Run(15);
    EXPECT_EQ(fader->alpha, 1); // a step curve holds its first key
    EXPECT_NEAR(Ear().localScale().y, 0.5f, 1e-4f);
    Run(30);
    EXPECT_EQ(fader->alpha, 0.5f); // not looping: holds its last pose
    EXPECT_EQ(skeleton->currentAnimationName(0), "collided");
    skeleton->state().ClearTrack(0);
    Run(1);
    EXPECT_EQ(skeleton->currentAnimationName(0), "");
    EXPECT_EQ(fader->alpha, 0.8f);
    EXPECT_EQ(Ear().localScale().y, 1);
}

TEST_F(SkeletonTest, UnknownNamesTracksAndDataChangeNothing) {
    skeleton->state().SetAnimation(0, "idle", true);
    EXPECT_EQ(skeleton->state().SetAnimation(0, "fly", true), nullptr);
    EXPECT_EQ(skeleton->state().AddAnimation(0, "fly", true, 0), nullptr);
    EXPECT_EQ(skeleton->state().SetAnimation(-1, "idle", true), nullptr);
    EXPECT_EQ(skeleton->state().SetAnimation(1000000, "idle", true), nullptr);
    EXPECT_EQ(skeleton->currentAnimationName(0), "idle");
    EXPECT_EQ(skeleton->currentAnimationName(7), "");
    Run(3);

    skeleton->skeletonData = "Skeletons/Missing";
    // No frame runs between the new path and this call, so the changed data is noticed on access;
    // the failed load shows as a null entry and a message naming the path.
    EXPECT_EQ(skeleton->state().SetAnimation(0, "idle", true), nullptr);
    EXPECT_NE(skeleton->loadError().find("Skeletons/Missing"), std::string::npos);
    EXPECT_EQ(skeleton->currentAnimationName(0), ""); // the old clips are gone with their data
    Run(3);
}

TEST_F(SkeletonTest, StartingAnimationPlaysOnWakeUnlessSomethingAlreadyPlays) {
    GameObject* holder = engine.CreateGameObject("Holder");
    // The components wake on activation, so an inactive parent leaves time to fill in their fields
    // and, for b, to start a clip that the starting animation must not replace.
    holder->SetActive(false);
    GameObject* tail = engine.CreateGameObject("Tail", &holder->transform());
    engine.CreateGameObject("Ear", &tail->transform());
    auto* a = tail->AddComponent<SkeletonAnimation>();
    a->skeletonData = "Skeletons/TestCapy";
    a->startingAnimation = "idle";
    GameObject* body = engine.CreateGameObject("Body", &holder->transform());
    auto* b = body->AddComponent<SkeletonAnimation>();
    b->skeletonData = "Skeletons/TestCapy";
    b->startingAnimation = "idle";
    ASSERT_NE(b->state().SetAnimation(0, "drag", true), nullptr); // set up while inactive
    holder->SetActive(true);
    EXPECT_EQ(a->currentAnimationName(0), "idle");
    EXPECT_EQ(b->currentAnimationName(0), "drag");
}

} // namespace

// At a lower idle pose rate, a resting loop changes its pose only on the clock's shared ticks
// (so many pieces change on the same frames), while anything else poses every frame and a
// switch to or from the resting loop shows at once.
TEST_F(SkeletonTest, IdleEntriesPoseOnTheSharedTicksOfTheIdleRate) {
    engine.time().idlePoseRate = 15; // a pose every 4th frame at 60 per second
    TrackEntry* idle = skeleton->state().SetAnimation(0, "idle", true);
    idle->mixDuration = 0;
    idle->idle = true;
    Run(3); // ends on frame 3, which is not on a tick
    std::vector<std::int64_t> changedOn;
    float last = Ear().localScale().y;
    for (int i = 0; i < 24; ++i) {
        Run(1);
        if (Ear().localScale().y != last) changedOn.push_back(engine.time().frameCount());
        last = Ear().localScale().y;
    }
    ASSERT_EQ(changedOn.size(), 6u);
    for (std::int64_t f : changedOn) EXPECT_EQ(f % 4, 0) << f;

    skeleton->state().SetAnimation(0, "drag", true)->mixDuration = 0;
    Run(1);
    EXPECT_FLOAT_EQ(Ear().localScale().y, 1); // the switch shows at once
    float angle = Ear().localEulerZ();
    for (int i = 0; i < 5; ++i) {
        Run(1);
        EXPECT_NE(Ear().localEulerZ(), angle); // and drag poses every frame
        angle = Ear().localEulerZ();
    }
    TrackEntry* back = skeleton->state().SetAnimation(0, "idle", true);
    back->mixDuration = 0;
    back->idle = true;
    Run(1);
    EXPECT_NEAR(Ear().localEulerZ(), 0, 1e-5f); // back at rest on the next frame, tick or not
}
