#include <gtest/gtest.h>

#include <cstdint>
#include <limits>

#include "engine/base/NumberCast.h"

namespace {

using engine::clampToFloat;
using engine::clampToInteger;

TEST(NumberCast, NumbersBeyondTheTargetClampAndNaNGivesTheFallback)
{
    constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
    constexpr double kInf = std::numeric_limits<double>::infinity();
    constexpr float kFloatMax = std::numeric_limits<float>::max();
    struct Case {
        double value;
        int asInt;
        int64_t asInt64;
        uint16_t asUint16;
        float asFloat;
    };
    const Case cases[] = {
        {0x0303, 0x0303, 0x0303, 0x0303, 771.f},
        {-2.9, -2, -2, 0, -2.9f},
        {65535.9, 65535, 65535, 65535, 65535.9f},
        {1e20, INT32_MAX, INT64_MAX, UINT16_MAX, 1e20f},
        {-1e20, INT32_MIN, INT64_MIN, 0, -1e20f},
        {9.3e18, INT32_MAX, INT64_MAX, UINT16_MAX, 9.3e18f},
        {1e300, INT32_MAX, INT64_MAX, UINT16_MAX, kFloatMax},
        {-kInf, INT32_MIN, INT64_MIN, 0, -kFloatMax},
        {kNaN, 7, 7, 7, 7.f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.value);
        EXPECT_EQ(clampToInteger<int>(c.value, 7), c.asInt);
        EXPECT_EQ(clampToInteger<int64_t>(c.value, 7), c.asInt64);
        EXPECT_EQ(clampToInteger<uint16_t>(c.value, 7), c.asUint16);
        EXPECT_EQ(clampToFloat(c.value, 7.f), c.asFloat);
    }
}

}  // namespace
