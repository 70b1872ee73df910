#pragma once
#include <memory>
#include <vector>

#include "engine/Math.h"
#include "engine/TweenCore.h"

namespace capy {

class Transform;

/// How a path joins its waypoints. Straight segments only: the game's runs are straight.
enum class PathType { Linear };
/// Which axes a path moves along. Full3D: all three.
enum class PathMode { Full3D };

namespace detail {

/// Core of a path tween: from the position at its start through `waypoints`, at constant speed
/// along the polyline (the ease shapes the distance covered). Internal: callers use DOPath.
std::shared_ptr<TweenCore> MakePathTween(Transform& transform, bool local, std::vector<Vec3> waypoints, float duration);

} // namespace detail
} // namespace capy
