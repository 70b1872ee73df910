#pragma once
#include <functional>
#include <memory>
#include <string>
#include <type_traits>
#include <vector>

#include "engine/Engine.h"
#include "engine/Math.h"
#include "engine/Tween.h"
#include "engine/TweenSequence.h"
#include "engine/TweenValue.h"

namespace capy {

/// The tween service: owns the running tweens and steps them once a frame in LateFrame, after
/// the delayed calls and before end-of-frame destruction.
///
/// Targets. Every tween may name the Object it acts on: the GameObject for transform tweens
/// (DOMove, DOScale...), the component for a component's own property (an image's alpha or
/// fill: the image component). A tween stops, silently, once its target is destroyed, and
/// keeps running while its target is inactive. Kill(target) finds tweens by that exact target.
///
/// Callbacks may create, complete or kill tweens, their own included; tweens created during the
/// step take their first step in the same frame.
///
/// Tweens of other modules' properties go through To. The interface code, for example, gives
/// its image these (in its own module):
///   inline Tween DOFade(Image& image, float alpha, float duration) {
///       return Tweens().To(&image, [&image] { return image.color.a; },
///                          [&image](float a) { image.color.a = a; }, alpha, duration);
///   }
///   inline Tween DOFillAmount(Image& image, float fill, float duration);     // same shape
///   inline Tween DOAnchorPos(RectTransform& rect, Vec2 to, float duration);  // target: rect
///   inline Tween DOSizeDelta(RectTransform& rect, Vec2 to, float duration);
/// Capturing the target by reference is safe: a tween never calls its getter or setter after
/// its target is destroyed.
class TweenManager : public EngineService {
public:
    explicit TweenManager(Engine& engine) : engine_(engine) {}
    ~TweenManager() override;

    /// Steps every tween once; the engine calls it each frame.
    void LateFrame() override;

    /// A tween of any float, Vec2, Vec3 or Color property from its value at the start to
    /// `endValue` over `duration` seconds. `getter` returns the value, `setter(value)` stores
    /// it; both are called only while `target` (may be nullptr: no target) lives.
    template <class T, class Getter, class Setter>
    Tween To(Object* target, Getter getter, Setter setter, const T& endValue, float duration) {
        using V = std::conditional_t<std::is_arithmetic_v<T>, float, T>;
        static_assert(std::is_same_v<V, float> || std::is_same_v<V, Vec2> || std::is_same_v<V, Vec3> ||
                          std::is_same_v<V, Color>,
                      "tween values are float, Vec2, Vec3 or Color");
        return Add(detail::MakeValueTween(std::function<V()>(std::move(getter)),
                                          std::function<void(V)>(std::move(setter)), static_cast<V>(endValue),
                                          duration),
                   target);
    }
    /// An empty sequence to fill with Append, Join and Insert before the next tween step.
    TweenSequence CreateSequence();
    /// Runs a core made elsewhere in the library (paths, sequences) under this manager.
    Tween Add(std::shared_ptr<detail::TweenCore> core, Object* target);

    /// Kills every tween whose target is `target` (members of sequences included); with
    /// `complete` each first jumps to its end. Returns how many were killed.
    int Kill(const Object* target, bool complete = false);
    /// The transform tweens of `transform`'s object (their target is the GameObject).
    int Kill(const Transform* transform, bool complete = false);
    /// Kills every tween given `id` (not empty) with SetId.
    int KillById(const std::string& id, bool complete = false);
    /// Kills every tween.
    int KillAll(bool complete = false);
    /// Whether an active tween acts on `target`.
    bool IsTweening(const Object* target) const;
    /// Running top-level tweens and sequences.
    std::size_t ActiveCount() const;

    /// Whether tweens play calm curves (Calm): the device asks for reduced motion.
    bool calm() const { return engine_.screen().reduceMotion; }
    /// The clock tweens read: scaled game time, or unscaled time.
    double Now(bool unscaled) const;

private:
    template <class Match>
    int KillWhere(Match match, bool complete);

    Engine& engine_;
    std::vector<std::shared_ptr<detail::TweenCore>> tweens_;
};

/// The current engine's tween manager.
TweenManager& Tweens();

} // namespace capy
