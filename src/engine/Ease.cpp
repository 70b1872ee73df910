/*
 * Turns linear progress t into eased progress along a chosen curve. ApplyEase settles the two ends
 * itself, so the formulas see only t strictly between 0 and 1; the bounce curves share OutBounce,
 * mirrored or halved as needed. Calm maps a curve to a gentler one before it is applied, and
 * EaseName gives its text name. Nothing here keeps state between calls.
 */
#include "engine/Ease.h"

#include <cmath>

namespace capy {

namespace {
constexpr float PI = 3.14159265358979f;
constexpr float BACK = 1.70158f; // the usual 10 % overshoot
constexpr float BACK_IN_OUT = BACK * 1.525f;
// Angular steps for the elastic sines. With t * 10 a full swing takes 3 units, or 0.3 of the run;
// in the in-out form, with 20 * t, it takes 4.5 units, or 0.225.
constexpr float ELASTIC = 2 * PI / 3;
constexpr float ELASTIC_IN_OUT = 2 * PI / 4.5f;

// Four parabolas of the same steepness, each shifted to its own low point and meeting its
// neighbours at 1. For t = 0.5 the second applies: t becomes about -0.0455, and 7.5625 * t * t +
// 0.75 gives about 0.766.
float OutBounce(float t) {
    constexpr float n = 7.5625f, d = 2.75f;
    if (t < 1 / d) return n * t * t;
    if (t < 2 / d) {
        t -= 1.5f / d;
        return n * t * t + 0.75f;
    }
    if (t < 2.5f / d) {
        t -= 2.25f / d;
        return n * t * t + 0.9375f;
    }
    t -= 2.625f / d;
    return n * t * t + 0.984375f;
}
} // namespace

float ApplyEase(Ease ease, float t) {
    // The ends must be exact, not just clamped: the InExpo formula gives about 0.001 at 0 and
    // OutExpo about 0.999 at 1. Past 1, the circular curves would take the root of a negative
    // number.
    if (!(t > 0)) return 0; // also catches NaN
    if (t >= 1) return 1;
    // What remains of the run. An Out curve is its In curve turned round, 1 - In(u).
    const float u = 1 - t;
    switch (ease) {
    case Ease::Linear: return t;
    case Ease::InSine: return 1 - std::cos(t * PI / 2);
    case Ease::OutSine: return std::sin(t * PI / 2);
    case Ease::InOutSine: return -(std::cos(PI * t) - 1) / 2;
    case Ease::InQuad: return t * t;
    case Ease::OutQuad: return 1 - u * u;
    // In-out curves squeeze the In shape into the first half and its mirror into the second,
    // meeting at 0.5: t = 0.25 gives 0.125 and t = 0.75 gives 0.875.
    case Ease::InOutQuad: return t < 0.5f ? 2 * t * t : 1 - std::pow(-2 * t + 2, 2.0f) / 2;
    case Ease::InCubic: return t * t * t;
    case Ease::OutCubic: return 1 - u * u * u;
    case Ease::InOutCubic: return t < 0.5f ? 4 * t * t * t : 1 - std::pow(-2 * t + 2, 3.0f) / 2;
    case Ease::InQuart: return t * t * t * t;
    case Ease::OutQuart: return 1 - u * u * u * u;
    case Ease::InOutQuart: return t < 0.5f ? 8 * t * t * t * t : 1 - std::pow(-2 * t + 2, 4.0f) / 2;
    case Ease::InExpo: return std::pow(2.0f, 10 * t - 10);
    case Ease::OutExpo: return 1 - std::pow(2.0f, -10 * t);
    case Ease::InOutExpo: return t < 0.5f ? std::pow(2.0f, 20 * t - 10) / 2 : (2 - std::pow(2.0f, -20 * t + 10)) / 2;
    case Ease::InCirc: return 1 - std::sqrt(1 - t * t);
    case Ease::OutCirc: return std::sqrt(1 - u * u);
    case Ease::InOutCirc:
        return t < 0.5f ? (1 - std::sqrt(1 - 4 * t * t)) / 2 : (std::sqrt(1 - std::pow(-2 * t + 2, 2.0f)) + 1) / 2;
    // The back curves leave 0..1, so callers must accept that: at t = 0.5 InBack is about -0.088
    // and OutBack about 1.088.
    case Ease::InBack: return (BACK + 1) * t * t * t - BACK * t * t;
    case Ease::OutBack: return 1 + (BACK + 1) * -u * u * u + BACK * u * u;
    case Ease::InOutBack:
        return t < 0.5f ? (4 * t * t * ((BACK_IN_OUT + 1) * 2 * t - BACK_IN_OUT)) / 2
                        : (std::pow(2 * t - 2, 2.0f) * ((BACK_IN_OUT + 1) * (t * 2 - 2) + BACK_IN_OUT) + 2) / 2;
    // The phase 10.75 puts the sine at -1 when t reaches 1, so the curve arrives at 1 without a
    // jump.
    case Ease::InElastic: return -std::pow(2.0f, 10 * t - 10) * std::sin((t * 10 - 10.75f) * ELASTIC);
    case Ease::OutElastic: return std::pow(2.0f, -10 * t) * std::sin((t * 10 - 0.75f) * ELASTIC) + 1;
    case Ease::InOutElastic:
        return t < 0.5f ? -(std::pow(2.0f, 20 * t - 10) * std::sin((20 * t - 11.125f) * ELASTIC_IN_OUT)) / 2
                        : (std::pow(2.0f, -20 * t + 10) * std::sin((20 * t - 11.125f) * ELASTIC_IN_OUT)) / 2 + 1;
    case Ease::InBounce: return 1 - OutBounce(u);
    case Ease::OutBounce: return OutBounce(t);
    case Ease::InOutBounce: return t < 0.5f ? (1 - OutBounce(1 - 2 * t)) / 2 : (1 + OutBounce(2 * t - 1)) / 2;
    }
    // Reached when no case matches; progress then stays linear.
    return t;
}

// Keeps the direction (in, out or both) but swaps overshoot, swinging and bouncing for a quadratic
// that only rises and stays within 0..1.
Ease Calm(Ease ease) {
    switch (ease) {
    case Ease::InBack:
    case Ease::InElastic:
    case Ease::InBounce: return Ease::InQuad;
    case Ease::OutBack:
    case Ease::OutElastic:
    case Ease::OutBounce: return Ease::OutQuad;
    case Ease::InOutBack:
    case Ease::InOutElastic:
    case Ease::InOutBounce: return Ease::InOutQuad;
    default: return ease;
    }
}

const char* EaseName(Ease ease) {
    switch (ease) {
    case Ease::Linear: return "Linear";
    case Ease::InSine: return "InSine";
    case Ease::OutSine: return "OutSine";
    case Ease::InOutSine: return "InOutSine";
    case Ease::InQuad: return "InQuad";
    case Ease::OutQuad: return "OutQuad";
    case Ease::InOutQuad: return "InOutQuad";
    case Ease::InCubic: return "InCubic";
    case Ease::OutCubic: return "OutCubic";
    case Ease::InOutCubic: return "InOutCubic";
    case Ease::InQuart: return "InQuart";
    case Ease::OutQuart: return "OutQuart";
    case Ease::InOutQuart: return "InOutQuart";
    case Ease::InExpo: return "InExpo";
    case Ease::OutExpo: return "OutExpo";
    case Ease::InOutExpo: return "InOutExpo";
    case Ease::InCirc: return "InCirc";
    case Ease::OutCirc: return "OutCirc";
    case Ease::InOutCirc: return "InOutCirc";
    case Ease::InBack: return "InBack";
    case Ease::OutBack: return "OutBack";
    case Ease::InOutBack: return "InOutBack";
    case Ease::InElastic: return "InElastic";
    case Ease::OutElastic: return "OutElastic";
    case Ease::InOutElastic: return "InOutElastic";
    case Ease::InBounce: return "InBounce";
    case Ease::OutBounce: return "OutBounce";
    case Ease::InOutBounce: return "InOutBounce";
    }
    // An unmatched value reads the same as a real Linear.
    return "Linear";
}

} // namespace capy
