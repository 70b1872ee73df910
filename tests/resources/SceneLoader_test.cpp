/*
 * Loads scenes from JSON through the scene manager, with MakeSceneBuilder turning a resource path
 * into the function that fills a new scene. A load is requested by index into the build list and
 * takes effect in a later engine frame. If the builder succeeds, the new scene becomes active with
 * its references bound; if it fails, the old scene stays and the reason goes to the error sink.
 */
#include <gtest/gtest.h>

#include "TestComponents.h"
#include "engine/SceneLoader.h"

using namespace capy;
using namespace capy::test;

namespace {

TEST_F(ResourcesTest, SceneBuilderFillsTheSceneWithBoundRoots) {
    engine.scenes().SetBuildScenes({{"Test", MakeSceneBuilder("Scenes/Test")}});
    engine.scenes().LoadScene(0);
    // The scene is swapped during this frame; before it, the active scene is still the old one.
    engine.Frame();
    Scene* scene = engine.scenes().activeScene();
    ASSERT_EQ(scene->name(), "Test");
    ASSERT_EQ(scene->roots().size(), 2u);
    auto* managers = scene->Find("Managers")->GetComponent<Probe>();
    GameObject* lock = scene->Find("Board/Lock");
    ASSERT_TRUE(managers && lock);
    EXPECT_EQ(managers->lockObj, lock) << "references cross roots by scene path";
    EXPECT_EQ(managers->lock, lock->GetComponent<Lock>());
    EXPECT_EQ(managers->graphic, &scene->Find("Board/Graphic")->transform());
    EXPECT_EQ(managers->keyComps[0], scene->Find("Board/KeyB")->GetComponent<Key>());
    // The included template binds its own references inside itself.
    EXPECT_EQ(scene->Find("Board")->GetComponent<Probe>()->lock, managers->lock);
    // Both lines read lock=4, and the Managers object takes that lock from the Board root.
    // References across roots are therefore bound before the Awake that uses them.
    EXPECT_EQ(log,
              (std::vector<std::string>{"Probe.Awake count=3 lock=4 keys=1", "Probe.Awake count=7 lock=4 keys=2"}));
    EXPECT_TRUE(errors.empty());
}

TEST_F(ResourcesTest, RefusedOrMissingSceneLeavesTheCurrentOne) {
    Scene* before = engine.scenes().activeScene();
    engine.scenes().SetBuildScenes(
        {{"Broken", MakeSceneBuilder("Scenes/Broken")}, {"Gone", MakeSceneBuilder("Scenes/Gone")}});
    auto op = engine.scenes().LoadSceneAsync(0);
    for (int i = 0; i < 5; ++i) engine.Frame();
    // A refused load still finishes its operation, so code that waits on isDone does not hang; the
    // active scene tells whether it worked.
    EXPECT_TRUE(op->isDone);
    EXPECT_EQ(engine.scenes().activeScene(), before);
    engine.scenes().LoadScene(1);
    engine.Frame();
    EXPECT_EQ(engine.scenes().activeScene(), before);
    // A missing scene is reported, unlike a missing template, which yields null in silence.
    // References in a scene are looked up from its roots, hence "in the scene" in the first
    // message.
    EXPECT_EQ(errors,
              (std::vector<std::string>{
                  "Scenes/Broken.json: roots[0].components[0].fields.lockObj: no object \"Board/Lock\" in the scene",
                  "Scenes/Gone.json: no such scene"}));
    // No Awake was logged, so the refused scene was dropped before its components could run.
    EXPECT_TRUE(log.empty());
}

} // namespace
