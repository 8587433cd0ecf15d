#pragma once
// What every fuzz program shares: the input as text, and the outcome libFuzzer is told.

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string_view>

namespace fuzzsupport {

/// The input bytes as the text a reader takes; lives as long as libFuzzer's buffer.
inline std::string_view asText(const uint8_t* data, size_t size)
{
    return {reinterpret_cast<const char*>(data), size};
}

/// A broken promise of the reader under test: reported and aborted, so libFuzzer keeps the input.
[[noreturn]] inline void fail(const char* what)
{
    std::fprintf(stderr, "fuzz check failed: %s\n", what);
    std::abort();
}

}  // namespace fuzzsupport

/// Aborts with the condition's text unless it holds.
#define FUZZ_CHECK(condition)                                   \
    do {                                                        \
        if (!(condition)) ::fuzzsupport::fail(#condition);      \
    } while (false)
