#pragma once
#include <memory>
#include <string>
#include <typeinfo>
#include <vector>

#include "engine/Component.h"
#include "engine/Object.h"
#include "engine/Transform.h"

namespace capy {

class Scene;

/// A named node of the scene tree: active flag, transform, children and components.
/// Owned by its parent, or by its scene when it is a root, or by the caller while detached.
class GameObject : public Object {
public:
    explicit GameObject(std::string name = "GameObject");
    ~GameObject() override;

    std::string name;
    /// Physics layer index 0..31; layer masks are bit sets of these.
    int layer = 0;

    Transform& transform() { return transform_; }
    const Transform& transform() const { return transform_; }

    bool activeSelf() const { return activeSelf_; }
    /// Active itself, every ancestor active, and in a loaded scene.
    bool activeInHierarchy() const { return activeInHierarchy_; }
    /// Activates or deactivates; Awake, OnEnable and OnDisable follow, and routines of a
    /// deactivated object stop.
    void SetActive(bool active);

    Scene* scene() const { return scene_; }
    bool IsPendingDestroy() const { return pendingDestroy_; }

    /// Adds a component. On an active object its Awake and OnEnable run before this returns.
    template <class T, class... Args>
    T* AddComponent(Args&&... args) {
        auto c = std::make_unique<T>(std::forward<Args>(args)...);
        T* raw = c.get();
        AttachComponent(std::move(c));
        return raw;
    }
    /// Adds an already built component (used by the template loader).
    Component* AttachComponent(std::unique_ptr<Component> component);

    template <class T>
    T* GetComponent() const {
        for (auto& c : components_)
            if (auto* t = dynamic_cast<T*>(c.get()); t && !c->IsPendingDestroy()) return t;
        return nullptr;
    }
    /// Calls `visit(T*)` for each component of type T not being destroyed, in order, without
    /// gathering them first (for per-frame walks).
    template <class T, class Visit>
    void ForEachComponent(Visit&& visit) const {
        for (std::size_t i = 0; i < components_.size(); ++i)
            if (auto* t = dynamic_cast<T*>(components_[i].get()); t && !components_[i]->IsPendingDestroy()) visit(t);
    }
    template <class T>
    std::vector<T*> GetComponents() const {
        std::vector<T*> out;
        for (auto& c : components_)
            if (auto* t = dynamic_cast<T*>(c.get()); t && !c->IsPendingDestroy()) out.push_back(t);
        return out;
    }
    /// This object's component of type T, or the first found depth-first among its descendants.
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const {
        if (includeInactive || activeInHierarchy_ || !scene_)
            if (T* t = GetComponent<T>()) return t;
        for (int i = 0; i < transform_.childCount(); ++i) {
            const GameObject& child = transform_.GetChild(i)->gameObject();
            if (!includeInactive && !child.activeSelf()) continue;
            if (T* t = child.GetComponentInChildren<T>(includeInactive)) return t;
        }
        return nullptr;
    }
    template <class T>
    void GetComponentsInChildren(std::vector<T*>& out, bool includeInactive = false) const {
        if (!includeInactive && !activeSelf_) return;
        ForEachComponent<T>([&out](T* t) { out.push_back(t); });
        for (int i = 0; i < transform_.childCount(); ++i)
            transform_.GetChild(i)->gameObject().GetComponentsInChildren(out, includeInactive);
    }
    const std::vector<std::unique_ptr<Component>>& components() const { return components_; }

    /// Path of names from the scene root, joined by '/'.
    std::string Path() const;

private:
    friend class Transform;
    friend class Scene;
    friend class Engine;
    friend class Component;
    friend class SceneManager;

    void SetScene(Scene* scene);
    /// Recomputes activeInHierarchy below this object and runs the callbacks of what changed.
    void RefreshActive();
    void RunActivation(bool nowActive);

    Transform transform_;
    std::vector<std::unique_ptr<Component>> components_;
    Scene* scene_ = nullptr;
    bool activeSelf_ = true;
    bool activeInHierarchy_ = false;
    bool pendingDestroy_ = false;
    bool pendingDestroyDisabled_ = false; // being destroyed: reads inactive
};

} // namespace capy
