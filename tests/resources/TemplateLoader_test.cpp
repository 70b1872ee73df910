/*
 * Follows templates from JSON text to live objects. A file is parsed, built into a detached tree
 * with its field values and references set, and only attaching that tree to the engine lets Awake
 * run. The tests compare the finished tree with what the file says or, for a bad file, check the
 * message that names the file and the JSON path of the fault. Parsed templates stay cached until
 * ClearCache, so a test has to write its files before it first loads them.
 */
#include <gtest/gtest.h>

#include "TestComponents.h"

using namespace capy;
using namespace capy::test;

namespace {

// The expected values mirror the Gameplay/Cell template and what it includes, so a change to those
// files has to be repeated here. The tree is checked while still detached, and only the last part
// attaches it.
TEST_F(ResourcesTest, TemplateBuildsDetachedWithEveryFieldSetBeforeAwake) {
    std::unique_ptr<GameObject> cell = resources().InstantiateDetached("Gameplay/Cell");
    ASSERT_TRUE(cell);
    EXPECT_TRUE(log.empty()) << "a detached tree runs no callback";
    EXPECT_EQ(cell->scene(), nullptr);

    EXPECT_EQ(cell->name, "Cell");
    EXPECT_EQ(cell->layer, 8);
    EXPECT_EQ(cell->transform().localPosition(), (Vec3{1.5f, -2, 0}));
    EXPECT_EQ(cell->transform().localEulerZ(), 30);
    EXPECT_EQ(cell->transform().localScale(), (Vec3{2, 2, 1}));

    auto* probe = cell->GetComponent<Probe>();
    ASSERT_TRUE(probe);
    EXPECT_TRUE(probe->flag);
    EXPECT_EQ(probe->count, 7);
    // 0.1 has no exact binary form, so the float is compared with a tolerance, while 2.5 below is
    // exact.
    EXPECT_FLOAT_EQ(probe->speed, 0.1f);
    EXPECT_EQ(probe->weight, 2.5);
    EXPECT_EQ(probe->sprite, "Sprites/Cell/Cell");
    EXPECT_EQ(probe->size, (Vec2{0.92f, 0.8f}));
    EXPECT_EQ(probe->offset, (Vec3{0, 0.25f, -1}));
    EXPECT_EQ(probe->tint, (Color{1, 0.5f, 0.25f, 1}));
    EXPECT_EQ(probe->area, (Rect{0, 0, 4, 2}));
    EXPECT_EQ(probe->border.top, 4);
    EXPECT_EQ(probe->shade, eShade::Night);
    EXPECT_EQ(probe->ids, (std::vector<int>{3, 1, 2}));
    EXPECT_EQ(probe->shades, (std::vector<eShade>{eShade::Dark, eShade::Light}));
    EXPECT_EQ(probe->points.back(), (Vec3{1, 2, 3}));
    EXPECT_EQ(probe->names, (std::vector<std::string>{"a", "b"}));

    // References land on the objects of this instance, nested instances included.
    Transform& t = cell->transform();
    GameObject* lockObj = &t.Find("Lock")->gameObject();
    EXPECT_EQ(probe->lockObj, lockObj);
    EXPECT_EQ(probe->graphic, t.Find("Graphic/Head"));
    EXPECT_EQ(probe->lock, lockObj->GetComponent<Lock>());
    // The size is asserted first because the next lines index into the lists.
    ASSERT_EQ(probe->keys.size(), 2u);
    EXPECT_EQ(probe->keys[1].get(), &t.Find("KeyB")->gameObject());
    EXPECT_EQ(probe->keyComps[0], t.Find("KeyA")->gameObject().GetComponent<Key>());
    // An optional reference may stay null without the template being refused.
    EXPECT_FALSE(probe->hint);

    // The included template keeps its own values, takes the including node's, and the
    // overrides, whose references are paths in the including file.
    Key* keyA = t.Find("KeyA")->gameObject().GetComponent<Key>();
    Key* keyB = t.Find("KeyB")->gameObject().GetComponent<Key>();
    EXPECT_EQ(keyA->idLinked, 4);
    EXPECT_EQ(keyB->idLinked, 1);
    EXPECT_EQ(keyB->shade, eShade::Dark);
    EXPECT_EQ(keyB->lock, probe->lock);
    EXPECT_EQ(t.Find("KeyB")->localPosition(), (Vec3{1, 0, 0}));
    EXPECT_TRUE(t.Find("KeyB/Icon"));

    // The unique_ptr gives up ownership here, so the checks after this go through the returned
    // pointer.
    GameObject* attached = engine.Attach(std::move(cell));
    EXPECT_EQ(log, (std::vector<std::string>{"Probe.Awake count=7 lock=4 keys=2"}))
        << "Awake sees the authored fields; the inactive Lock child stays asleep";
    EXPECT_FALSE(attached->transform().Find("Lock")->gameObject().activeInHierarchy());
    EXPECT_TRUE(errors.empty());
}

TEST_F(ResourcesTest, AcceptsShortForms) {
    // In a reference "." is the root of Forms itself. In the override's path it is the root of the
    // included Key, while the "Lock" in that override's fields is again looked up from the root of
    // Forms. The lock field wants a component but names just an object, which works because that
    // object has exactly one Lock.
    Write("Forms", R"({"components": [{"type": "Probe", "enabled": false, "fields": {
        "tint": "#FF000080", "offset": [1, 2], "lock": "Lock", "keyComps": ["Lock/Key"], "lockObj": ".",
        "graphic": "."}}],
        "transform": {"scale": [3, 4]},
        "children": [{"name": "Lock", "components": [{"type": "Lock"}],
                      "children": [{"template": "Gameplay/Key",
                                    "overrides": [{"path": ".", "type": "Key", "fields": {"lock": "Lock"}}]}]}]})");
    std::unique_ptr<GameObject> root = resources().InstantiateDetached("Forms");
    ASSERT_TRUE(root) << resources().LastError();
    EXPECT_EQ(root->name, "Forms") << "a root without a name is named after its file";
    // A z left out of a scale becomes 1, whereas one left out of a position-like vector, such as
    // offset below, becomes 0.
    EXPECT_EQ(root->transform().localScale(), (Vec3{3, 4, 1}));
    auto* probe = root->GetComponent<Probe>();
    EXPECT_FALSE(probe->enabled());
    // The last two hex digits are alpha: 80 is 128, giving 128 / 255, and FF is 255, giving 1.
    EXPECT_EQ(probe->tint, (Color{1, 0, 0, 128 / 255.0f}));
    EXPECT_EQ(probe->offset, (Vec3{1, 2, 0}));
    EXPECT_TRUE(probe->lock);
    ASSERT_EQ(probe->keyComps.size(), 1u);
    // The path "Lock/Key" resolves only because the included root, given no name by the including
    // node, is called Key.
    EXPECT_TRUE(probe->keyComps[0]) << "an included root keeps its template's name";
}

