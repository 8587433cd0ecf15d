#pragma once
// Numbers read from files, narrowed without undefined behaviour: a double beyond the
// target's range is clamped to it, and NaN gives the fallback. A bare static_cast of such
// a number (a blend factor of 1e20, a size of 1e300) is undefined.

#include <cmath>
#include <limits>
#include <type_traits>

namespace engine {

/// `value` as the integer type Int, truncated toward zero and clamped to Int's range.
template <typename Int>
Int clampToInteger(double value, Int fallback = 0)
{
    static_assert(std::is_integral_v<Int>);
    if (std::isnan(value)) return fallback;
    // The largest Int may round up as a double (2^63 for int64_t), so compare with >=.
    if (value >= static_cast<double>(std::numeric_limits<Int>::max())) return std::numeric_limits<Int>::max();
    if (value <= static_cast<double>(std::numeric_limits<Int>::lowest())) return std::numeric_limits<Int>::lowest();
    return static_cast<Int>(value);
}

/// `value` as a float, clamped to the largest finite floats (infinities too).
inline float clampToFloat(double value, float fallback = 0.f)
{
    if (std::isnan(value)) return fallback;
    constexpr double kLargest = std::numeric_limits<float>::max();
    if (value >= kLargest) return std::numeric_limits<float>::max();
    if (value <= -kLargest) return -std::numeric_limits<float>::max();
    return static_cast<float>(value);
}

}  // namespace engine
