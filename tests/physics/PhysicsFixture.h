/*
 * Gives each physics test its own engine and helpers that create a named object, place it, add one
 * collider and set its shape. Position and angle are local, so they are world values only for an
 * object without a parent. The two name lists turn query results into something a test can compare
 * in order.
 */
#pragma once
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/BoxCollider2D.h"
#include "engine/CircleCollider2D.h"
#include "engine/Engine.h"
#include "engine/Physics2D.h"
#include "engine/PolygonCollider2D.h"

namespace capy::test {

/// An engine with its physics service and quick ways to put colliders in the scene.
class PhysicsTest : public ::testing::Test {
protected:
    // Must stay before physics: members are initialised in the order they are declared, and the
    // reference is obtained from this engine.
    Engine engine;
    Physics2D& physics = engine.Service<Physics2D>();

    GameObject* Object(const std::string& name, Vec2 pos, float angle = 0, int layer = 0, Transform* parent = nullptr) {
        GameObject* go = engine.CreateGameObject(name, parent);
        go->transform().SetLocalPosition(pos);
        go->transform().SetLocalEulerZ(angle);
        go->layer = layer;
        return go;
    }
    CircleCollider2D* Circle(const std::string& name, Vec2 pos, float radius, int layer = 0,
                             Transform* parent = nullptr) {
        auto* c = Object(name, pos, 0, layer, parent)->AddComponent<CircleCollider2D>();
        // Set once the component is already attached; later queries must use this value.
        c->radius = radius;
        return c;
    }
    BoxCollider2D* Box(const std::string& name, Vec2 pos, Vec2 size, float angle = 0, int layer = 0,
                       Transform* parent = nullptr) {
        auto* b = Object(name, pos, angle, layer, parent)->AddComponent<BoxCollider2D>();
        b->size = size;
        return b;
    }
    PolygonCollider2D* Polygon(const std::string& name, Vec2 pos, std::vector<Vec2> points, int layer = 0) {
        auto* p = Object(name, pos, 0, layer)->AddComponent<PolygonCollider2D>();
        // The points are not checked here. An unusable outline still gives a collider, and its
        // shapeError tells why.
        p->points = std::move(points);
        return p;
    }

    /// Names of the objects hit, in hit order.
    static std::vector<std::string> Names(const std::vector<RaycastHit2D>& hits) {
        std::vector<std::string> out;
        for (const RaycastHit2D& h : hits) out.push_back(h.collider->gameObject().name);
        return out;
    }
    static std::vector<std::string> Names(const std::vector<Collider2D*>& found) {
        std::vector<std::string> out;
        for (const Collider2D* c : found) out.push_back(c->gameObject().name);
        return out;
    }
};

} // namespace capy::test
