#pragma once
#include <vector>

#include "engine/Math.h"
#include "engine/Tween.h"
#include "engine/TweenPath.h"

namespace capy {

class Transform;

// Transform tweens, run by the current engine's TweenManager. Their target is the transform's
// GameObject, so Tweens().Kill(&transform.gameObject()) stops them all.

/// World position to `to`.
Tween DOMove(Transform& transform, Vec3 to, float duration);
/// Local position to `to`.
Tween DOLocalMove(Transform& transform, Vec3 to, float duration);
/// Local x only (the other axes stay free for other tweens).
Tween DOLocalMoveX(Transform& transform, float to, float duration);
/// Local y only: the "local height" of a bump.
Tween DOLocalMoveY(Transform& transform, float to, float duration);
/// Local scale to `to`.
Tween DOScale(Transform& transform, Vec3 to, float duration);
/// Local scale to (to, to, to).
Tween DOScale(Transform& transform, float to, float duration);
/// Local z rotation to `degrees`, numerically (0 to 360 turns once round).
Tween DOLocalRotateZ(Transform& transform, float degrees, float duration);
/// World z rotation to `degrees`, numerically.
Tween DORotateZ(Transform& transform, float degrees, float duration);
/// World position along the polyline from where the transform stands when the tween starts
/// through `waypoints`, at constant speed. `resolution` is the sampling of curved paths and
/// has no effect on straight ones. OnWaypointChange reports 0 as it starts, i for waypoint i.
Tween DOPath(Transform& transform, std::vector<Vec3> waypoints, float duration, PathType type = PathType::Linear,
             PathMode mode = PathMode::Full3D, int resolution = 10);
/// The same in local coordinates.
Tween DOLocalPath(Transform& transform, std::vector<Vec3> waypoints, float duration, PathType type = PathType::Linear,
                  PathMode mode = PathMode::Full3D, int resolution = 10);

} // namespace capy
