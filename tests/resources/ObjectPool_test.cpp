/*
 * Drives the object pool through a live engine: objects are spawned from template paths, recycled
 * and spawned again, while identity, activity, scene, parent and the pool's counters are compared.
 * Recycling parks an instance, inactive, in the persistent scene, and a later spawn of the same
 * path takes a parked one before anything new is built. createdCount therefore grows only when no
 * parked instance is left, and parkedCount is kept per path.
 */
#include <gtest/gtest.h>

#include "TestComponents.h"
#include "engine/ObjectPool.h"
#include "engine/SceneLoader.h"

using namespace capy;
using namespace capy::test;

namespace {

class ObjectPoolTest : public ResourcesTest {
protected:
    // The tests compare absolute counts, so each one needs a pool that starts with nothing created
    // and nothing parked.
    ObjectPool& pool() { return engine.Service<ObjectPool>(); }
};

TEST_F(ObjectPoolTest, ReusedInstanceKeepsStateAndEnablesAgain) {
    GameObject* board = engine.CreateGameObject("Board");
    // The offset tells world from local positions: the respawn at x = 12 below must read back as
    // 12, where a local reading would give 22.
    board->transform().SetLocalPosition({10, 0, 0});
    GameObject* piece = pool().Spawn("Gameplay/Plain", &board->transform());
    ASSERT_TRUE(piece);
    auto* counter = piece->GetComponent<Counter>();
    // This value and the hidden Body are marks left on the instance, to show later whether reuse
    // resets anything.
    counter->state = 42;
    piece->transform().Find("Body")->gameObject().SetActive(false);

    pool().Recycle(piece);
    EXPECT_FALSE(piece->activeInHierarchy());
    EXPECT_EQ(counter->disables, 1);
    EXPECT_EQ(piece->scene(), &engine.scenes().persistentScene());
    EXPECT_EQ(board->transform().childCount(), 0);
    EXPECT_EQ(pool().parkedCount("Gameplay/Plain"), 1u);
    EXPECT_EQ(engine.FindObjectOfType<Counter>(), nullptr) << "parked objects are out of active searches";

    GameObject* again = pool().Spawn("Gameplay/Plain", Vec3{12, 3, 0}, &board->transform());
    EXPECT_EQ(again, piece);
    EXPECT_EQ(pool().createdCount(), 1u);
    EXPECT_EQ(pool().parkedCount("Gameplay/Plain"), 0u);
    EXPECT_TRUE(again->activeInHierarchy());
    EXPECT_EQ(again->transform().parent(), &board->transform());
    EXPECT_EQ(again->transform().position(), (Vec3{12, 3, 0}));
    EXPECT_EQ(counter->state, 42);
    EXPECT_FALSE(again->transform().Find("Body")->gameObject().activeSelf()) << "nothing is reset";
    EXPECT_EQ(counter->awakes, 1);
    EXPECT_EQ(counter->enables, 2);
}

TEST_F(ObjectPoolTest, RootSpawnsLiveInTheActiveScene) {
    GameObject* fresh = pool().Spawn("Gameplay/Plain", Vec3{1, 2, 0});
    ASSERT_TRUE(fresh);
    EXPECT_EQ(fresh->scene(), engine.scenes().activeScene());
    EXPECT_EQ(fresh->transform().position(), (Vec3{1, 2, 0}));
    pool().Recycle(fresh);
    // The instance was parked in the persistent scene, so a spawn without a parent has to move it
    // back to the active one.
    GameObject* reused = pool().Spawn("Gameplay/Plain");
    EXPECT_EQ(reused, fresh);
    EXPECT_EQ(reused->transform().parent(), nullptr);
    EXPECT_EQ(reused->scene(), engine.scenes().activeScene());
    EXPECT_EQ(engine.FindByPath("Plain"), reused);
}

TEST_F(ObjectPoolTest, ManyRoundsCreateNothingAfterTheFirst) {
    GameObject* board = engine.CreateGameObject("Board");
    std::vector<GameObject*> pieces;
    for (int round = 0; round < 1000; ++round) {
        // i = 0, 5, 10, 15 and 20 take the Cell, so a round spawns 5 cells and 20 plain pieces.
        for (int i = 0; i < 25; ++i)
            pieces.push_back(pool().Spawn(i % 5 ? "Gameplay/Plain" : "Gameplay/Cell", &board->transform()));
        // Pieces still attached after recycling would make this 50 in the second round.
        ASSERT_EQ(board->transform().childCount(), 25);
        for (GameObject* p : pieces) pool().Recycle(p);
        pieces.clear();
    }
    EXPECT_EQ(pool().createdCount(), 25u);
    EXPECT_EQ(pool().parkedCount("Gameplay/Plain"), 20u);
    EXPECT_EQ(pool().parkedCount("Gameplay/Cell"), 5u);
}

TEST_F(ObjectPoolTest, RecycleIsSafeOnStrangersRepeatsAndTheDead) {
    GameObject* stranger = engine.CreateGameObject("Stranger");
    // The handle turns false once its object is gone, when the raw pointer may no longer be read.
    Handle<GameObject> strangerHandle = stranger;
    pool().Recycle(stranger);
    engine.Frame();
    EXPECT_FALSE(strangerHandle) << "an object the pool did not spawn is destroyed";

    GameObject* piece = pool().Spawn("Gameplay/Plain");
    pool().Recycle(piece);
    pool().Recycle(piece);
    EXPECT_EQ(pool().parkedCount("Gameplay/Plain"), 1u) << "recycling twice parks once";
    // One spawn takes the parked piece and the other must build a second; a piece parked twice
    // would be handed out twice.
    GameObject* a = pool().Spawn("Gameplay/Plain");
    GameObject* b = pool().Spawn("Gameplay/Plain");
    EXPECT_NE(a, b);

    engine.Destroy(a);
    engine.Frame();
    pool().Recycle(nullptr);
    // With a destroyed and b still out, nothing is parked, so this spawn creates the third
    // instance.
    EXPECT_TRUE(pool().Spawn("Gameplay/Plain"));
    EXPECT_EQ(pool().createdCount(), 3u);

    EXPECT_EQ(pool().Spawn("Gameplay/Nope"), nullptr);
    EXPECT_EQ(pool().createdCount(), 3u);
}

TEST_F(ObjectPoolTest, ParkedInstancesSurviveASceneChange) {
    engine.scenes().SetBuildScenes({{"Next", [](Scene&) { return true; }}});
    GameObject* piece = pool().Spawn("Gameplay/Plain");
    GameObject* lost = pool().Spawn("Gameplay/Plain");
    pool().Recycle(piece);
    engine.scenes().LoadScene(0);
    engine.Frame(); // `lost` goes down with the old scene
    EXPECT_EQ(pool().parkedCount("Gameplay/Plain"), 1u);
    EXPECT_EQ(pool().Spawn("Gameplay/Plain"), piece);
    EXPECT_EQ(piece->scene()->name(), "Next");
    // The only parked piece is already taken, so this one is new: piece, lost and this make three.
    EXPECT_NE(pool().Spawn("Gameplay/Plain"), nullptr);
    EXPECT_EQ(pool().createdCount(), 3u);
    (void)lost;
}

} // namespace
