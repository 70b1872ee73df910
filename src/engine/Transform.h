#pragma once
#include <memory>
#include <span>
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
    void SetLocalPosition(Vec3 p) {
        localPosition_ = p;
        Touch();
    }
    float localEulerZ() const { return localRotationZ_; }
    void SetLocalEulerZ(float degrees) {
        localRotationZ_ = degrees;
        Touch();
    }
    Vec3 localScale() const { return localScale_; }
    void SetLocalScale(Vec3 s) {
        localScale_ = s;
        scaleGoal_ = 0;
        Touch();
    }
    /// While a scale animation runs: the largest scale it will reach (a popup growing in, or
    /// shrinking from). Cleared by the next SetLocalScale from elsewhere.
    void SetScaleGoal(float goal) { scaleGoal_ = goal; }
    /// How much larger this object is drawn once the scale animations on it and above it end
    /// (1 when none runs, or when it is drawn at its largest now).
    float SettleFactor() const;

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
    /// The same as SetParent(parent, false) on each of `moving` in turn (a pool taking back a
    /// whole board), but each list they leave is walked once instead of once for each.
    static void SetParentOfAll(std::span<Transform* const> moving, Transform* parent);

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

    // 2D affine map with a separate z: x' = a x + c y + tx, y' = b x + d y + ty, z' = sz z + tz.
    struct Affine {
        float a = 1, b = 0, c = 0, d = 1, tx = 0, ty = 0, sz = 1, tz = 0;
        static Affine Of(Vec3 p, float degrees, Vec3 s);
        Affine operator*(const Affine& l) const;
        Vec3 Apply(Vec3 v) const;
        Vec3 ApplyInverse(Vec3 v) const;
    };
    /// This object's map to world. Casts and drawing ask for it many times a frame and it
    /// changes far less often, so it is kept until this object's or an ancestor's values change.
    const Affine& World() const;
    /// The kept map is stale for this object and everything under it. Nothing under a stale
    /// object is kept (a map is made from its parent's), so the walk stops at one.
    void Touch();
    /// Where this object stands among its siblings (the list's size when it is not there).
    std::size_t FindInSiblings() const;

    GameObject* owner_;
    Transform* parent_ = nullptr;
    std::vector<std::unique_ptr<GameObject>> children_;
    Vec3 localPosition_{};
    float localRotationZ_ = 0;
    Vec3 localScale_{1, 1, 1};
    mutable Affine world_{};
    mutable bool worldKept_ = false;
    // Where it stood among its siblings when last looked for: a search starts there, and a
    // sibling's removal moves it by one at most.
    mutable std::size_t siblingHint_ = 0;
    float scaleGoal_ = 0; // 0: no scale animation
};

} // namespace capy
