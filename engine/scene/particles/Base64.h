#pragma once
// Base64 as particle files embed their pictures.

#include <cstdint>
#include <string_view>
#include <vector>

namespace engine {

/// The bytes of standard base64 `text`; whitespace is skipped and decoding ends at the first
/// '='. Empty when any other character is not of the alphabet or a final group is cut short.
std::vector<uint8_t> decodeBase64(std::string_view text);

}  // namespace engine