// One row of the refusal table: a faulty template and the message it has to produce.
struct Refusal {
    // Also turned into the name of the generated test, so it must be unique among the rows.
    const char* what;
    // The full text of Bad/Case.json for this row.
    const char* json;
    const char* message; // the whole message, or its start when it ends in "..."
};

// Each row runs as a test with a fresh fixture, so errors and log hold only what that row caused.
class RefusalTest : public ResourcesTest, public ::testing::WithParamInterface<Refusal> {};

TEST_P(RefusalTest, RefusesWithOneMessageNamingFileAndPath) {
    const Refusal& c = GetParam();
    // Written for every row, though only the row that includes it is affected. It is well-formed
    // JSON whose component type is unknown, so its fault appears only when the template is built.
    Write("Bad/Inner", R"({"components": [{"type": "Nope"}]})");
    Write("Bad/Case", c.json);
    // The attaching call is used instead of the detached one, so that a partly built tree reaching
    // the scene or waking up would be caught by the last two checks.
    GameObject* made = resources().Instantiate("Bad/Case");
    EXPECT_EQ(made, nullptr);
    // Exactly one message also means that a fault in an included template is not reported a second
    // time by the file including it. The assertion stops the test before errors[0] is read from an
    // empty list.
    ASSERT_EQ(errors.size(), 1u);
    std::string expected = c.message;
    // A trailing "..." marks a prefix: the three dots are cut off and only the start is compared.
    // The malformed row is thus checked up to "column 14: ", leaving the parser's explanation
    // open.
    if (expected.ends_with("...")) {
        expected.resize(expected.size() - 3);
        EXPECT_TRUE(errors[0].starts_with(expected)) << errors[0];
    } else {
        EXPECT_EQ(errors[0], expected);
    }
    EXPECT_EQ(resources().LastError(), errors[0]);
    EXPECT_TRUE(log.empty()) << "nothing half-built woke up";
    EXPECT_TRUE(engine.scenes().activeScene()->roots().empty());
}

