/*
 * Checks how the resource store finds, reads, instantiates and lists JSON files, and how the
 * component registry ties names to types. A test writes files, calls the store and compares the
 * result with the messages collected in errors. An absent file and a malformed one both yield an
 * empty result, but only the malformed one leaves a message.
 */
#include <gtest/gtest.h>

#include "TestComponents.h"

using namespace capy;
using namespace capy::test;

namespace {

TEST_F(ResourcesTest, MissingResourcesYieldNothingWithoutAMessage) {
    EXPECT_EQ(resources().InstantiateDetached("Gameplay/Nope"), nullptr);
    EXPECT_EQ(resources().Instantiate("Gameplay/Nope"), nullptr);
    EXPECT_EQ(resources().Instantiate("../data/Gameplay/Cell"), nullptr) << "paths never leave the store";
    // The next test writes this very file, so the tests depend on each having a store of its own.
    EXPECT_FALSE(resources().LoadJson("Levels/1"));
    EXPECT_FALSE(resources().Exists("Gameplay/Nope", ".json"));
    EXPECT_TRUE(resources().Exists("Gameplay/Cell", ".json"));
    EXPECT_TRUE(errors.empty());
    EXPECT_EQ(resources().LastError(), "");
}

TEST_F(ResourcesTest, LoadJsonReadsAssetsAndRefusesMalformedOnes) {
    Write("Levels/1", R"({"levelData": {"width": 5}})");
    // The text stops after the colon, so parsing fails at the end of the input.
    Write("Levels/2", R"({"levelData": )");
    std::optional<nlohmann::json> level = resources().LoadJson("Levels/1");
    ASSERT_TRUE(level);
    EXPECT_EQ((*level)["levelData"]["width"], 5);
    EXPECT_FALSE(resources().LoadJson("Levels/2"));
    ASSERT_EQ(errors.size(), 1u);
    // Only the start is compared, since the rest is the JSON parser's own wording.
    EXPECT_TRUE(errors[0].starts_with("Levels/2.json: malformed JSON: ")) << errors[0];
    EXPECT_TRUE(resources().LoadJson("Levels/1"));
    EXPECT_EQ(resources().LastError(), "") << "a later success clears the last error";
}

TEST_F(ResourcesTest, InstantiateAttachesUnderParentAndWakes) {
    GameObject* board = engine.CreateGameObject("Board");
    GameObject* cell = resources().Instantiate("Gameplay/Cell", &board->transform());
    ASSERT_TRUE(cell);
    EXPECT_EQ(cell->transform().parent(), &board->transform());
    EXPECT_TRUE(cell->activeInHierarchy());
    // The search starts at the scene root Board and runs down into the new instance, which proves
    // the whole subtree was attached.
    EXPECT_EQ(engine.FindByPath("Board/Cell/Graphic/Head"), &cell->transform().Find("Graphic/Head")->gameObject());
    EXPECT_EQ(log.size(), 1u);
    GameObject* root = resources().Instantiate("Gameplay/Plain");
    ASSERT_TRUE(root);
    EXPECT_EQ(root->scene(), engine.scenes().activeScene());
}

TEST_F(ResourcesTest, DefaultErrorSinkPrintsEachDistinctMessageOnce) {
    // Null brings back the default sink, which writes to stderr, so the messages below must be
    // captured there.
    resources().SetErrorSink(nullptr);
    Write("Bad/A", "{");
    // This is valid JSON but an array, so it gets past the parser and fails as a template.
    Write("Bad/B", "[]");
    ::testing::internal::CaptureStderr();
    for (int i = 0; i < 3; ++i) {
        resources().InstantiateDetached("Bad/A");
        resources().InstantiateDetached("Bad/B");
    }
    const std::string printed = ::testing::internal::GetCapturedStderr();
    // Six failed loads carry two distinct messages, hence two lines. LastError is still set by the
    // repeats that print nothing.
    EXPECT_EQ(std::count(printed.begin(), printed.end(), '\n'), 2) << printed;
    EXPECT_EQ(resources().LastError(), "Bad/B.json: expected a template object");
}

TEST_F(ResourcesTest, ListFindsResourcesAcrossRootsSortedOnce) {
    Write("Gameplay/Extra", "{}");
    Write("Gameplay/Cell", "{}"); // shadows the fixture's, listed once
    // Names come back with the folder and without the extension, the form in which Instantiate
    // takes them.
    EXPECT_EQ(resources().List("Gameplay", ".json"),
              (std::vector<std::string>{"Gameplay/Cell", "Gameplay/Extra", "Gameplay/Key", "Gameplay/Plain"}));
    EXPECT_TRUE(resources().List("../", ".json").empty());
    EXPECT_TRUE(resources().List("Nope", ".json").empty());
}

TEST(ComponentRegistryTest, RegistersByNameAndRefusesAClash) {
    ComponentRegistry registry;
    EXPECT_TRUE(registry.Register<Lock>("Lock"));
    EXPECT_TRUE(registry.Register<Lock>("Lock")) << "the same type again is harmless";
    EXPECT_FALSE(registry.Register<Key>("Lock")) << "a name belongs to one type";
    EXPECT_TRUE(registry.Register<Key>("Key"));
    EXPECT_EQ(registry.Names(), (std::vector<std::string>{"Key", "Lock"}));
    // The refused Key registration must leave the first binding in place, so the name still
    // creates a Lock.
    EXPECT_TRUE(dynamic_cast<Lock*>(registry.Create("Lock").get()));
    EXPECT_EQ(registry.Create("Nope"), nullptr);

    struct Unnamed : Component {};
    Unnamed unnamed;
    EXPECT_EQ(ComponentRegistry::NameOf(unnamed), "Unnamed") << "without TypeName() the class name serves";
}

} // namespace
