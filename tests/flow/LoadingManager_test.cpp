/*
 * Drives the loading scene frame by frame and measures its timing in frame counts. The fixture
 * registers a small Loading scene at index 0 and a marker-only Game scene, and installs an
 * analytics service that holds its callback. A test loads scene 0, runs a frame so that the loader
 * subscribes, calls the held handler as the answer, then runs frames until Game is active. Each
 * build of Loading refreshes the raw pointers that the tests read between frames.
 */
#include <optional>

#include <gtest/gtest.h>

#include "FlowFixture.h"
#include "engine/DebugLog.h"
#include "engine/Image.h"
#include "engine/StartupProgress.h"
#include "flow/LoadingManager.h"

namespace capy {
namespace {

// An analytics service that answers when the test says so, noting what the profile looked like
// when it was asked.
class HeldAnalytics : public Analytics {
public:
    void SubscribeInitialized(InitializedHandler handler) override {
        // Sampled at the moment of subscribing, since a later look could not tell whether the
        // profile was loaded before or after the request.
        profileLoadedWhenAsked = Platform::Store().GetInt("IsFirstPlay") == 1;
        this->handler = std::move(handler);
    }
    void LevelStarted(int) override {}
    void LevelFinished(bool, int, int) override {}
    void CustomEvent(const std::string&, int) override {}

    InitializedHandler handler;
    bool profileLoadedWhenAsked = false;
};

class LoadingManagerTest : public FlowFixture, public testing::Test {
protected:
    LoadingManagerTest() {
        auto held = std::make_unique<HeldAnalytics>();
        // Taken before the move, which hands ownership to Platform; the tests reach the service
        // through this plain pointer.
        analytics = held.get();
        Platform::InstallAnalytics(std::move(held));
        engine.scenes().SetBuildScenes({{"Loading", [this](Scene& s) { return BuildLoading(s); }},
                                        {"Game", [this](Scene& s) {
                                             ++gameBuilds;
                                             s.AddRoot(std::make_unique<GameObject>("GameMarker"));
                                             return true;
                                         }}});
    }

    bool BuildLoading(Scene& scene) {
        auto root = std::make_unique<GameObject>("Loader");
        auto bar = std::make_unique<GameObject>("Bar");
        auto waiting = std::make_unique<GameObject>("Waiting");
        image = bar->AddComponent<Image>();
        image->fillAmount = 0;
        loader = root->AddComponent<LoadingManager>();
        loader->loadingImg = image;
        loader->loadingObj = bar.get();
        loader->vfx = waiting.get();
        // The bar starts on and the waiting object off, the reverse of what the first test expects
        // after one frame, so that check shows the loader switched both.
        waiting->SetActive(false);
        scene.AddRoot(std::move(root));
        scene.AddRoot(std::move(bar));
        scene.AddRoot(std::move(waiting));
        return true;
    }

    bool InGame() const {
        Scene* s = const_cast<Engine&>(engine).scenes().activeScene();
        return s && s->name() == "Game";
    }
    // Runs frames until the game scene is active; the frame it became active, or -1.
    long long RunUntilGame(int limit = 1000) {
        for (int i = 0; i < limit; ++i) {
            engine.Frame();
            if (InGame()) return engine.time().frameCount();
        }
        return -1;
    }

