#pragma once
// Text arrives as UTF-8 from language files, stored settings and code; labels work on code points.

#include <string>
#include <string_view>

namespace engine {

/// Code point drawn in place of bytes that are not valid UTF-8.
inline constexpr char32_t kReplacementCharacter = U'\uFFFD';

/// Decodes `text`. Every maximal ill-formed sequence (stray continuation byte, truncated
/// sequence, overlong form, surrogate, value past U+10FFFF) becomes one U+FFFD, so any
/// byte string decodes and the valid text around bad bytes survives.
std::u32string decodeUtf8(std::string_view text);

/// True when all of `text` is well-formed UTF-8 (NUL included), by the same rules.
bool isValidUtf8(std::string_view text);

}  // namespace engine
