#include <gtest/gtest.h>

#include "engine/base/Utf8.h"

using namespace engine;

namespace {

constexpr char32_t R = kReplacementCharacter;

struct DecodeCase {
    const char* name;
    std::string bytes;
    std::u32string expected;
    bool valid = false;
};

class Utf8Decode : public ::testing::TestWithParam<DecodeCase> {};

TEST_P(Utf8Decode, DecodesValidTextAndReplacesEachBadSequenceOnce)
{
    EXPECT_EQ(decodeUtf8(GetParam().bytes), GetParam().expected) << GetParam().name;
    EXPECT_EQ(isValidUtf8(GetParam().bytes), GetParam().valid) << GetParam().name;
}

TEST(Utf8Valid, AReplacementCharacterWrittenOutIsWellFormed)
{
    EXPECT_TRUE(isValidUtf8("a\xEF\xBF\xBD" "b"));
    EXPECT_FALSE(isValidUtf8("\xEF\xBF\xBD\x80"));
}

INSTANTIATE_TEST_SUITE_P(
    Cases, Utf8Decode,
    ::testing::Values(
        DecodeCase{"ascii", "ab c", U"ab c", true}, DecodeCase{"two byte", "h\xC3\xA9", U"h\u00E9", true},
        DecodeCase{"three byte", "\xE4\xB8\xAD\xD0\x96", U"\u4E2D\u0416", true},
        DecodeCase{"four byte", "\xF0\x9F\x98\x80", U"\U0001F600", true},
        DecodeCase{"the replacement character itself", "\xEF\xBF\xBD", U"\uFFFD", true},
        DecodeCase{"embedded nul", std::string("a\0b", 3), std::u32string(U"a\0b", 3), true},
        DecodeCase{"stray continuation", "a\x80" "b", {U'a', R, U'b'}},
        DecodeCase{"truncated at end", "a\xC3", {U'a', R}},
        DecodeCase{"truncated four byte at end", "\xF0\x9F\x98", {R}},
        DecodeCase{"truncated before ascii", "\xE4\xB8x", {R, U'x'}},
        DecodeCase{"overlong two byte", "\xC0\xAF", {R, R}},
        DecodeCase{"overlong three byte", "\xE0\x80\xAF", {R, R, R}},
        DecodeCase{"surrogate", "\xED\xA0\x80", {R, R, R}},
        DecodeCase{"past U+10FFFF", "\xF4\x90\x80\x80", {R, R, R, R}},
        DecodeCase{"invalid lead bytes", "\xFE\xFF", {R, R}},
        DecodeCase{"lead then lead", "\xC3\xC3\xA9", {R, U'\u00E9'}}),
    [](const auto& info) {
        std::string name = info.param.name;
        for (char& c : name) c = std::isalnum(static_cast<unsigned char>(c)) ? c : '_';
        return name;
    });

}  // namespace