// Messages read as file, JSON path, reason, with indices from 0, so components[1] is the second
// component. In the malformed row column 14 is the brace after the trailing comma. Numbers are
// picked to pass the type check and fail the range: 3000000000 is above the int maximum of
// 2147483647, and 1e300 is far above the largest float, about 3.4e38. A fault inside an included
// template names the inner file first and then the place that includes it.
const Refusal REFUSALS[] = {
    {"malformed", R"({"name": "A",})", "Bad/Case.json: malformed JSON: parse error at line 1, column 14: ..."},
    {"not an object", "[1, 2]", "Bad/Case.json: expected a template object"},
    {"unknown key", R"({"children": [{"nmae": "A"}]})", "Bad/Case.json: children[0].nmae: unknown key"},
    {"bad layer", R"({"layer": 40})", "Bad/Case.json: layer: expected a layer 0..31"},
    {"bad transform", R"({"transform": {"position": [1]}})",
     "Bad/Case.json: transform.position: expected an array of 2 to 3 numbers"},
    {"unknown type", R"({"components": [{"type": "Probe"}, {"type": "Nope"}]})",
     "Bad/Case.json: components[1].type: unknown component type \"Nope\""},
    {"missing type", R"({"components": [{"fields": {}}]})", "Bad/Case.json: components[0]: missing \"type\""},
    {"unknown field", R"({"components": [{"type": "Probe", "fields": {"speeed": 1}}]})",
     "Bad/Case.json: components[0].fields.speeed: Probe has no field \"speeed\""},
    {"fractional int", R"({"components": [{"type": "Probe", "fields": {"count": 1.5}}]})",
     "Bad/Case.json: components[0].fields.count: expected an integer"},
    {"int out of range", R"({"components": [{"type": "Probe", "fields": {"count": 3000000000}}]})",
     "Bad/Case.json: components[0].fields.count: out of range"},
    {"float out of range", R"({"components": [{"type": "Probe", "fields": {"speed": 1e300}}]})",
     "Bad/Case.json: components[0].fields.speed: out of range"},
    {"string for bool", R"({"components": [{"type": "Probe", "fields": {"flag": "yes"}}]})",
     "Bad/Case.json: components[0].fields.flag: expected true or false"},
    {"bad colour", R"({"components": [{"type": "Probe", "fields": {"tint": "#12"}}]})",
     "Bad/Case.json: components[0].fields.tint: expected a colour \"#RRGGBB\" or \"#RRGGBBAA\""},
    {"bad vector entry", R"({"components": [{"type": "Probe", "fields": {"points": [[0, 0], [1]]}}]})",
     "Bad/Case.json: components[0].fields.points[1]: expected an array of 2 to 3 numbers"},
    {"missing object", R"({"components": [{"type": "Probe", "fields": {"lockObj": "Lock"}}]})",
     "Bad/Case.json: components[0].fields.lockObj: no object \"Lock\" under the template root"},
    {"missing list entry",
     R"({"children": [{"name": "A"}], "components": [{"type": "Probe", "fields": {"keys": ["A", "B"]}}]})",
     "Bad/Case.json: components[0].fields.keys[1]: no object \"B\" under the template root"},
    {"reference not a path", R"({"components": [{"type": "Probe", "fields": {"lockObj": 3}}]})",
     "Bad/Case.json: components[0].fields.lockObj: expected an object path or null"},
    {"no such component",
     R"({"children": [{"name": "G"}], "components": [{"type": "Probe", "fields": {"lock": "G"}}]})",
     "Bad/Case.json: components[0].fields.lock: \"G\" has no Lock component"},
    {"ambiguous component",
     R"({"children": [{"name": "G", "components": [{"type": "Lock"}, {"type": "Lock"}]}],
         "components": [{"type": "Probe", "fields": {"lock": "G"}}]})",
     "Bad/Case.json: components[0].fields.lock: \"G\" has 2 Lock components; name one as \"Path:TypeName\""},
    {"type name on an object reference", R"({"components": [{"type": "Probe", "fields": {"lockObj": ".:Lock"}}]})",
     "Bad/Case.json: components[0].fields.lockObj: no object \".:Lock\" under the template root"},
    {"missing included template", R"({"children": [{"template": "Gameplay/Nope"}]})",
     "Bad/Case.json: children[0].template: no template \"Gameplay/Nope\""},
    {"refused included template", R"({"children": [{"name": "A", "children": [{"template": "Bad/Inner"}]}]})",
     "Bad/Inner.json: components[0].type: unknown component type \"Nope\" (included from Bad/Case.json: "
     "children[0].children[0])"},
    {"self include", R"({"children": [{"template": "Bad/Case"}]})",
     "Bad/Case.json: children[0].template: template \"Bad/Case\" includes itself"},
    {"override without include", R"({"children": [{"overrides": []}]})",
     "Bad/Case.json: children[0].overrides: only an included template takes overrides"},
    {"override of a missing component",
     R"({"children": [{"template": "Gameplay/Key", "overrides": [{"type": "Lock", "fields": {}}]}]})",
     "Bad/Case.json: children[0].overrides[0].type: \".\" has no Lock component"},
    {"override of a bad field",
     R"({"children": [{"template": "Gameplay/Key", "overrides": [{"type": "Key", "fields": {"idLinked": "x"}}]}]})",
     "Bad/Case.json: children[0].overrides[0].fields.idLinked: expected an integer"},
};

