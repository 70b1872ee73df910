#include <gtest/gtest.h>

#include "TestComponents.h"
#include "app/GameSetup.h"
#include "engine/ReferenceChecker.h"
#include "engine/TemplateLoader.h"

using namespace capy;
using namespace capy::test;

namespace {

// A template is refused with the object and the field of the first required reference it
// leaves null; a reference inside an included template may be bound by the file including it.
TEST_F(ResourcesTest, RequiredReferencesLeftNullRefuseTheTemplate) {
    Write("Gameplay/Loose", R"({"children": [{"name": "G", "components": [{"type": "Probe", "fields": {
        "lockObj": ".", "graphic": "G", "lock": "L", "keys": [null, "G"], "keyComps": []}}]},
        {"name": "L", "components": [{"type": "Lock"}]}]})");
    struct Case {
        std::string path, refusal;
    };
    const std::vector<Case> cases = {
        {"Gameplay/Cell", ""},
        {"Gameplay/Plain", ""},
        {"Gameplay/Key", "Gameplay/Key.json: .: Key.lock is null"}, // bound only where a cell includes it
        {"Gameplay/Loose", "Gameplay/Loose.json: G: Probe.keys[0] is null"}, // hint is optional, [] is bound
    };
    ASSERT_EQ(resources().List("Gameplay", ".json").size(), cases.size());
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        std::unique_ptr<GameObject> root = resources().InstantiateDetached(c.path);
        EXPECT_EQ(resources().LastError(), c.refusal);
        if (c.refusal.empty()) {
            ASSERT_TRUE(root);
            EXPECT_EQ(ReferenceChecker::FindUnbound(*root), std::vector<std::string>{});
        } else {
            EXPECT_FALSE(root);
        }
    }
}

// Every template and scene in the game's resource store loads and binds every reference.
TEST(ResourceStoreTest, EveryTemplateAndSceneLoadsWithEveryReferenceBound) {
    Engine engine;
    Resources& resources = engine.Service<Resources>();
    app::RegisterGameComponents(resources.registry());
    std::vector<std::string> problems;
    // Loader errors land in the same list as unbound references, so the early continues below do
    // not hide a file that was refused with a message.
    resources.SetErrorSink([&](const std::string& m) { problems.push_back(m); });
    for (const std::string& path : resources.List("", ".json")) {
        std::optional<nlohmann::json> j = resources.LoadJson(path);
        if (!j || !j->is_object()) continue;
        // The kind of file is told by its keys: roots means a scene, and components, children or
        // template mean a template. Other JSON in the store has to parse but is not built.
        if (j->contains("roots")) {
            Scene scene(path, -1);
            if (!resources.BuildScene(path, scene)) continue;
            // Paths from the checker start below the root, so its name is put in front to tell the
            // roots of a scene apart.
            for (const auto& root : scene.roots())
                for (const std::string& line : ReferenceChecker::FindUnbound(*root))
                    problems.push_back(path + ": " + root->name + "/" + line);
        } else if (j->contains("components") || j->contains("children") || j->contains("template")) {
            std::unique_ptr<GameObject> root = resources.InstantiateDetached(path);
            if (!root) continue;
            for (const std::string& line : ReferenceChecker::FindUnbound(*root)) problems.push_back(path + ": " + line);
        }
    }
    // Comparing with an empty list, instead of asking for emptiness, makes a failure print the
    // collected lines.
    EXPECT_EQ(problems, std::vector<std::string>{});
}

} // namespace
