#pragma once
// Reads the JSON scenes the R.U.B.E. editor exports into a checked RubeScene.
//
// The format leaves out whatever is zero, false or empty, writes the zero
// vector as the number 0, and may write any number as a string of 8 hex
// digits holding the IEEE-754 bits of a 32-bit float (most significant digit
// first, so "3F800000" is 1). Keys the reader does not know are ignored; a known
// key with a value of the wrong kind, a non-finite number or one beyond
// kRubeMaxMagnitude makes the whole file unreadable, so a broken file never
// yields half a world.

#include <optional>
#include <string_view>

#include "engine/physics/RubeScene.h"

namespace engine {

/// Largest magnitude accepted for any number in a scene. Box2D works in metres;
/// past this a file is corrupt rather than a big level, and the masses and
/// inertias Box2D sums in floats would overflow.
inline constexpr double kRubeMaxMagnitude = 1.0e6;

/// The scene described by `jsonText`, or nullopt when the text is not JSON, is
/// not a scene object, or holds a malformed value.
std::optional<RubeScene> readRubeScene(std::string_view jsonText);

/// The number in a hex float string ("C1200000" is -10), or nullopt when the
/// text is not exactly 8 hex digits or encodes a NaN or an infinity.
std::optional<float> decodeRubeHexFloat(std::string_view text);

}  // namespace engine
