#include "engine/base/Utf8.h"

#include <cstdint>

namespace engine {

namespace {

/// The sequence starting at s[i]: where it ends, and its code point when `valid`. An
/// ill-formed one ends before the byte that broke it (at least one byte on).
size_t nextSequence(const uint8_t* s, size_t n, size_t i, char32_t& cp, bool& valid)
{
    uint8_t lead = s[i];
    valid = true;
    if (lead < 0x80) {
        cp = lead;
        return i + 1;
    }
    // Length and the allowed range of the second byte, which is where overlong
    // forms, surrogates and values past U+10FFFF are told apart.
    int length = 0;
    uint8_t low = 0x80, high = 0xBF;
    if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2;
        cp = lead & 0x1F;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3;
        cp = lead & 0x0F;
        if (lead == 0xE0) low = 0xA0;
        if (lead == 0xED) high = 0x9F;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4;
        cp = lead & 0x07;
        if (lead == 0xF0) low = 0x90;
        if (lead == 0xF4) high = 0x8F;
    } else {
        valid = false;
        return i + 1;
    }
    size_t j = i + 1;
    for (int k = 1; k < length; ++k, ++j) {
        uint8_t lo = k == 1 ? low : 0x80, hi = k == 1 ? high : 0xBF;
        if (j >= n || s[j] < lo || s[j] > hi) {
            valid = false;
            return j;
        }
        cp = (cp << 6) | (s[j] & 0x3F);
    }
    return j;
}

}  // namespace

std::u32string decodeUtf8(std::string_view text)
{
    std::u32string out;
    out.reserve(text.size());
    const auto* s = reinterpret_cast<const uint8_t*>(text.data());
    for (size_t i = 0; i < text.size();) {
        char32_t cp = 0;
        bool valid = false;
        i = nextSequence(s, text.size(), i, cp, valid);
        out.push_back(valid ? cp : kReplacementCharacter);
    }
    return out;
}

bool isValidUtf8(std::string_view text)
{
    const auto* s = reinterpret_cast<const uint8_t*>(text.data());
    for (size_t i = 0; i < text.size();) {
        char32_t cp = 0;
        bool valid = false;
        i = nextSequence(s, text.size(), i, cp, valid);
        if (!valid) return false;
    }
    return true;
}

}  // namespace engine
