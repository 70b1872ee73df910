/*
 * Supplies the components and the fixture for tests of resource loading. Each component passes its
 * fields by name to a Reflector, and Lock and Probe also write a line to a shared log when they
 * awake. That log is reached through a global pointer, which the fixture aims at its own vector in
 * SetUp and clears in TearDown. Between those two calls the resource roots are replaced, the
 * components are registered with the engine's registry and reported errors are collected in a
 * vector, so a test can write a JSON file, load it and check both lists.
 */
#pragma once
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/Engine.h"
#include "engine/Reflect.h"
#include "engine/ResourcePaths.h"
#include "engine/Resources.h"

namespace capy::test {

// Null outside a running fixture, in which case Log drops its message, so components may awake
// without a test listening.
inline std::vector<std::string>* g_log = nullptr;
inline void Log(const std::string& s) {
    if (g_log) g_log->push_back(s);
}

enum class eShade { Light, Dark, Night };

struct Lock : Component {
    int id = 0;
    std::string TypeName() const override { return "Lock"; }
    void Reflect(Reflector& r) override { r.Field("id", id); }
    void Awake() override { Log("Lock.Awake"); }
};

struct Key : Component {
    int idLinked = 0;
    eShade shade = eShade::Light;
    Handle<Lock> lock;
    std::string TypeName() const override { return "Key"; }
    void Reflect(Reflector& r) override {
        r.Field("idLinked", idLinked);
        r.Field("shade", shade);
        r.Field("lock", lock);
    }
};

/// Every kind of field the reflector knows; Awake records what it sees.
struct Probe : Component {
    bool flag = false;
    int count = 0;
    float speed = 0;
    double weight = 0;
    std::string sprite;
    Vec2 size;
    Vec3 offset;
    Color tint;
    Rect area;
    Border border;
    eShade shade = eShade::Light;
    std::vector<int> ids;
    std::vector<eShade> shades;
    std::vector<Vec3> points;
    std::vector<std::string> names;
    GameObject* lockObj = nullptr;
    Transform* graphic = nullptr;
    Handle<Lock> lock;
    std::vector<Handle<GameObject>> keys;
    std::vector<Key*> keyComps;
    Handle<GameObject> hint;

    std::string TypeName() const override { return "Probe"; }
    void Reflect(Reflector& r) override {
        r.Field("flag", flag);
        r.Field("count", count);
        r.Field("speed", speed);
        r.Field("weight", weight);
        r.Field("sprite", sprite);
        r.Field("size", size);
        r.Field("offset", offset);
        r.Field("tint", tint);
        r.Field("area", area);
        r.Field("border", border);
        r.Field("shade", shade);
        r.Field("ids", ids);
        r.Field("shades", shades);
        r.Field("points", points);
        r.Field("names", names);
        r.Field("lockObj", lockObj);
        r.Field("graphic", graphic);
        r.Field("lock", lock);
        r.Field("keys", keys);
        r.Field("keyComps", keyComps);
        r.Field("hint", hint, Reflector::eOptional);
    }
    void Awake() override {
        // The lock is tested before its id is read, so an unset handle is logged as null. With
        // count 3, a lock of id 7 and two keys the line reads "Probe.Awake count=3 lock=7 keys=2".
        Log("Probe.Awake count=" + std::to_string(count) + " lock=" + (lock ? std::to_string(lock->id) : "null") +
            " keys=" + std::to_string(keys.size()));
    }
};

/// A pooled piece: counts its callbacks and carries state that reuse must keep.
struct Counter : Component {
    int state = 0;
    // Left out of Reflect, unlike state, so the reflector does not see these tallies.
    int awakes = 0, enables = 0, disables = 0;
    std::string TypeName() const override { return "Counter"; }
    void Reflect(Reflector& r) override { r.Field("state", state); }
    void Awake() override { ++awakes; }
    void OnEnable() override { ++enables; }
    void OnDisable() override { ++disables; }
};

// Each name must stay equal to what that type's TypeName() returns.
inline void RegisterTestComponents(ComponentRegistry& registry) {
    registry.Register<Lock>("Lock");
    registry.Register<Key>("Key");
    registry.Register<Probe>("Probe");
    registry.Register<Counter>("Counter");
}

/// An engine whose resource store is the fixture folder plus a scratch folder for files a test
/// writes; both roots are put back afterwards.
class ResourcesTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Must be read before SetRoots below replaces the roots, or TearDown would restore the
        // wrong ones.
        savedRoots_ = ResourcePaths::Roots();
        // The process id and test name keep test processes running at the same time out of each
        // other's folder.
        scratch_ =
            std::filesystem::temp_directory_path() / ("capy_resources_" + std::to_string(::getpid()) + "_" +
                                                      ::testing::UnitTest::GetInstance()->current_test_info()->name());
        // A run that ended before TearDown may have left files under the same name.
        std::filesystem::remove_all(scratch_);
        std::filesystem::create_directories(scratch_);
        ResourcePaths::SetRoots({scratch_, CAPY_TEST_DATA_DIR});
        g_log = &log;
        RegisterTestComponents(resources().registry());
        resources().SetErrorSink([this](const std::string& m) { errors.push_back(m); });
    }
    void TearDown() override {
        // The vector dies with the fixture, so the global must not outlive it.
        g_log = nullptr;
        ResourcePaths::SetRoots(savedRoots_);
        std::filesystem::remove_all(scratch_);
    }

    Resources& resources() { return engine.Service<Resources>(); }
    /// Writes `text` as the resource `path` + ".json" in the scratch root.
    void Write(const std::string& path, const std::string& text) {
        const auto file = scratch_ / (path + ".json");
        std::filesystem::create_directories(file.parent_path());
        // The temporary stream closes at the end of this statement, so the text can be read back
        // as soon as Write returns. An existing file is overwritten.
        std::ofstream(file) << text;
    }

    std::vector<std::string> log;
    std::vector<std::string> errors;
    // Declared after log and errors, so it is destroyed before them and the error sink's target
    // outlives the engine.
    Engine engine;

private:
    std::vector<std::filesystem::path> savedRoots_;
    std::filesystem::path scratch_;
};

} // namespace capy::test