// The lambda builds a readable test name from each row in place of the default running index.
INSTANTIATE_TEST_SUITE_P(Templates, RefusalTest, ::testing::ValuesIn(REFUSALS), [](const auto& info) {
    std::string name = info.param.what;
    // GoogleTest accepts only letters, digits and underscores here, so "int out of range" becomes
    // "int_out_of_range". Two rows must not become equal through this replacement. The cast
    // matters because std::isalnum is undefined for negative char values.
    for (char& ch : name)
        if (!std::isalnum(static_cast<unsigned char>(ch))) ch = '_';
    return name;
});

// No template includes itself here, so the cycle check cannot stop the growth; only a limit on the
// number of objects can. Six tiny files are enough: 1 + 10 + 100 + 1000 + 10000 + 100000 makes
// 111111 objects.
TEST_F(ResourcesTest, IncludesThatMultiplyIntoAHugeTreeAreRefused) {
    // Five levels of ten includes each would make over 100000 objects.
    for (int level = 0; level < 5; ++level) {
        // Collects ten includes of the next level's file, with a comma before each but the first,
        // so Fan/0 names Fan/1 ten times and Fan/4 names Fan/5.
        std::string children;
        for (int i = 0; i < 10; ++i)
            children += std::string(i ? "," : "") + R"({"template": "Fan/)" + std::to_string(level + 1) + "\"}";
        Write("Fan/" + std::to_string(level), "{\"children\": [" + children + "]}");
    }
    // An empty object is a valid template, so the chain ends here in single objects without
    // children.
    Write("Fan/5", "{}");
    EXPECT_EQ(resources().InstantiateDetached("Fan/0"), nullptr);
    ASSERT_EQ(errors.size(), 1u);
    // Only the phrase with the limit is searched for, not the file and path around it.
    EXPECT_NE(errors[0].find("more than 100000 objects"), std::string::npos) << errors[0];
}

TEST_F(ResourcesTest, ParsedTemplatesAreCachedUntilCleared) {
    Write("Cached", R"({"components": [{"type": "Lock", "fields": {"id": 9}}]})");
    auto first = resources().InstantiateDetached("Cached");
    ASSERT_TRUE(first);
    // The new content cannot be parsed, so reading the file again would fail visibly instead of
    // passing by chance.
    Write("Cached", "not json at all");
    auto second = resources().InstantiateDetached("Cached");
    ASSERT_TRUE(second) << "served from the cache, the file is not read again";
    EXPECT_NE(first.get(), second.get());
    EXPECT_EQ(second->GetComponent<Lock>()->id, 9);
    // Changing one instance and then building a third shows that neither the cached template nor
    // later instances see the change: the id is 9 again.
    second->GetComponent<Lock>()->id = 1;
    EXPECT_EQ(resources().InstantiateDetached("Cached")->GetComponent<Lock>()->id, 9) << "instances share nothing";

    resources().ClearCache();
    // With the cache empty the file is read again and its broken content refused. The single error
    // counted below also shows that the cached loads before it reported nothing.
    EXPECT_EQ(resources().InstantiateDetached("Cached"), nullptr);
    EXPECT_EQ(errors.size(), 1u);
}

} // namespace
