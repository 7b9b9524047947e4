/*
 * Turns linear progress into eased progress with closed formulas. Evaluate clamps the input, picks
 * the curve and keeps no state, so calls are independent. The in-out curves written as two halves
 * join at t = 0.5, where both halves give 0.5.
 */
#include "engine/anim/Ease.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace sky {
namespace {

constexpr float kBack = 1.70158f;  // the usual overshoot, about 10 %
constexpr float kPi = std::numbers::pi_v<float>;

float OutBounce(float t) {
    constexpr float n = 7.5625f;
    constexpr float d = 2.75f;
    // n equals d squared, which makes neighbouring arcs meet at 1: at its edge, 0.5 / d from the
    // centre, the second arc adds 0.25 to its low point of 0.75. Changing one constant alone would
    // leave a jump.
    const auto arc = [](float u, float centre, float top) { return n * (u - centre) * (u - centre) + top; };
    if (t < 1.0f / d) return n * t * t;
    if (t < 2.0f / d) return arc(t, 1.5f / d, 0.75f);
    if (t < 2.5f / d) return arc(t, 2.25f / d, 0.9375f);
    return arc(t, 2.625f / d, 0.984375f);
}

}  // namespace

float Evaluate(Ease ease, float t) {
    t = std::clamp(t, 0.0f, 1.0f);
    switch (ease) {
        case Ease::Linear:
            return t;
        case Ease::InSine:
            return 1.0f - std::cos(t * kPi / 2.0f);
        case Ease::OutSine:
            return std::sin(t * kPi / 2.0f);
        case Ease::InOutSine:
            return -(std::cos(kPi * t) - 1.0f) / 2.0f;
        case Ease::InQuad:
            return t * t;
        case Ease::OutQuad:
            return 1.0f - (1.0f - t) * (1.0f - t);
        case Ease::InOutQuad:
            // The second half mirrors the first: 0.25 gives 0.125 and 0.75 gives 0.875.
            return t < 0.5f ? 2.0f * t * t : 1.0f - std::pow(-2.0f * t + 2.0f, 2.0f) / 2.0f;
        case Ease::InCubic:
            return t * t * t;
        case Ease::OutCubic:
            return 1.0f - std::pow(1.0f - t, 3.0f);
        case Ease::InOutCubic:
            return t < 0.5f ? 4.0f * t * t * t : 1.0f - std::pow(-2.0f * t + 2.0f, 3.0f) / 2.0f;
        case Ease::InBack:
            // Stays below zero until t passes kBack / (kBack + 1), about 0.63.
            return (kBack + 1.0f) * t * t * t - kBack * t * t;
        case Ease::OutBack: {
            const float u = t - 1.0f;
            return 1.0f + (kBack + 1.0f) * u * u * u + kBack * u * u;
        }
        case Ease::InOutBack: {
            constexpr float c = kBack * 1.525f;
            return t < 0.5f ? (std::pow(2.0f * t, 2.0f) * ((c + 1.0f) * 2.0f * t - c)) / 2.0f
                            : (std::pow(2.0f * t - 2.0f, 2.0f) * ((c + 1.0f) * (t * 2.0f - 2.0f) + c) + 2.0f) / 2.0f;
        }
        case Ease::OutBounce:
            return OutBounce(t);
        case Ease::OutElastic: {
            // At t = 1 the formula gives about 1.0005, so the ends are returned exactly.
            if (t == 0.0f || t == 1.0f) return t;
            return std::pow(2.0f, -10.0f * t) * std::sin((t * 10.0f - 0.75f) * (2.0f * kPi / 3.0f)) + 1.0f;
        }
    }
    return t;
}

}  // namespace sky
