#pragma once
// Floating-point numbers to and from text, as std::from_chars and std::to_chars do it
// (the C locale's grammar, no locale, the shortest text that reads back exactly), for
// the C++ libraries that lack their floating-point forms (the WebAssembly one). Every
// platform uses these, so there is one code path. Whole integers keep std::from_chars.

#include <optional>
#include <string>
#include <string_view>

namespace engine {

/// The number that is all of `text`, in std::from_chars' general format: an optional
/// '-', decimal digits with an optional point and exponent, or "inf", "infinity" and
/// "nan" in any case. No space, '+' or hexadecimal. Nothing when the text holds
/// anything else or the number is beyond the type's range (too large or too small).
std::optional<double> parseDouble(std::string_view text);
std::optional<float> parseFloat(std::string_view text);

/// The shortest text that reads back as exactly `value`, like std::to_chars without a
/// format: plain or scientific notation, whichever is shorter, plain on a tie; "inf",
/// "-inf", "nan".
std::string shortestText(double value);
std::string shortestText(float value);

}  // namespace engine
