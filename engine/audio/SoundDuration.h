#pragma once
// Length of a sound file from its container alone, without decoding samples
// or opening a device, so headless runs end sounds when the real file would.
//
// Every function returns seconds of audio, or -1 when the bytes are not that
// format or hold no audio (empty, truncated before the first frame, garbage).

#include <cstdint>
#include <span>
#include <string>

namespace engine {

/// MPEG audio (layers I-III, MPEG 1/2/2.5): the frame count of a Xing/Info or VBRI
/// header when present, else every frame counted; leading ID3v2 tags are skipped.
double mp3Duration(std::span<const uint8_t> bytes);
/// RIFF WAVE: data size over the block rate (or the "fact" sample count for compressed data).
double wavDuration(std::span<const uint8_t> bytes);
/// Ogg Vorbis or Opus: the last page's granule position over the sample rate.
double oggDuration(std::span<const uint8_t> bytes);

/// Picks the format by its signature (RIFF, OggS, else MPEG).
double soundDuration(std::span<const uint8_t> bytes);
/// Reads the whole file; -1 when it cannot be read.
double soundFileDuration(const std::string& path);

}  // namespace engine
