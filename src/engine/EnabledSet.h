#pragma once
#include <algorithm>
#include <vector>

#include "engine/Engine.h"

namespace capy {

/// The enabled components of one type on active objects, kept up to date by the components
/// themselves (Add from OnEnable, Remove from OnDisable and OnDestroy), so frequent queries ("the
/// main camera", "the root canvases") need no walk over the scene. An engine service: one set
/// per engine and type.
template <class T>
class EnabledSet : public EngineService {
public:
    ~EnabledSet() override {
        for (T* item : items_) item->enabledSet_ = nullptr;
    }

    /// Adds `item` (once); call from its OnEnable.
    void Add(T& item) {
        if (item.enabledSet_ == this) return;
        if (item.enabledSet_) item.enabledSet_->Remove(item);
        items_.push_back(&item);
        item.enabledSet_ = this;
    }
    /// Removes `item` wherever it was added; call from its OnDisable, OnDestroy and destructor.
    static void Remove(T& item) {
        EnabledSet* set = item.enabledSet_;
        if (!set) return;
        std::erase(set->items_, &item);
        item.enabledSet_ = nullptr;
    }

    /// Those live (active, not being destroyed, in a loaded scene) in hierarchy order: the
    /// active scene before the persistent one, parents before children, siblings in order.
    /// Allocates nothing once the set has been seen at its largest.
    const std::vector<T*>& InHierarchyOrder(Engine& engine) {
        ordered_.clear();
        SceneManager& scenes = engine.scenes();
        for (T* item : items_) {
            const GameObject& go = item->gameObject();
            const Scene* scene = go.scene();
            if (item->IsPendingDestroy() || go.IsPendingDestroy() || !go.activeInHierarchy()) continue;
            if (scene != scenes.activeScene() && scene != &scenes.persistentScene()) continue;
            ordered_.push_back(item);
        }
        if (ordered_.size() > 1) {
            const Scene* active = scenes.activeScene();
            std::stable_sort(ordered_.begin(), ordered_.end(), [active](const T* a, const T* b) {
                return Before(a->transform(), b->transform(), active);
            });
        }
        return ordered_;
    }
    std::size_t size() const { return items_.size(); }

private:
    static int Depth(const Transform* t) {
        int d = 0;
        for (; t->parent(); t = t->parent()) ++d;
        return d;
    }
    // Whether `a` comes before `b` in a depth-first walk of the loaded scenes.
    static bool Before(const Transform& a, const Transform& b, const Scene* active) {
        if (&a == &b) return false;
        const Transform* x = &a;
        const Transform* y = &b;
        int dx = Depth(x), dy = Depth(y);
        // An ancestor comes before its descendants.
        while (dx > dy) {
            x = x->parent();
            --dx;
            if (x == y) return false;
        }
        while (dy > dx) {
            y = y->parent();
            --dy;
            if (y == x) return true;
        }
        while (x->parent() != y->parent()) {
            x = x->parent();
            y = y->parent();
        }
        if (!x->parent()) {
            const Scene* sx = x->gameObject().scene();
            const Scene* sy = y->gameObject().scene();
            if (sx != sy) return sx == active;
        }
        return x->GetSiblingIndex() < y->GetSiblingIndex();
    }

    std::vector<T*> items_;
    std::vector<T*> ordered_;
};

} // namespace capy
