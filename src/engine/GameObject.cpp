/*
 * Keeps each object's effective active flag, and the Awake, OnEnable and OnDisable calls of its
 * components, in step with the scene tree. RefreshActive recomputes the flag from the parent or
 * scene, lets RunActivation notify the components, then descends, so parents change before
 * children. The awoken_ and enableCalled_ marks keep Awake to one call and pair OnEnable with
 * OnDisable.
 */
#include "engine/GameObject.h"

#include "engine/Engine.h"
#include "engine/Scene.h"

namespace capy {

GameObject::GameObject(std::string name_) : name(std::move(name_)), transform_(this) {}

GameObject::~GameObject() {
    // Children go first so that no child outlives its parent's transform.
    transform_.children_.clear();
    components_.clear();
}

void GameObject::SetActive(bool active) {
    if (activeSelf_ == active) return;
    activeSelf_ = active;
    RefreshActive();
}

Component* GameObject::AttachComponent(std::unique_ptr<Component> component) {
    Component* raw = component.get();
    raw->gameObject_ = this;
    components_.push_back(std::move(component));
    // On an inactive object nothing runs yet; RunActivation catches up later. The marks are set
    // before the callbacks so that a nested activation change cannot repeat them, and the flag is
    // tested again because Awake may deactivate the object.
    if (activeInHierarchy_) {
        raw->awoken_ = true;
        raw->Awake();
        if (activeInHierarchy_ && raw->enabled_ && !raw->enableCalled_) {
            raw->enableCalled_ = true;
            raw->OnEnable();
        }
    }
    return raw;
}

std::string GameObject::Path() const {
    std::string path = name;
    for (const Transform* t = transform_.parent(); t; t = t->parent()) path = t->gameObject().name + "/" + path;
    return path;
}

void GameObject::SetScene(Scene* scene) {
    scene_ = scene;
    for (auto& child : transform_.children_) child->SetScene(scene);
}

void GameObject::RefreshActive() {
    const Transform* parent = transform_.parent();
    // A root is active only in a loaded scene, so a detached object reads inactive whatever its
    // own flag.
    const bool should = activeSelf_ && !pendingDestroyDisabled_ &&
                        (parent ? parent->gameObject().activeInHierarchy_ : (scene_ && scene_->isLoaded()));
    if (should != activeInHierarchy_) {
        activeInHierarchy_ = should;
        RunActivation(should);
    }
    // Callbacks may add or move children; walk a snapshot.
    std::vector<GameObject*> children;
    children.reserve(transform_.children_.size());
    for (auto& c : transform_.children_) children.push_back(c.get());
    for (GameObject* c : children)
        if (c->transform_.parent_ == &transform_) c->RefreshActive();
}

void GameObject::RunActivation(bool nowActive) {
    // Components added by a callback are left out, as AttachComponent handles their activation
    // itself; the second bound covers a list that shrinks.
    const std::size_t count = components_.size();
    for (std::size_t i = 0; i < count && i < components_.size(); ++i) {
        Component* c = components_[i].get();
        if (nowActive) {
            // An earlier callback deactivated the object, so the remaining components must not be
            // woken.
            if (!activeInHierarchy_) return;
            if (!c->awoken_) {
                c->awoken_ = true;
                c->Awake();
            }
            if (activeInHierarchy_ && c->enabled_ && !c->enableCalled_) {
                c->enableCalled_ = true;
                c->OnEnable();
            }
        } else {
            if (c->enableCalled_) {
                c->enableCalled_ = false;
                c->OnDisable();
            }
            if (Engine::HasCurrent()) Engine::Current().StopRoutinesOf(*c);
        }
    }
}

} // namespace capy
