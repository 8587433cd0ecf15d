#pragma once
// The three cleaning tools and the three layers of dirt they remove, in the order
// they come into play: the brush takes the top layer, the scalpel the middle one,
// the air compressor the bottom one. A tool's tag is also the tag of its stain on
// every piece, of its icon on the tools panel and of its hand tool.

#include <array>
#include <cstdint>
#include <string>

#include "engine/base/Geometry.h"

namespace dunedig {

enum CleanToolTag : int { kCleanBrush = 1, kCleanScalpel = 2, kCleanCompressor = 3 };

struct CleanToolSpec {
    int tag = 0;
    /// Icon on the panel, and the picture laid over it while the tool is selected.
    const char* iconOff = "";
    const char* iconOn = "";
    /// The picture the player drags, with its anchor and rotation (degrees, clockwise).
    const char* handTool = "";
    engine::Point2 handAnchor;
    float handRotation = 0.f;
    /// Where the icon starts and where it rests, as fractions of the panel's content size
    /// (the scalpel and compressor start above the panel, out of sight).
    engine::Point2 iconStart;
    engine::Point2 iconPlace;
    /// The stroke sound; empty for the compressor, whose sound is one of seven numbered files.
    const char* sound = "";
    /// Seconds before the stroke sound may start again.
    float soundPause = 0.f;
};

inline constexpr std::array<CleanToolSpec, 3> kCleanTools{{
    {kCleanBrush, "clean_icon_pennello_off.png", "clean_icon_pennello_on.png", "clean_strumento_pennello.png",
     {0.2f, 0.8f}, -30.f, {0.2f, 0.5f}, {0.2f, 0.5f}, "pennello.mp3", 0.4f},
    {kCleanScalpel, "clean_icon_bisturi_off.png", "clean_icon_bisturi_on.png", "clean_strumento_bisturi.png",
     {0.2f, 0.8f}, -30.f, {0.5f, 2.f}, {0.5f, 0.5f}, "bisturi.mp3", 0.5f},
    {kCleanCompressor, "clean_icon_compressore_off.png", "clean_icon_compressore_on.png",
     "clean_strumento_compressore.png", {0.7f, 0.8f}, 0.f, {0.8f, 2.f}, {0.8f, 0.5f}, "", 0.2f},
}};

/// Number of numbered compressor sounds: "compressore0.mp3" to "compressore6.mp3".
inline constexpr int kCompressorSoundCount = 7;

/// The file of one stroke sound of `tool`: its own sound, or for the compressor a
/// numbered one drawn from the set-up random stream (engine::Random::rand).
std::string toolSoundFile(const CleanToolSpec& tool);

struct CleanStainSpec {
    /// The tag of the tool that removes it.
    int tag = 0;
    const char* picture = "";
    int zOrder = 0;
};

/// In the order the stains are made. The scalpel's layer is "macchia3.png" and the
/// compressor's "macchia2.png": the pictures are numbered by depth of dirt, not by tool.
inline constexpr std::array<CleanStainSpec, 3> kCleanStains{{
    {kCleanBrush, "macchia1.png", 3},
    {kCleanScalpel, "macchia3.png", 2},
    {kCleanCompressor, "macchia2.png", 1},
}};

/// Opacity of a fresh stain; each effective stroke takes kStainStep off while the stain
/// is above kStainStep, and the stroke after that removes it: 255, 205, ..., 5, 0.
inline constexpr uint8_t kStainFullOpacity = 255;
inline constexpr uint8_t kStainStep = 50;

/// The opacity one effective stroke leaves on a stain of `opacity` (0: removed).
constexpr uint8_t stainAfterStroke(uint8_t opacity)
{
    return opacity > kStainStep ? static_cast<uint8_t>(opacity - kStainStep) : uint8_t{0};
}

}  // namespace dunedig
