#pragma once

#include <cstdint>
#include <filesystem>
#include <span>
#include <vector>

namespace velkor {

// Encodes samples with libsndfile into memory and writes finished files.
class SoundFileWriter {
 public:
  // 16-bit PCM WAV, mono, rounded to the nearest step. Empty on failure.
  static std::vector<uint8_t> wav16(std::span<const float> mono, int rate);
  // Ogg Vorbis of interleaved `channels` at `quality` (0..1), with a fixed
  // stream serial so that the same samples give the same bytes. Empty on failure.
  static std::vector<uint8_t> ogg_vorbis(std::span<const float> interleaved, int channels, int rate, double quality);
  // Writes through "<path>.tmp" and a rename; false on failure.
  static bool save(const std::filesystem::path& path, const std::vector<uint8_t>& bytes);

  static constexpr uint32_t OGG_SERIAL = 0x56454c4b;  // "VELK"
};

}  // namespace velkor
