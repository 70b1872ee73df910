/*
 * Finds references that were left null, first in small test templates and then in the game's whole
 * resource store. FindUnbound walks a built tree and returns one line for each problem, made of
 * the object's path, the component, the field and, in a list, the index. The store test gathers
 * these lines together with loader errors, so one run shows every problem.
 */
#include <gtest/gtest.h>

#include "TestComponents.h"
#include "app/GameSetup.h"
#include "engine/ReferenceChecker.h"
#include "engine/TemplateLoader.h"

using namespace capy;
using namespace capy::test;

namespace {

TEST_F(ResourcesTest, CheckerReportsRequiredReferencesLeftNull) {
    // Leaves a null in keys, an empty keyComps and no hint at all, to separate what is reported
    // from what is accepted. The path "." names the template root.
    Write("Gameplay/Loose", R"({"children": [{"name": "G", "components": [{"type": "Probe", "fields": {
        "lockObj": ".", "graphic": "G", "lock": "L", "keys": [null, "G"], "keyComps": []}}]},
        {"name": "L", "components": [{"type": "Lock"}]}]})");
    std::map<std::string, std::vector<std::string>> found;
    for (const std::string& path : resources().List("Gameplay", ".json")) {
        std::unique_ptr<GameObject> root = resources().InstantiateDetached(path);
        ASSERT_TRUE(root) << resources().LastError();
        found[path] = ReferenceChecker::FindUnbound(*root);
    }
    using Lines = std::vector<std::string>;
    EXPECT_EQ(found["Gameplay/Cell"], Lines{});
    // The leading "." is the checked root itself.
    EXPECT_EQ(found["Gameplay/Key"], Lines{".: Key.lock is null"}) << "bound only where a cell includes it";
    EXPECT_EQ(found["Gameplay/Plain"], Lines{});
    EXPECT_EQ(found["Gameplay/Loose"], Lines{"G: Probe.keys[0] is null"}) << "hint is optional, an empty list is bound";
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
