/*
 * Hands out template instances and takes them back, so that one object serves many spawns. Both
 * Spawn overloads go through Take, which pops the template's shelf in `parked_` until it finds a
 * usable object, and asks Resources for a new one only when the shelf runs out. `spawned_` records
 * each new object with its path; the entry stays through later reuse and tells Recycle which shelf
 * to use. Shelf handles can go stale, so a shelf entry counts only while its object sits directly
 * under the pool root.
 */
#include "engine/ObjectPool.h"

#include <algorithm>

#include "engine/Resources.h"

namespace capy {

// A root waiting for destruction is replaced as well. Objects left under the old root then fail
// IsParked, because their parent is not the new one.
GameObject& ObjectPool::Root() {
    if (GameObject* root = root_.get(); root && !root->IsPendingDestroy()) return *root;
    auto made = std::make_unique<GameObject>("ObjectPool");
    // Inactive, so what is parked under it stays asleep and out of active searches.
    made->SetActive(false);
    GameObject* root = engine_.scenes().persistentScene().AddRoot(std::move(made));
    root_ = root;
    return *root;
}

bool ObjectPool::IsParked(const GameObject& object) {
    const Transform* parent = object.transform().parent();
    return root_ && parent == &root_->transform();
}

GameObject* ObjectPool::Spawn(const std::string& templatePath, Transform* parent) {
    return Take(templatePath, nullptr, parent);
}

GameObject* ObjectPool::Spawn(const std::string& templatePath, Vec3 position, Transform* parent) {
    return Take(templatePath, &position, parent);
}

GameObject* ObjectPool::Take(const std::string& templatePath, const Vec3* position, Transform* parent) {
    auto& shelf = parked_[templatePath];
    while (!shelf.empty()) {
        GameObject* object = shelf.back().get();
        // Popped before the checks, so a stale handle leaves the shelf for good and the loop
        // always ends.
        shelf.pop_back();
        // Skip what was destroyed or taken out of the pool by hand since it was parked.
        if (!object || object->IsPendingDestroy() || !IsParked(*object)) continue;
        object->transform().SetParent(parent, false);
        // Without a parent the object would stay in the persistent scene, where the pool root
        // lives.
        if (!parent) engine_.scenes().MoveGameObjectToScene(*object, *engine_.scenes().activeScene());
        // Placed before activation, so OnEnable already sees the final position.
        if (position) object->transform().SetPosition(*position);
        object->SetActive(true);
        return object;
    }

    std::unique_ptr<GameObject> made = engine_.Service<Resources>().InstantiateDetached(templatePath);
    if (!made) return nullptr;
    ++created_;
    made->SetActive(true);
    // The new object has no parent yet, so the world position is converted first: under an
    // unrotated, unscaled parent at x = 2, world x = 5 becomes local x = 3.
    if (position) made->transform().SetLocalPosition(parent ? parent->InverseTransformPoint(*position) : *position);
    GameObject* object = made.get();
    if (spawned_.size() >= pruneAt_) Prune();
    // Assignment overwrites an entry left by a destroyed object that had the same address.
    spawned_[object] = {Handle<GameObject>(object), templatePath};
    engine_.Attach(std::move(made), parent);
    return object;
}

void ObjectPool::Recycle(GameObject* object) {
    if (!object || object->IsPendingDestroy()) return;
    auto it = spawned_.find(object);
    // An entry whose handle no longer yields this object belongs to an earlier one at the same
    // address, so it is dropped and the object is treated as foreign.
    if (it == spawned_.end() || it->second.object.get() != object) {
        if (it != spawned_.end()) spawned_.erase(it);
        engine_.Destroy(object);
        return;
    }
    // Shelving it again would make parkedCount count it twice.
    if (IsParked(*object)) return;
    object->SetActive(false);
    object->transform().SetParent(&Root().transform(), false);
    parked_[it->second.path].push_back(Handle<GameObject>(object));
}

void ObjectPool::Recycle(std::span<GameObject* const> objects) {
    std::vector<GameObject*> parking;
    for (GameObject* object : objects) {
        if (!object || object->IsPendingDestroy()) continue;
        auto it = spawned_.find(object);
        if (it == spawned_.end() || it->second.object.get() != object) {
            Recycle(object); // destroyed: not the pool's
            continue;
        }
        if (IsParked(*object)) continue;
        object->SetActive(false);
        parking.push_back(object);
        parked_[it->second.path].push_back(Handle<GameObject>(object));
    }
    // The objects change parent in one call at the end instead of one by one; their shelf entries
    // become usable with this move, since Take checks the parent.
    std::vector<Transform*> moving;
    moving.reserve(parking.size());
    for (GameObject* object : parking) moving.push_back(&object->transform());
    Transform::SetParentOfAll(moving, &Root().transform());
}

// Tests each handle instead of returning the shelf's size, which may include objects destroyed or
// moved away since parking.
std::size_t ObjectPool::parkedCount(const std::string& templatePath) const {
    auto it = parked_.find(templatePath);
    if (it == parked_.end()) return 0;
    std::size_t count = 0;
    for (const auto& h : it->second)
        if (const GameObject* o = h.get();
            o && !o->IsPendingDestroy() && root_ && o->transform().parent() == &root_->transform())
            ++count;
    return count;
}

void ObjectPool::Prune() {
    // Spawned objects destroyed with their scene leave entries behind; drop them now and then.
    std::erase_if(spawned_, [](const auto& entry) { return !entry.second.object; });
    for (auto& [path, shelf] : parked_) std::erase_if(shelf, [](const Handle<GameObject>& h) { return !h; });
    // Doubling spreads the cost of the sweep: with 300 survivors the next one waits for 600
    // entries, with 100 it waits for 256.
    pruneAt_ = std::max<std::size_t>(256, spawned_.size() * 2);
}

} // namespace capy
