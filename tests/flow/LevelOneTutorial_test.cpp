/*
 * Checks which overlay calls the first-level tutorial makes when an attempt starts, a capybara is
 * picked up or released, and one escapes. The level goes in through the UserConfig singleton,
 * while the number of escapes is passed to the hooks as an argument. A recording overlay turns the
 * result into an ordered list of strings that a table compares whole; the second test looks inside
 * the requests for text, position and hole size.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "FlowFixture.h"
#include "board/Capybara.h"
#include "flow/LevelOneTutorial.h"
#include "flow/TutorialOverlay.h"

namespace capy {
namespace {

/// Writes down what the tutorial asks of the overlay.
class RecordingOverlay : public TutorialOverlay {
public:
    // Kept in call order, so comparing it with an expected list checks the sequence as well as the
    // calls; an empty list means the overlay was left alone.
    std::vector<std::string> calls;
    HandTutorialRequest last;

    void ShowHandTutorial(const HandTutorialRequest& request) override {
        calls.push_back("show " + request.animName);
        // Replaced by each show and untouched by hide or block calls, so the latest request can
        // still be read when other calls follow it.
        last = request;
    }
    void HideTutorial() override { calls.push_back("hide"); }
    void SetBlockUI(bool shown) override { calls.push_back(shown ? "block" : "unblock"); }
};

class LevelOneTutorialTest : public FlowFixture, public ::testing::Test {};

TEST_F(LevelOneTutorialTest, EachStepActsOnlyOnTheFirstLevelAndAsFarAsTheEscapesHaveGone) {
    Capybara* resting = engine.CreateGameObject("Resting")->AddComponent<Capybara>();
    Capybara* gone = engine.CreateGameObject("Gone")->AddComponent<Capybara>();
    // This flag tells two release rows apart: on level 1 with no escapes counted, the resting
    // capybara gives unblock and show, this one gives nothing.
    gone->hasEscape = true;

    using Step = std::function<void(TutorialOverlay&)>;
    struct Case {
        const char* name;
        int level;
        Step step;
        std::vector<std::string> calls;
    };
    const Case cases[] = {
        {"attempt, level 1", 1, [](TutorialOverlay& o) { LevelOneTutorial::OnAttemptStart(o); }, {"show TutorialTap"}},
        {"attempt, level 2", 2, [](TutorialOverlay& o) { LevelOneTutorial::OnAttemptStart(o); }, {"hide"}},
        {"first pick-up", 1, [](TutorialOverlay& o) { LevelOneTutorial::OnPickUp(o, 0); }, {"block", "hide"}},
        {"pick-up after one escape", 1, [](TutorialOverlay& o) { LevelOneTutorial::OnPickUp(o, 1); }, {"hide"}},
        {"pick-up after two escapes", 1, [](TutorialOverlay& o) { LevelOneTutorial::OnPickUp(o, 2); }, {}},
        {"pick-up, level 2", 2, [](TutorialOverlay& o) { LevelOneTutorial::OnPickUp(o, 0); }, {}},
        {"release of one that stayed, none escaped",
         1,
         [&](TutorialOverlay& o) { LevelOneTutorial::OnRelease(o, *resting, 0); },
         {"unblock", "show TutorialTap"}},
        {"release of one that stayed, one escaped",
         1,
         [&](TutorialOverlay& o) { LevelOneTutorial::OnRelease(o, *resting, 1); },
         {"unblock"}},
        {"release of one that left", 1, [&](TutorialOverlay& o) { LevelOneTutorial::OnRelease(o, *gone, 0); }, {}},
        {"release, level 2", 2, [&](TutorialOverlay& o) { LevelOneTutorial::OnRelease(o, *resting, 0); }, {}},
        {"first escape",
         1,
         [](TutorialOverlay& o) { LevelOneTutorial::OnEscape(o, 1); },
         {"show TutorialDrag", "unblock"}},
        {"second escape", 1, [](TutorialOverlay& o) { LevelOneTutorial::OnEscape(o, 2); }, {"hide"}},
        {"third escape", 1, [](TutorialOverlay& o) { LevelOneTutorial::OnEscape(o, 3); }, {}},
        {"escape, level 2", 2, [](TutorialOverlay& o) { LevelOneTutorial::OnEscape(o, 1); }, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        UserConfig::Instance().SetCurLevel(c.level);
        // A new overlay for each row keeps earlier calls out of the comparison. The level is set
        // again before each step because UserConfig outlives the row.
        RecordingOverlay overlay;
        c.step(overlay);
        EXPECT_EQ(overlay.calls, c.calls);
    }
}

TEST_F(LevelOneTutorialTest, TheHandsSayWhatToDoAndOpenTheirHoles) {
    UserConfig::Instance().SetCurLevel(1);
    RecordingOverlay overlay;
    LevelOneTutorial::OnAttemptStart(overlay);
    EXPECT_EQ(overlay.last.content, "TAP to move capybaras");
    EXPECT_EQ(overlay.last.sizeUnmask, LevelOneTutorial::TAP_HOLE) << "the first capybara's size and a little more";
    EXPECT_EQ(overlay.last.contentPos, (Vec2{0, 635}));
    // The two points are compared with each other and not with fixed numbers, so hand and hole may
    // move together.
    EXPECT_EQ(overlay.last.handAnchorPos, overlay.last.pointUnmask) << "the hand points into the hole";

    // The escape shows the drag hand and then unblocks; unblocking leaves last alone, so the
    // checks below read the drag request.
    LevelOneTutorial::OnEscape(overlay, 1);
    EXPECT_EQ(overlay.last.content, "DRAG to rotate capybaras");
    EXPECT_EQ(overlay.last.sizeUnmask, (Vec2{600, 600}));
    EXPECT_EQ(overlay.last.contentPos, (Vec2{0, 635}));
}

} // namespace
} // namespace capy
