#pragma once

#include <cstdint>

namespace engine {

enum class TextureFilter : uint8_t { Nearest, Linear };
enum class TextureWrap : uint8_t { Clamp, Repeat };

}  // namespace engine