    HeldAnalytics* analytics = nullptr;
    LoadingManager* loader = nullptr;
    Image* image = nullptr;
    int gameBuilds = 0;
};

TEST_F(LoadingManagerTest, PreparesTheProcessAndLoadsTheProfileBeforeAskingAnalytics) {
    // Log on and 30 frames per second differ from what is expected below, so the checks cannot
    // pass on values left over from before.
    DebugLog::SetLogEnabled(true);
    engine.time().targetFrameRate = 30;
    engine.scenes().LoadScene(0);
    engine.Frame();
    EXPECT_FALSE(DebugLog::logEnabled());
    EXPECT_EQ(engine.time().targetFrameRate, 60);
    EXPECT_TRUE(engine.screen().neverSleep);
    EXPECT_FALSE(loader->loadingObj->activeSelf());
    EXPECT_TRUE(loader->vfx->activeSelf());
    ASSERT_TRUE(analytics->handler);
    EXPECT_TRUE(analytics->profileLoadedWhenAsked);
    EXPECT_EQ(UserConfig::Instance().AmountOpen(), 1);
    // The switch is static and outlasts this test, so it is turned back on for whatever runs next.
    DebugLog::SetLogEnabled(true);
}

TEST_F(LoadingManagerTest, WaitsForAnalyticsThenPausesAndFillsBeforeActivating) {
    engine.scenes().LoadScene(0);
    Frames(30);
    EXPECT_FALSE(loader->gameLoad()); // no answer yet: still waiting
    analytics->handler(false, false);
    const long long answered = engine.time().frameCount();

    long long barShown = -1, held = -1;
    for (int i = 0; i < 400 && !InGame(); ++i) {
        engine.Frame();
        // Leaves before the loader is read again: it belongs to the Loading scene, which Game has
        // just replaced.
        if (InGame()) break;
        if (barShown < 0 && loader->loadingObj->activeSelf()) barShown = engine.time().frameCount();
        if (held < 0 && loader->gameLoad() && loader->gameLoad()->progress == 0.9f) held = engine.time().frameCount();
        if (held >= 0) {
            EXPECT_FALSE(loader->gameLoad()->isDone);
        }
    }
    ASSERT_TRUE(InGame());
    const long long active = engine.time().frameCount();
    EXPECT_EQ(barShown - answered, 120); // the 2 s pause
    EXPECT_TRUE(UserConfig::Instance().isNewDay);
    // Loading itself is instant here, yet the scene waits for the whole 2 s fill.
    EXPECT_GE(active - held, 120);
    // Two frames of slack. The bound also catches a hold that was never seen: held would still be
    // -1, and the difference would be near 271 or more (30 waiting frames, 120 of pause, 120 of
    // fill, and the 1).
    EXPECT_LE(active - held, 122);
}

TEST_F(LoadingManagerTest, ConsentFlagsChangeNothing) {
    std::optional<long long> reference;
    for (auto [ads, tracking] : {std::pair{false, false}, std::pair{true, true}, std::pair{true, false}}) {
        Engine& e = engine;
        e.scenes().LoadScene(0);
        e.Frame();
        const long long from = e.time().frameCount();
        analytics->handler(ads, tracking);
        const long long at = RunUntilGame();
        ASSERT_GE(at, 0);
        // The first round sets the yardstick. Differences are compared because the frame counter
        // runs on from round to round.
        if (!reference) reference = at - from;
        EXPECT_EQ(at - from, *reference) << ads << tracking;
    }
}

TEST_F(LoadingManagerTest, RetryRestartsThePauseWithoutASecondLoad) {
    engine.scenes().LoadScene(0);
    engine.Frame();
    analytics->handler(false, false);
    // Halfway through the 120-frame pause. Were the pause not restarted, the bar would show 60
    // frames after the retry, not 120.
    Frames(60);
    loader->vfx->SetActive(false);
    loader->PressedRetryBtn();
    EXPECT_TRUE(loader->vfx->activeSelf());
    const long long retried = engine.time().frameCount();
    long long barShown = -1;
    for (int i = 0; i < 200 && barShown < 0; ++i) {
        engine.Frame();
        if (loader->loadingObj->activeSelf()) barShown = engine.time().frameCount();
    }
    EXPECT_EQ(barShown - retried, 120);
    // Retrying once the game scene is loading keeps that one load.
    ASSERT_TRUE(loader->gameLoad());
    loader->PressedRetryBtn();
    EXPECT_GE(RunUntilGame(), 0);
    // Longer than a further pause and fill, 120 + 120 = 240 frames, so a second load would have
    // had time to raise the build count.
    Frames(300);
    EXPECT_EQ(gameBuilds, 1);
    EXPECT_TRUE(InGame());
}

// The page's download fills the start of the one loading bar; the scene's bar shows up where
// that stopped and still takes its whole fill time to reach the end.
TEST_F(LoadingManagerTest, TheBarGoesOnFromWhatThePlatformShowed) {
    for (const float shown : {0.0f, 0.5f}) {
        engine.Service<StartupProgress>().shown = shown;
        engine.scenes().LoadScene(0);
        engine.Frame();
        analytics->handler(false, false);
        float first = -1;
        long long from = -1;
        for (int i = 0; i < 400 && !InGame(); ++i) {
            engine.Frame();
            if (first < 0 && !InGame() && loader->loadingObj->activeSelf()) {
                first = image->fillAmount;
                from = engine.time().frameCount();
            }
        }
        ASSERT_TRUE(InGame()) << shown;
        // The bar is read after a frame has run, so the fill may have moved already; a 120th of
        // the whole bar is about 0.0083, inside the tolerance.
        EXPECT_NEAR(first, shown, 0.01f);
        // With 0.5 shown, a fill at the speed of a whole bar would need just 60 frames for the
        // remaining half, so this bound demands a slower fill over the same time.
        EXPECT_GE(engine.time().frameCount() - from, 120) << "the fill keeps its 2 s from " << shown;
    }
}

} // namespace
} // namespace capy
