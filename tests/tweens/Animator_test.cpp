/*
 * Drives an Animator through real engine frames and checks what it writes to its targets and when
 * its callbacks fire. The fixture builds a Cover object with a Hand child, and both callbacks
 * append to one log stamped with the frame number, so a test can compare order and timing in a
 * single expectation. Timings assume 60 frames a second: a 0.5 s clip started at frame 0 ends at
 * frame 30.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "engine/Animatable.h"
#include "engine/Animator.h"
#include "engine/Engine.h"
#include "engine/ResourcePaths.h"

using namespace capy;

namespace {

// Stands in for a component with an animated field. Returning false for other property names tells
// the caller that this component did not take the value.
struct Cover : Component, Animatable {
    float alpha = 0.3f;
    bool SetAnimatedFloat(const std::string& property, float value) override {
        if (property != "alpha") return false;
        alpha = value;
        return true;
    }
};

// An empty path aims the curve at the Animator's own object, while "Hand" in TAP names a child.
// The event sits exactly on the clip's end, the edge where it could be lost or fire after the end
// callback.
const char* FADE_IN =
    R"({"name":"FadeIn","duration":0.5,"curves":[{"path":"","property":"alpha","keys":[[0,0],[0.5,1]]}],
    "events":[{"time":0.5,"name":"EndFadeIn"}]})";
const char* FADE_OUT =
    R"({"name":"FadeOut","duration":0.5,"curves":[{"path":"","property":"alpha","keys":[[0,1],[0.5,0]]}]})";
const char* TAP = R"({"name":"TutorialTap","loop":true,"duration":1,
    "curves":[{"path":"Hand","property":"scale.x","keys":[[0,1],[0.5,0.8],[1,1]],"interp":"smooth"}],
    "events":[{"time":0.5,"name":"tap"}]})";

class AnimatorTest : public ::testing::Test {
protected:
    void SetUp() override {
        cover = engine.CreateGameObject("Cover");
        engine.CreateGameObject("Hand", &cover->transform());
        image = cover->AddComponent<Cover>();
        anim = cover->AddComponent<Animator>();
        anim->clips = {FADE_IN, FADE_OUT, TAP};
        anim->onClipEnd = [this](const std::string& s) { log.push_back("end " + s + " @" + std::to_string(Frame())); };
        anim->onClipEvent = [this](const std::string& s, const std::string& e) {
            log.push_back(s + ":" + e + " @" + std::to_string(Frame()));
        };
    }
    std::int64_t Frame() { return engine.time().frameCount(); }
    // Takes an absolute frame count, not a number of frames to add, and does nothing if that frame
    // has already been reached.
    void RunTo(std::int64_t frame) {
        while (engine.time().frameCount() < frame) engine.Frame();
    }

    Engine engine;
    // These pointers are borrowed from the engine, which must outlive their use.
    GameObject* cover = nullptr;
    Cover* image = nullptr;
    Animator* anim = nullptr;
    std::vector<std::string> log;
};

TEST_F(AnimatorTest, FadeInEndsOnceThenTheFadeOutPlayedFromItsCallbackEndsOnce) {
    anim->onClipEnd = [this](const std::string& s) {
        log.push_back("end " + s + " @" + std::to_string(Frame()));
        // Starts a new state from inside the end callback of the old one, so the Animator must not
        // overwrite the new state once the callback returns.
        if (s == "FadeIn") anim->Play("FadeOut");
    };
    ASSERT_TRUE(anim->Play("FadeIn"));
    EXPECT_EQ(image->alpha, 0); // the first pose shows at once
    RunTo(15);
    EXPECT_NEAR(image->alpha, 0.5f, 1e-5f);
    RunTo(29);
    EXPECT_TRUE(log.empty());
    RunTo(30);
    EXPECT_EQ(anim->currentState(), "FadeOut");
    // FadeOut's first pose is already applied in the frame where FadeIn ended, so alpha is 1 and
    // not a step further down.
    EXPECT_EQ(image->alpha, 1);
    RunTo(200);
    // FadeOut starts at frame 30 and ends at 60; the 140 frames after that add no second end.
    EXPECT_EQ(log, (std::vector<std::string>{"FadeIn:EndFadeIn @30", "end FadeIn @30", "end FadeOut @60"}));
    EXPECT_EQ(image->alpha, 0);

    // Played again from its start, it ends again.
    log.clear();
    anim->Play("FadeOut");
    RunTo(230);
    EXPECT_EQ(log, (std::vector<std::string>{"end FadeOut @230"}));
}

TEST_F(AnimatorTest, LoopingHandAnimationFiresItsEventsEachCycleAndNeverEnds) {
    anim->Play("TutorialTap");
    RunTo(30);
    EXPECT_NEAR(cover->transform().Find("Hand")->localScale().x, 0.8f, 1e-4f);
    RunTo(150);
    EXPECT_EQ(log, (std::vector<std::string>{"TutorialTap:tap @30", "TutorialTap:tap @90", "TutorialTap:tap @150"}));
    // 150 frames are 2.5 s, and the state time wraps at the 1 s length to 0.5.
    EXPECT_NEAR(anim->stateTime(), 0.5f, 1e-4f);
}

TEST_F(AnimatorTest, DefaultStateReplaysOnEnableAndInactiveAnimatorsHold) {
    anim->defaultState = "FadeIn";
    cover->SetActive(false);
    cover->SetActive(true);
    EXPECT_EQ(anim->currentState(), "FadeIn");
    RunTo(10);
    cover->SetActive(false);
    RunTo(100);
    EXPECT_TRUE(log.empty());
    // Left set, the default would restart FadeIn on the next enable. Cleared, the 10 frames
    // already played count: 20 more from frame 100 complete the clip at 120.
    anim->defaultState.clear();
    cover->SetActive(true); // no default: carries on where it was
    RunTo(120);
    EXPECT_EQ(log, (std::vector<std::string>{"FadeIn:EndFadeIn @120", "end FadeIn @120"}));
}

TEST_F(AnimatorTest, UnknownStatesAndBadClipsChangeNothing) {
    // The roots are shared by the whole process, so the old ones are kept to be put back.
    const auto savedRoots = ResourcePaths::Roots();
    ResourcePaths::SetRoots({CAPY_TEST_DATA_DIR});
    // Mixes inline JSON with resource paths; the broken second entry is reported by its index and
    // does not stop the others from loading.
    anim->clips = {FADE_IN, "{\"name\":", "Skeletons/TestCapy", "Skeletons/Missing"};
    ASSERT_TRUE(anim->Play("FadeIn"));
    EXPECT_FALSE(anim->Play("Nope"));
    EXPECT_EQ(anim->currentState(), "FadeIn");
    EXPECT_NE(anim->loadError().find("Animator clips[1]"), std::string::npos) << anim->loadError();
    EXPECT_TRUE(anim->HasState("collided")); // every clip of a clip file is a state
    EXPECT_FALSE(anim->HasState("FadeOut"));
    RunTo(40);
    // The event and the end of FadeIn, so the refused Play left the running clip alone.
    EXPECT_EQ(log.size(), 2u);
    ResourcePaths::SetRoots(savedRoots);
}

} // namespace
