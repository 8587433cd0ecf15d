// Pure logic: the number helpers against the standard library's own from_chars and
// to_chars, which this compiler has (the WebAssembly one lacks them).
#include <gtest/gtest.h>

#include <charconv>
#include <cmath>
#include <cstdint>
#include <limits>
#include <string>

#include "engine/base/BitCast.h"
#include "engine/base/NumberText.h"

namespace {

template <class Number>
std::string standardText(Number value)
{
    char buffer[64];
    auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
    return std::string(buffer, result.ptr);
}

template <class Number>
std::optional<Number> standardParse(std::string_view text)
{
    Number value{};
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (ec != std::errc() || end != text.data() + text.size()) return std::nullopt;
    return value;
}

// A fixed-seed stream of bit patterns, so a failure names the same value every run.
uint64_t nextBits(uint64_t& state)
{
    state += 0x9e3779b97f4a7c15ULL;
    uint64_t z = state;
    z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ULL;
    z = (z ^ (z >> 27)) * 0x94d049bb133111ebULL;
    return z ^ (z >> 31);
}

TEST(NumberText, WritesWhatToCharsWritesForChosenAndRandomValues)
{
    for (double value : {0.0, -0.0, 0.1, 0.2, 1.0 / 3, 100.0, 123456.0, 1e5, 1e-4, 1e-5, 0.0001234, 1e20, 1e21,
                         1e22, 123456789012345678.0, 5e-324, 1.7976931348623157e308, -2.5, 16.0 / 60,
                         std::numeric_limits<double>::infinity(), -std::numeric_limits<double>::infinity()}) {
        EXPECT_EQ(engine::shortestText(value), standardText(value)) << value;
    }
    for (float value : {0.2f, 1.0f / 3, 16777216.f, 1e-3f, 3.4028235e38f, 1e-45f, 0.05f, 60.f}) {
        EXPECT_EQ(engine::shortestText(value), standardText(value)) << value;
    }
    uint64_t state = 7;
    for (int i = 0; i < 20000; ++i) {
        double d = engine::bitCast<double>(nextBits(state));
        float f = engine::bitCast<float>(static_cast<uint32_t>(nextBits(state)));
        if (std::isnan(d) || std::isnan(f)) continue;
        ASSERT_EQ(engine::shortestText(d), standardText(d));
        ASSERT_EQ(engine::shortestText(f), standardText(f));
        ASSERT_EQ(engine::parseDouble(standardText(d)), d);
        ASSERT_EQ(engine::parseFloat(standardText(f)), f);
    }
}

TEST(NumberText, ReadsExactlyWhatFromCharsReads)
{
    const char* cases[] = {"0",      "-0",   "1.5",   "-1.5",    ".5",     "5.",    "1e3",     "1E-3",  "1e",
                           "",       "-",    "+1",    " 1",      "1 ",     "0x10",  "-0x1p3",  "inf",   "-INF",
                           "infinity", "nan", "1e400", "-1e400", "1e-400", "1e-310", "12abc",  "1,5",   "--1",
                           "3.4028236e38", "1e-46", "0.1f", "nan(1)", "1.0000000000000000000000001"};
    for (const char* text : cases) {
        auto mineDouble = engine::parseDouble(text);
        auto theirsDouble = standardParse<double>(text);
        ASSERT_EQ(mineDouble.has_value(), theirsDouble.has_value()) << "double '" << text << "'";
        if (mineDouble && !std::isnan(*mineDouble)) EXPECT_EQ(*mineDouble, *theirsDouble) << text;
        auto mineFloat = engine::parseFloat(text);
        auto theirsFloat = standardParse<float>(text);
        ASSERT_EQ(mineFloat.has_value(), theirsFloat.has_value()) << "float '" << text << "'";
        if (mineFloat && !std::isnan(*mineFloat)) EXPECT_EQ(*mineFloat, *theirsFloat) << text;
    }
}

TEST(NumberText, BitCastKeepsTheBits)
{
    EXPECT_EQ(engine::bitCast<uint32_t>(1.0f), 0x3f800000u);
    EXPECT_EQ(engine::bitCast<float>(0xc0490fdbu), -3.14159274f);
    EXPECT_EQ(engine::bitCast<uint64_t>(-0.0), 0x8000000000000000ULL);
}

}  // namespace
