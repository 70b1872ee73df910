/*
 * Runs particle emitters inside a real engine and checks their bursts, timing, motion and drawing
 * against figures worked out by hand. A test authors an emitter through Make, which wakes it and
 * so fires the first burst, then advances time in whole frames and reads the live particles or the
 * built draw list. The expected counts rest on 60 frames making one second. Engine state is fresh
 * for each test, while the random generator is seeded through a static call.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/Camera.h"
#include "engine/Engine.h"
#include "engine/ParticleSystem.h"
#include "engine/Random.h"
#include "engine/RenderService.h"

using namespace capy;

namespace {

class ParticleTest : public ::testing::Test {
protected:
    void SetUp() override {
        // 2000 px of height over 2 × 10 units gives 100 px a unit, with the world origin at (500,
        // 1000). The drawing test's pixel figures depend on this.
        engine.screen() = Screen{1000, 2000};
        GameObject* cam = engine.CreateGameObject("Main Camera");
        cam->transform().SetLocalPosition({0, 0, -10});
        cam->AddComponent<Camera>()->orthographicSize = 10;
    }
    // Authored before the object wakes, as a template would.
    ParticleSystem* Make(void (*author)(ParticleSystem&)) {
        // The object must be inactive before the component is added, or it would start playing
        // with default settings. The author parameter is a plain function pointer, so lambdas
        // passed here cannot capture.
        GameObject* go = engine.CreateGameObject("VFX");
        go->SetActive(false);
        ParticleSystem* ps = go->AddComponent<ParticleSystem>();
        author(*ps);
        go->SetActive(true);
        return ps;
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) engine.Frame();
    }
    Engine engine;
};

void Confetti(ParticleSystem& ps) {
    ps.startColors = {Color{1, 0, 0, 1}, Color{0, 1, 0, 1}, Color{0, 0, 1, 1}};
    ps.startSpeedMin = 2;
    ps.startSpeedMax = 6;
    ps.startSizeMin = 0.1f;
    ps.startSizeMax = 0.3f;
    ps.rotationSpeedMin = -180;
    ps.rotationSpeedMax = 180;
    ps.gravity = 5;
    ps.burstCount = 40;
    ps.radius = 0.5f;
    ps.startLifetime = 2;
}

TEST_F(ParticleTest, SameSeedGivesTheSameParticles) {
    const auto run = [&](std::uint32_t seed) {
        // Seeding has to come before Make, because waking the emitter already draws the burst's
        // random values.
        Random::InitState(seed);
        ParticleSystem* ps = Make(Confetti);
        Frames(20);
        std::vector<float> out;
        for (const auto& p : ps->particles())
            out.insert(out.end(), {p.position.x, p.position.y, p.size, p.rotation, p.color.g});
        engine.Destroy(&ps->gameObject());
        return out;
    };
    const auto a = run(7), b = run(7), c = run(8);
    // 20 frames are a third of a second, well inside the 2 s lifetime, so the full burst of 40 is
    // still there with five floats each.
    EXPECT_EQ(a.size(), 40u * 5);
    EXPECT_EQ(a, b);
    EXPECT_NE(a, c);
}

TEST_F(ParticleTest, BurstLivesItsLifetimeAndThePlayEndsAfterTheCycle) {
    ParticleSystem* ps = Make([](ParticleSystem& p) {
        p.burstCount = 12;
        // Just under whole frames, so summed float frame times cannot land on either side.
        p.startLifetime = 0.49f;
        p.duration = 0.99f;
    });
    EXPECT_TRUE(ps->isPlaying());
    EXPECT_EQ(ps->particleCount(), 12);
    // 29 frames are 0.483 s, just short of 0.49; the next one reaches 0.5 and the burst dies.
    Frames(29);
    EXPECT_EQ(ps->particleCount(), 12);
    Frames(1);
    EXPECT_EQ(ps->particleCount(), 0);
    EXPECT_TRUE(ps->isPlaying()); // the cycle still runs
    Frames(30);
    EXPECT_FALSE(ps->isPlaying());
    Frames(60);
    EXPECT_EQ(ps->particleCount(), 0); // not looping: no second burst
}

TEST_F(ParticleTest, LoopingBurstsEachCycleUntilStopped) {
    ParticleSystem* ps = Make([](ParticleSystem& p) {
        p.burstCount = 5;
        p.startLifetime = 0.4f;
        p.duration = 0.5f;
        p.looping = true;
    });
    // 31 frames are about 0.517 s: past the 0.4 s lifetime and just into the second 0.5 s cycle.
    Frames(31);
    EXPECT_EQ(ps->particleCount(), 5); // the first burst died, the second is new
    ps->Stop();
    EXPECT_FALSE(ps->isPlaying());
    EXPECT_EQ(ps->particleCount(), 5); // stopping lets the live ones finish
    Frames(30);
    EXPECT_EQ(ps->particleCount(), 0);
    ps->Play();
    // No frame runs in between, so an empty count comes from the clearing argument and not from
    // expiry.
    ps->Stop(true);
    EXPECT_EQ(ps->particleCount(), 0);
}

TEST_F(ParticleTest, ReenablingReplaysForPooledEffects) {
    ParticleSystem* ps = Make([](ParticleSystem& p) {
        p.startLifetime = 0.1f;
        p.duration = 0.1f;
    });
    Frames(10);
    EXPECT_FALSE(ps->isPlaying());
    ps->gameObject().SetActive(false);
    ps->gameObject().SetActive(true);
    EXPECT_TRUE(ps->isPlaying());
    EXPECT_EQ(ps->particleCount(), 10);
}

TEST_F(ParticleTest, MotionGravityConeAndWorldSpace) {
    ParticleSystem* cone = Make([](ParticleSystem& p) {
        p.shape = eParticleShape::Cone;
        p.coneAngle = 10;
        p.startSpeedMin = p.startSpeedMax = 3;
        p.burstCount = 30;
    });
    ParticleSystem* falling = Make([](ParticleSystem& p) {
        p.startSpeedMin = p.startSpeedMax = 0;
        p.gravity = 10;
        p.burstCount = 1;
        p.simulateInWorld = true;
        p.startLifetime = 5;
    });
    Frames(30);
    for (const auto& p : cone->particles()) {
        // cos 10° is about 0.985, so 0.98 leaves a little room for rounding.
        EXPECT_GT(p.velocity.y, 3 * 0.98f); // within 10° of straight up
        EXPECT_NEAR(p.position.Length(), 1.5f, 1e-3f);
    }
    // Moving the emitter leaves world-space particles where they are.
    falling->transform().SetPosition({4, 4, 0});
    const auto& p = falling->particles().at(0);
    EXPECT_EQ(p.position.x, 0);
    // Half a second of fall is 1.25 units; the wide tolerance admits frame-by-frame integration,
    // which can differ slightly from the exact formula.
    EXPECT_NEAR(p.position.y, -0.5f * 10 * 0.25f, 0.1f);
    EXPECT_NEAR(p.velocity.y, -5, 1e-3f);
}

TEST_F(ParticleTest, DrawsOneSpriteAParticleWithItsOrderAndFade) {
    ParticleSystem* ps = Make([](ParticleSystem& p) {
        p.burstCount = 3;
        p.startSpeedMin = p.startSpeedMax = 0;
        p.startSizeMin = p.startSizeMax = 0.5f;
        p.startColor = {1, 1, 0, 1};
        p.startLifetime = 1;
        p.fadeOutStart = 0.5f;
        p.sortingOrder = 7;
    });
    ps->transform().SetPosition({1, 1, 0});
    Frames(45); // 0.75 of the lifetime: halfway through the fade
    DrawList list;
    engine.Service<RenderService>().BuildFrame(list);
    ASSERT_EQ(list.commands().size(), 3u);
    for (const DrawCommand& c : list.commands()) {
        EXPECT_EQ(c.layer, 0);
        EXPECT_EQ(c.order, WorldDrawContext::Compose(7, 0));
        EXPECT_TRUE(c.sprite.empty());
        // Fading runs from 0.5 to 1 of the lifetime, so at 0.75 alpha is (1 - 0.75) / 0.5 = 0.5.
        EXPECT_NEAR(c.color.a, 0.5f, 1e-3f);
        // A 0.5-unit square centred on the emitter at (600, 1100).
        EXPECT_NEAR(Vec2::Distance(c.corners[0], c.corners[2]), 50 * 1.41421f, 0.01f);
        EXPECT_NEAR((c.corners[0].x + c.corners[2].x) / 2, 600, 0.01f);
    }
}

} // namespace
