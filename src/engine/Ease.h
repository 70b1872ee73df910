#pragma once

namespace capy {

/// Easing curves of tweens. Every curve maps 0 to 0 and 1 to 1; the Back and Elastic curves
/// overshoot in between.
enum class Ease {
    Linear,
    InSine,
    OutSine,
    InOutSine,
    InQuad,
    OutQuad,
    InOutQuad,
    InCubic,
    OutCubic,
    InOutCubic,
    InQuart,
    OutQuart,
    InOutQuart,
    InExpo,
    OutExpo,
    InOutExpo,
    InCirc,
    OutCirc,
    InOutCirc,
    InBack,
    OutBack,
    InOutBack,
    InElastic,
    OutElastic,
    InOutElastic,
    InBounce,
    OutBounce,
    InOutBounce,
};

/// The eased progress of `t`; `t` is clamped to 0..1 first.
float ApplyEase(Ease ease, float t);
/// The curve of the same direction without overshoot or bounce (Back, Elastic and Bounce
/// become Quad); every other curve is its own.
Ease Calm(Ease ease);
/// The enumerator's name ("OutBack"), for messages and authored data.
const char* EaseName(Ease ease);

} // namespace capy
