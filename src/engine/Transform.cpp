/*
 * Keeps the object tree and the world maps derived from it. Local values are the source of truth:
 * World composes them lazily through the parents, and Touch must follow each change of a local
 * value or a parent, or readers get a stale map. Objects are owned by their parent's child list or
 * by the scene's root list, so reparenting moves the owning pointer from one list to another.
 * Sibling lookups start from a remembered index that is only a hint and is checked against the
 * list.
 */
#include "engine/Transform.h"

#include <algorithm>
#include <cmath>
#include <unordered_map>

#include "engine/GameObject.h"
#include "engine/Scene.h"

namespace capy {

// Scales first, then rotates, then moves. With p (10, 0), 90 degrees and scale (2, 1), the local
// point (1, 0) becomes (2, 0), then (0, 2), then (10, 2).
Transform::Affine Transform::Affine::Of(Vec3 p, float degrees, Vec3 s) {
    const float cs = std::cos(degrees * DEG2RAD), sn = std::sin(degrees * DEG2RAD);
    return {cs * s.x, sn * s.x, -sn * s.y, cs * s.y, p.x, p.y, s.z, p.z};
}

// The right-hand map applies first, so a world map is parent * local.
Transform::Affine Transform::Affine::operator*(const Affine& l) const {
    return {a * l.a + c * l.b,        b * l.a + d * l.b,        a * l.c + c * l.d, b * l.c + d * l.d,
            a * l.tx + c * l.ty + tx, b * l.tx + d * l.ty + ty, sz * l.sz,         sz * l.tz + tz};
}

Vec3 Transform::Affine::Apply(Vec3 v) const { return {a * v.x + c * v.y + tx, b * v.x + d * v.y + ty, sz * v.z + tz}; }

Vec3 Transform::Affine::ApplyInverse(Vec3 v) const {
    const float det = a * d - b * c;
    // A map flattened by a zero scale has no inverse; a default Vec3 comes back instead of a
    // division by zero. SetPosition under such a parent therefore loses the requested position.
    if (std::fabs(det) < 1e-12f || std::fabs(sz) < 1e-12f) return {};
    const float x = v.x - tx, y = v.y - ty;
    return {(d * x - c * y) / det, (-b * x + a * y) / det, (v.z - tz) / sz};
}

const Transform::Affine& Transform::World() const {
    if (!worldKept_) {
        const Affine local = Affine::Of(localPosition_, localRotationZ_, localScale_);
        // Asking the parent first leaves every ancestor's map kept as well; Touch relies on this
        // when it stops at a stale object.
        world_ = parent_ ? parent_->World() * local : local;
        worldKept_ = true;
    }
    return world_;
}

void Transform::Touch() {
    if (!worldKept_) return;
    worldKept_ = false;
    for (auto& child : children_) child->transform().Touch();
}

Vec3 Transform::position() const { return parent_ ? parent_->World().Apply(localPosition_) : localPosition_; }

void Transform::SetPosition(Vec3 world) {
    localPosition_ = parent_ ? parent_->World().ApplyInverse(world) : world;
    Touch();
}

// The sum is not wrapped: 350 under a parent at 20 reads 370.
float Transform::eulerZ() const { return parent_ ? parent_->eulerZ() + localRotationZ_ : localRotationZ_; }

void Transform::SetEulerZ(float degrees) {
    localRotationZ_ = parent_ ? degrees - parent_->eulerZ() : degrees;
    Touch();
}

Vec3 Transform::lossyScale() const {
    if (!parent_) return localScale_;
    Vec3 p = parent_->lossyScale();
    return {p.x * localScale_.x, p.y * localScale_.y, p.z * localScale_.z};
}

Vec3 Transform::TransformPoint(Vec3 local) const { return World().Apply(local); }

Vec3 Transform::InverseTransformPoint(Vec3 world) const { return World().ApplyInverse(world); }

Vec3 Transform::TransformDirection(Vec3 local) const {
    const float z = eulerZ() * DEG2RAD, cs = std::cos(z), sn = std::sin(z);
    return {cs * local.x - sn * local.y, sn * local.x + cs * local.y, local.z};
}

// A detached root has no siblings and gets a shared empty list, so FindInSiblings returns 0, equal
// to the size, which callers read as "not there". Nothing may be stored in that list.
std::vector<std::unique_ptr<GameObject>>& Transform::SiblingList() const {
    static std::vector<std::unique_ptr<GameObject>> none;
    if (parent_) return parent_->children_;
    if (owner_->scene_) return owner_->scene_->roots_;
    none.clear();
    return none;
}

std::size_t Transform::FindInSiblings() const {
    const auto& list = SiblingList();
    const std::size_t n = list.size();
    // The list may have shrunk since the hint was stored, so it is brought back into range.
    const std::size_t hint = std::min(siblingHint_, n == 0 ? 0 : n - 1);
    // Outwards from the hint: a pool taking many siblings away in order finds each at once.
    for (std::size_t d = 0; d < n; ++d) {
        // With 8 siblings and a hint of 5 the order is 5, 6, 4, 7, 3, 2, 1, 0. The search ends
        // early once both sides have run out.
        if (hint + d < n && list[hint + d].get() == owner_) return siblingHint_ = hint + d;
        if (d > 0 && d <= hint && list[hint - d].get() == owner_) return siblingHint_ = hint - d;
        if (hint + d >= n && d > hint) break;
    }
    return n;
}

float Transform::SettleFactor() const {
    // Far enough for a popup's first frame at a hundredth of its size, bounded for one at none.
    constexpr float MOST = 64;
    float factor = 1;
    for (const Transform* t = this; t; t = t->parent_) {
        if (t->scaleGoal_ <= 0) continue;
        const float now = std::fabs(t->localScale_.y);
        // A goal of 1 at a current scale of 0.25 gives 4. At or below a 64th of the goal the bound
        // is used, which also avoids dividing by zero.
        factor *= now > t->scaleGoal_ / MOST ? t->scaleGoal_ / now : MOST;
    }
    return std::clamp(factor, 1.0f, MOST);
}

// An object counts as a child of itself, so SetParent also refuses to put an object under itself.
bool Transform::IsChildOf(const Transform* ancestor) const {
    for (const Transform* t = this; t; t = t->parent_)
        if (t == ancestor) return true;
    return false;
}

void Transform::SetParent(Transform* parent, bool worldPositionStays) {
    if (parent == parent_) return;
    if (parent && parent->IsChildOf(this)) return; // would make a cycle
    Scene* targetScene = parent ? parent->owner_->scene_ : owner_->scene_;
    if (!parent && !targetScene) return; // a detached root has nowhere to go

    // Read before the move, because all three go through the old parent.
    const Vec3 worldPos = position();
    const float worldRot = eulerZ();
    const Vec3 worldScale = lossyScale();

    auto& from = SiblingList();
    const std::size_t at = FindInSiblings();
    // Leaves before anything has changed. From here until the push_back below, `self` is the
    // object's only owner.
    if (at == from.size()) return;
    std::unique_ptr<GameObject> self = std::move(from[at]);
    from.erase(from.begin() + static_cast<std::ptrdiff_t>(at));

    parent_ = parent;
    // The kept map was made from the old parent's.
    Touch();
    auto& to = parent ? parent->children_ : targetScene->roots_;
    siblingHint_ = to.size();
    to.push_back(std::move(self));
    owner_->SetScene(targetScene);

    if (worldPositionStays) {
        SetPosition(worldPos);
        SetEulerZ(worldRot);
        if (parent) {
            Vec3 ps = parent->lossyScale();
            // A parent axis with no scale cannot be divided out, so the world value is taken as it
            // is. Otherwise a world scale of 2 under a parent of 4 becomes 0.5. The field is
            // written directly because SetLocalScale would clear the scale goal.
            auto div = [](float a, float b) { return std::fabs(b) < 1e-12f ? a : a / b; };
            localScale_ = {div(worldScale.x, ps.x), div(worldScale.y, ps.y), div(worldScale.z, ps.z)};
        } else {
            localScale_ = worldScale;
        }
        Touch();
    }
    owner_->RefreshActive();
}

void Transform::SetParentOfAll(std::span<Transform* const> moving, Transform* parent) {
    using List = std::vector<std::unique_ptr<GameObject>>;
    // Those that may go: as SetParent would take them (not already there, no cycle, somewhere
    // to go).
    std::unordered_map<const GameObject*, std::unique_ptr<GameObject>> taken;
    std::vector<List*> lists;
    std::vector<Transform*> going;
    for (Transform* t : moving) {
        if (!t || t->parent_ == parent || (parent && parent->IsChildOf(t))) continue;
        if (!parent && !t->owner_->scene_) continue;
        if (!taken.emplace(t->owner_, nullptr).second) continue; // listed twice
        going.push_back(t);
        List* from = &t->SiblingList();
        // Each source list is noted once, however many objects leave it, and no list changes until
        // all candidates are chosen.
        if (std::find(lists.begin(), lists.end(), from) == lists.end()) lists.push_back(from);
    }
    for (List* list : lists) {
        std::erase_if(*list, [&](std::unique_ptr<GameObject>& o) {
            auto it = taken.find(o.get());
            if (it == taken.end()) return false;
            it->second = std::move(o);
            return true;
        });
    }
    // New siblings follow the order of `moving`, not their old order. The cycle check made above
    // still holds: nothing in `going` is an ancestor of `parent`, so these moves leave its chain
    // alone.
    for (Transform* t : going) {
        std::unique_ptr<GameObject>& self = taken[t->owner_];
        if (!self) continue; // was not in its list
        Scene* targetScene = parent ? parent->owner_->scene_ : t->owner_->scene_;
        t->parent_ = parent;
        t->Touch();
        auto& to = parent ? parent->children_ : targetScene->roots_;
        t->siblingHint_ = to.size();
        to.push_back(std::move(self));
        t->owner_->SetScene(targetScene);
        t->owner_->RefreshActive();
    }
}

Transform* Transform::GetChild(int index) const {
    if (index < 0 || index >= childCount()) return nullptr;
    return &children_[static_cast<std::size_t>(index)]->transform();
}

int Transform::GetSiblingIndex() const {
    const std::size_t at = FindInSiblings();
    return at < SiblingList().size() ? static_cast<int>(at) : 0;
}

void Transform::SetSiblingIndex(int index) {
    auto& list = SiblingList();
    const int from = GetSiblingIndex();
    // GetSiblingIndex answers 0 for an object missing from its list too, so the slot is checked
    // before it is moved.
    if (list.empty() || list[static_cast<std::size_t>(from)].get() != owner_) return;
    index = std::clamp(index, 0, static_cast<int>(list.size()) - 1);
    if (index == from) return;
    auto self = std::move(list[static_cast<std::size_t>(from)]);
    list.erase(list.begin() + from);
    // The index counts after the removal: in A B C D, moving A to 2 gives B C A D.
    list.insert(list.begin() + index, std::move(self));
}

void Transform::SetAsLastSibling() { SetSiblingIndex(static_cast<int>(SiblingList().size()) - 1); }

void Transform::SetAsFirstSibling() { SetSiblingIndex(0); }

// An empty path gives this object. At each step the first child of that name is followed with no
// backtracking, so a later namesake holding the rest of the path is not tried.
Transform* Transform::Find(std::string_view path) const {
    const Transform* current = this;
    while (!path.empty()) {
        const std::size_t slash = path.find('/');
        const std::string_view part = path.substr(0, slash);
        const Transform* next = nullptr;
        for (auto& child : current->children_)
            if (child->name == part) {
                next = &child->transform();
                break;
            }
        if (!next) return nullptr;
        current = next;
        path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
    }
    return const_cast<Transform*>(current);
}

} // namespace capy
