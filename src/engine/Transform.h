#pragma once
#include <memory>
#include <string_view>
#include <vector>

#include "engine/Math.h"

namespace capy {

class GameObject;

/// Position, z rotation (degrees) and scale of a scene object relative to its parent, and the
/// ordered children it owns. World values are composed through the parent chain.
class Transform {
public:
    explicit Transform(GameObject* owner) : owner_(owner) {}

    GameObject& gameObject() const { return *owner_; }

    Vec3 localPosition() const { return localPosition_; }
    void SetLocalPosition(Vec3 p) { localPosition_ = p; }
    float localEulerZ() const { return localRotationZ_; }
    void SetLocalEulerZ(float degrees) { localRotationZ_ = degrees; }
    Vec3 localScale() const { return localScale_; }
    void SetLocalScale(Vec3 s) { localScale_ = s; }

    /// World position of this object's origin.
    Vec3 position() const;
    void SetPosition(Vec3 world);
    /// World z rotation in degrees (the sum along the parent chain).
    float eulerZ() const;
    void SetEulerZ(float degrees);
    /// Product of the scales along the parent chain.
    Vec3 lossyScale() const;

    /// Local point of this object to world.
    Vec3 TransformPoint(Vec3 local) const;
    /// World point to this object's local space.
    Vec3 InverseTransformPoint(Vec3 world) const;
    /// Local direction to world (rotation only).
    Vec3 TransformDirection(Vec3 local) const;

    Transform* parent() const { return parent_; }
    /// Moves this object under `parent` (nullptr: to its scene's roots). With `worldPositionStays`
    /// the world position, rotation and scale are kept. Refuses to create a cycle.
    void SetParent(Transform* parent, bool worldPositionStays = true);

    int childCount() const { return static_cast<int>(children_.size()); }
    Transform* GetChild(int index) const;
    int GetSiblingIndex() const;
    void SetSiblingIndex(int index);
    void SetAsLastSibling();
    void SetAsFirstSibling();
    /// A descendant by a path of names joined by '/'; nullptr when absent.
    Transform* Find(std::string_view path) const;
    bool IsChildOf(const Transform* ancestor) const;

private:
    friend class GameObject;
    friend class Scene;
    friend class SceneManager;
    friend class Engine;

    std::vector<std::unique_ptr<GameObject>>& SiblingList() const;

    GameObject* owner_;
    Transform* parent_ = nullptr;
    std::vector<std::unique_ptr<GameObject>> children_;
    Vec3 localPosition_{};
    float localRotationZ_ = 0;
    Vec3 localScale_{1, 1, 1};
};

} // namespace capy
