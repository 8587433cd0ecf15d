#pragma once

#include <cstdint>

namespace engine {

/// Where each line sits across the label's width.
enum class TextHAlignment : uint8_t { Left, Center, Right };
/// Where the block of lines sits in the label's box height.
enum class TextVAlignment : uint8_t { Top, Center, Bottom };

}  // namespace engine
