#pragma once
// Inflating deflate data wrapped as gzip or zlib, as some file formats embed it.

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <vector>

namespace engine {

/// True when `bytes` open with a gzip or zlib header.
bool looksCompressed(std::span<const uint8_t> bytes);

/// The inflated bytes of gzip or zlib data; nullopt when the data is damaged, truncated,
/// or would inflate past `maxSize` bytes (a few kilobytes can claim gigabytes).
std::optional<std::vector<uint8_t>> inflateBytes(std::span<const uint8_t> bytes, size_t maxSize);

}  // namespace engine
