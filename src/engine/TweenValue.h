#pragma once
#include <functional>
#include <memory>

#include "engine/Math.h"
#include "engine/TweenCore.h"

namespace capy::detail {

/// Cores of value tweens over a getter and a setter, one per value type. The getter is read
/// once when the tween starts; the setter receives every step's value. Internal: callers use
/// TweenManager::To.
std::shared_ptr<TweenCore> MakeValueTween(std::function<float()> get, std::function<void(float)> set, float end,
                                          float duration);
std::shared_ptr<TweenCore> MakeValueTween(std::function<Vec2()> get, std::function<void(Vec2)> set, Vec2 end,
                                          float duration);
std::shared_ptr<TweenCore> MakeValueTween(std::function<Vec3()> get, std::function<void(Vec3)> set, Vec3 end,
                                          float duration);
std::shared_ptr<TweenCore> MakeValueTween(std::function<Color()> get, std::function<void(Color)> set, Color end,
                                          float duration);

} // namespace capy::detail
