#pragma once
#include <cstddef>
#include <span>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/Engine.h"

namespace capy {

/// Reuses template instances: board pieces, effects, coins. Spawn hands out a parked instance
/// of the same template, or a new one; Recycle parks an instance under a hidden, inactive pool
/// root in the persistent scene. Reused instances keep their state (fields, children,
/// transform); set-up code resets what it must. Reached as `engine.Service<ObjectPool>()`.
class ObjectPool : public EngineService {
public:
    /// Made by Engine::Service; the pool root is created on the first Recycle.
    explicit ObjectPool(Engine& engine) : engine_(engine) {}

    /// An active instance of `templatePath` under `parent` (nullptr: a root of the active scene):
    /// a parked one re-parented (keeping its local transform) and re-activated, so its OnEnable
    /// runs again, or a new one from the resource store. nullptr when the template is missing
    /// or refused.
    GameObject* Spawn(const std::string& templatePath, Transform* parent = nullptr);
    /// The same, placed at the world `position` before it wakes.
    GameObject* Spawn(const std::string& templatePath, Vec3 position, Transform* parent = nullptr);
    /// Deactivates a spawned object (OnDisable runs) and parks it for reuse; resets nothing.
    /// An object the pool did not spawn is destroyed instead; a parked one is left alone.
    void Recycle(GameObject* object);
    /// Recycle on each of `objects` in turn, in time linear in their number (a whole board).
    void Recycle(std::span<GameObject* const> objects);

    /// Instances created so far, over every template.
    std::size_t createdCount() const { return created_; }
    /// Instances of `templatePath` parked now.
    std::size_t parkedCount(const std::string& templatePath) const;

private:
    struct Spawned {
        Handle<GameObject> object;
        std::string path;
    };
    GameObject* Take(const std::string& templatePath, const Vec3* position, Transform* parent);
    GameObject& Root();
    bool IsParked(const GameObject& object);
    void Prune();

    Engine& engine_;
    Handle<GameObject> root_;
    std::unordered_map<std::string, std::vector<Handle<GameObject>>> parked_;
    // Keyed by address; the handle tells a live entry from an address reused after destruction.
    std::unordered_map<const GameObject*, Spawned> spawned_;
    std::size_t created_ = 0;
    std::size_t pruneAt_ = 256;
};

} // namespace capy
