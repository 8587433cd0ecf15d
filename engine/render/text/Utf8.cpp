#include "engine/render/text/Utf8.h"

#include <algorithm>
#include <cstdint>

namespace engine {

std::u32string decodeUtf8(std::string_view text)
{
    std::u32string out;
    out.reserve(text.size());
    const auto* s = reinterpret_cast<const uint8_t*>(text.data());
    const size_t n = text.size();
    size_t i = 0;
    while (i < n) {
        uint8_t lead = s[i];
        if (lead < 0x80) {
            out.push_back(lead);
            ++i;
            continue;
        }
        // Length and the allowed range of the second byte, which is where overlong
        // forms, surrogates and values past U+10FFFF are told apart.
        int length = 0;
        uint8_t low = 0x80, high = 0xBF;
        char32_t cp = 0;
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
            out.push_back(kReplacementCharacter);
            ++i;
            continue;
        }
        size_t j = i + 1;
        bool complete = true;
        for (int k = 1; k < length; ++k, ++j) {
            uint8_t lo = k == 1 ? low : 0x80, hi = k == 1 ? high : 0xBF;
            if (j >= n || s[j] < lo || s[j] > hi) {
                complete = false;
                break;
            }
            cp = (cp << 6) | (s[j] & 0x3F);
        }
        // An incomplete sequence is consumed up to (not including) the byte that broke it.
        out.push_back(complete ? cp : kReplacementCharacter);
        i = j;
    }
    return out;
}

bool isValidUtf8(std::string_view text)
{
    const std::u32string decoded = decodeUtf8(text);
    size_t written = 0;
    for (size_t at = text.find("\xEF\xBF\xBD"); at != std::string_view::npos; at = text.find("\xEF\xBF\xBD", at + 3)) {
        ++written;
    }
    return static_cast<size_t>(std::count(decoded.begin(), decoded.end(), kReplacementCharacter)) == written;
}

}  // namespace engine
