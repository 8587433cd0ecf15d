#include "engine/actions/Easing.h"

#include <cmath>
#include <numbers>

namespace engine::easing {

namespace {

constexpr float kPi = std::numbers::pi_v<float>;

// x^r with the sign of x: a fractional power of a negative base would be NaN.
float signedPow(float x, float r) { return x < 0.f ? -std::pow(-x, r) : std::pow(x, r); }

bool isEndpoint(float t) { return t == 0.f || t == 1.f; }

}  // namespace

float linear(float t) { return t; }

float rateIn(float t, float rate) { return signedPow(t, rate); }

float rateOut(float t, float rate) { return 1.f - signedPow(1.f - t, rate); }

float rateInOut(float t, float rate)
{
    float u = t * 2.f;
    if (u < 1.f) return 0.5f * signedPow(u, rate);
    return 1.f - 0.5f * signedPow(2.f - u, rate);
}

float sineIn(float t) { return isEndpoint(t) ? t : 1.f - std::cos(t * kPi / 2.f); }

float sineOut(float t) { return isEndpoint(t) ? t : std::sin(t * kPi / 2.f); }

float sineInOut(float t) { return isEndpoint(t) ? t : 0.5f * (1.f - std::cos(kPi * t)); }

float exponentialIn(float t) { return t == 0.f ? 0.f : std::exp2(10.f * (t - 1.f)); }

float exponentialOut(float t) { return t == 1.f ? 1.f : 1.f - std::exp2(-10.f * t); }

float exponentialInOut(float t)
{
    if (isEndpoint(t)) return t;
    float u = t * 2.f;
    if (u < 1.f) return 0.5f * std::exp2(10.f * (u - 1.f));
    return 0.5f * (2.f - std::exp2(-10.f * (u - 1.f)));
}

float elasticIn(float t, float period)
{
    if (isEndpoint(t)) return t;
    float u = t - 1.f;
    return -std::exp2(10.f * u) * std::sin((u - period / 4.f) * 2.f * kPi / period);
}

float elasticOut(float t, float period)
{
    if (isEndpoint(t)) return t;
    return std::exp2(-10.f * t) * std::sin((t - period / 4.f) * 2.f * kPi / period) + 1.f;
}

float elasticInOut(float t, float period)
{
    if (isEndpoint(t)) return t;
    float u = t * 2.f - 1.f;
    float wave = std::sin((u - period / 4.f) * 2.f * kPi / period);
    if (u < 0.f) return -0.5f * std::exp2(10.f * u) * wave;
    return 0.5f * std::exp2(-10.f * u) * wave + 1.f;
}

float bounceOut(float t)
{
    if (isEndpoint(t)) return t;
    constexpr float k = 7.5625f;
    constexpr float d = 2.75f;
    if (t < 1.f / d) return k * t * t;
    if (t < 2.f / d) {
        t -= 1.5f / d;
        return k * t * t + 0.75f;
    }
    if (t < 2.5f / d) {
        t -= 2.25f / d;
        return k * t * t + 0.9375f;
    }
    t -= 2.625f / d;
    return k * t * t + 0.984375f;
}

float bounceIn(float t) { return 1.f - bounceOut(1.f - t); }

float bounceInOut(float t)
{
    if (t < 0.5f) return 0.5f * bounceIn(t * 2.f);
    return 0.5f * bounceOut(t * 2.f - 1.f) + 0.5f;
}

}  // namespace engine::easing
