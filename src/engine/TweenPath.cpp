/*
 * Moves a transform along straight segments by distance covered rather than by waypoint number,
 * which keeps the speed even when segments differ in length. Initialize turns the waypoints into
 * points with running distances, Apply converts the eased fraction to a distance and places the
 * transform, then reports the waypoints passed.
 */
#include "engine/TweenPath.h"

#include <algorithm>

#include "engine/GameObject.h"

namespace capy::detail {

namespace {
class PathTween final : public TweenCore {
public:
    PathTween(Transform& transform, bool local, std::vector<Vec3> waypoints)
        : transform_(transform), local_(local), given_(std::move(waypoints)) {}

    // Back to -1 so that the next pass reports from the start point again.
    void Rewind() override { reached_ = -1; }

protected:
    void Initialize() override {
        const Vec3 start = local_ ? transform_.localPosition() : transform_.position();
        points_.assign(1, start);
        // Relative waypoints are offsets from the start, not from the waypoint before: from x = 1,
        // offsets 2 and 4 give 3 and 5.
        for (const Vec3& p : given_) points_.push_back(relative ? start + p : p);
        along_.assign(1, 0.0f);
        for (std::size_t i = 1; i < points_.size(); ++i)
            along_.push_back(along_.back() + Vec3::Distance(points_[i - 1], points_[i]));
    }

    void Apply(float eased, int, bool backward) override {
        if (points_.empty()) return;
        const float total = along_.back();
        const float at = total * eased;
        Set(PointAt(at));
        if (backward) return;
        // Report every waypoint passed since the last step, in order, once per pass.
        const float slack = 1e-5f * std::max(1.0f, total);
        while (reached_ + 1 < static_cast<int>(points_.size()) &&
               along_[static_cast<std::size_t>(reached_ + 1)] <= at + slack) {
            ++reached_;
            if (onWaypoint) onWaypoint(reached_);
            // The waypoint callback may have killed this tween.
            if (dead) return;
        }
    }

private:
    Vec3 PointAt(float at) const {
        // An ease that overshoots is held at the path's ends.
        if (at <= 0) return points_.front();
        if (at >= along_.back()) return points_.back();
        // The first point strictly beyond `at`, which steps over repeated waypoints. With
        // distances 0, 3, 7 and `at` 3.5, i is 2 and f is 0.5 / 4 = 0.125.
        const auto it = std::upper_bound(along_.begin(), along_.end(), at);
        const std::size_t i = static_cast<std::size_t>(it - along_.begin()); // 1..size-1
        const float length = along_[i] - along_[i - 1];
        const float f = length > 0 ? (at - along_[i - 1]) / length : 1.0f;
        return Vec3::Lerp(points_[i - 1], points_[i], f);
    }

    void Set(Vec3 p) {
        if (local_) transform_.SetLocalPosition(p);
        else transform_.SetPosition(p);
    }

    Transform& transform_;
    bool local_;
    std::vector<Vec3> given_;
    std::vector<Vec3> points_;
    std::vector<float> along_; // distance from the start to each point
    int reached_ = -1;
};
} // namespace

std::shared_ptr<TweenCore> MakePathTween(Transform& transform, bool local, std::vector<Vec3> waypoints,
                                         float duration) {
    auto core = std::make_shared<PathTween>(transform, local, std::move(waypoints));
    core->duration = duration > 0 ? duration : 0;
    return core;
}

} // namespace capy::detail
