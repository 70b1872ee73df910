/*
 * Checks the two ways a live object is turned back into JSON. Inspect describes an object in its
 * scene, with references as full scene paths, while FieldWriter writes one component's fields with
 * references relative to a chosen root. Both tests load the Gameplay/Cell template and compare the
 * output with the authored values.
 */
#include <gtest/gtest.h>

#include <fstream>

#include "TestComponents.h"
#include "engine/FieldWriter.h"
#include "engine/Inspector.h"

using namespace capy;
using namespace capy::test;

using nlohmann::json;

namespace {

TEST_F(ResourcesTest, InspectShowsObjectTransformAndReflectedFields) {
    GameObject* board = engine.CreateGameObject("Board");
    board->transform().SetLocalPosition({1, 0, 0});
    GameObject* cell = resources().Instantiate("Gameplay/Cell", &board->transform());
    ASSERT_TRUE(cell);
    GameObject& lock = cell->transform().Find("Lock")->gameObject();

    json seen = Inspect(lock);
    // Position is in world space: the board's x 1 plus the cell's 1.5 gives 2.5. Rotation and
    // scale are local, since the cell's own 30 degrees and scale 2 do not show here. The component
    // stays enabled although its object is inactive.
    EXPECT_EQ(seen, json::parse(R"({
        "name": "Lock", "path": "Board/Cell/Lock", "active": false, "activeInHierarchy": false, "layer": 0,
        "transform": {"localPosition": [0, 0, 0], "position": [2.5, -2, 0], "rotation": 0, "scale": [1, 1, 1]},
        "components": [{"type": "Lock", "enabled": true, "fields": {"id": 4}}]})"));

    json probe = Inspect(*cell)["components"][0];
    EXPECT_EQ(probe["type"], "Probe");
    // Plain widening of the float would give about 0.10000000149, which does not equal the double
    // 0.1.
    EXPECT_EQ(probe["fields"]["speed"], 0.1) << "floats print as authored";
    EXPECT_EQ(probe["fields"]["shade"], 2);
    EXPECT_EQ(probe["fields"]["lock"], "Board/Cell/Lock:Lock") << "references as scene paths";
    EXPECT_EQ(probe["fields"]["keys"], json::parse(R"(["Board/Cell/KeyA", "Board/Cell/KeyB"])"));
    EXPECT_EQ(probe["fields"]["hint"], nullptr);
    EXPECT_EQ(Inspect(*cell)["transform"]["rotation"], 30);
}

TEST_F(ResourcesTest, WritingFieldsBackGivesTheAuthoredTemplate) {
    // Read and write are the same Reflect list: relative to the template root, a loaded
    // component writes exactly the fields its template authored.
    std::unique_ptr<GameObject> cell = resources().InstantiateDetached("Gameplay/Cell");
    ASSERT_TRUE(cell);
    json authored = json::parse(std::ifstream(std::string(CAPY_TEST_DATA_DIR) + "/Gameplay/Cell.json"));
    EXPECT_EQ(FieldWriter(cell.get()).Write(*cell->GetComponent<Probe>()), authored["components"][0]["fields"]);
    // KeyA comes from an included template, and its lock is bound by the cell. The path is
    // relative to the cell, the root given to the writer, and not to KeyA itself.
    EXPECT_EQ(FieldWriter(cell.get()).Write(*cell->transform().Find("KeyA")->gameObject().GetComponent<Key>()),
              json::parse(R"({"idLinked": 4, "shade": 1, "lock": "Lock:Lock"})"));
}

} // namespace
