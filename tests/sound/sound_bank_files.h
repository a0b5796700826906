#pragma once

// Reading the generated sound bank back through the engine's own decoders,
// as the game's audio service will.

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <vector>

#include "engine/ogg_stream.h"
#include "engine/sndfile_memory.h"
#include "engine/wav_sample.h"

namespace velkor::testing {

class SoundBankFiles {
 public:
  static std::filesystem::path folder() { return VELKOR_SOUND_DIR; }

  static std::vector<uint8_t> bytes(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  }

  // The header of a sound file as libsndfile reads it; frames 0 when it does not open.
  static engine::SndfileMemory::Info info(const std::filesystem::path& path) {
    engine::SndfileMemory file(std::make_shared<const std::vector<uint8_t>>(bytes(path)));
    return file.is_open() ? file.info() : engine::SndfileMemory::Info{};
  }

  // A short sound decoded as the bank loads it (stereo at its own rate).
  static std::shared_ptr<const engine::WavSample> wav(const std::filesystem::path& path, int rate) {
    return engine::WavSample::decode(bytes(path), rate).sample;
  }

  // Every stereo frame of a looped track, through the streaming decoder.
  static std::vector<float> stream_frames(const std::filesystem::path& path, int64_t* frames_in_header = nullptr) {
    auto loaded = engine::OggStream::from_bytes(bytes(path));
    if (!loaded.stream) return {};
    if (frames_in_header != nullptr) *frames_in_header = loaded.stream->frames();
    auto decoder = loaded.stream->open_decoder();
    std::vector<float> out;
    std::vector<float> block(static_cast<size_t>(engine::OggStream::Decoder::BLOCK_FRAMES) * 2);
    for (int64_t got; (got = decoder->read(block.data(), engine::OggStream::Decoder::BLOCK_FRAMES)) > 0;) {
      out.insert(out.end(), block.begin(), block.begin() + got * 2);
    }
    return out;
  }

  static double peak(const float* samples, size_t count) {
    double top = 0.0;
    for (size_t i = 0; i < count; ++i) top = std::max(top, static_cast<double>(std::fabs(samples[i])));
    return top;
  }

  static double rms(const std::vector<float>& samples) {
    double sum = 0.0;
    for (float s : samples) sum += static_cast<double>(s) * s;
    return samples.empty() ? 0.0 : std::sqrt(sum / static_cast<double>(samples.size()));
  }

  static double db(double gain) { return 20.0 * std::log10(std::max(gain, 1e-12)); }

  // The step across the loop's join (last frame to first) of one channel, and
  // the largest step between neighbours within `span` frames either side of it.
  struct Join {
    double step = 0.0;
    double nearby = 0.0;
  };
  static Join join(const std::vector<float>& stereo, int channel, int64_t span) {
    const auto frames = static_cast<int64_t>(stereo.size() / 2);
    const auto at = [&](int64_t f) { return stereo[static_cast<size_t>(((f % frames + frames) % frames) * 2 + channel)]; };
    Join j;
    j.step = std::fabs(at(0) - at(frames - 1));
    for (int64_t f = -span; f < span; ++f) {
      if (f == 0) continue;  // the join itself
      j.nearby = std::max(j.nearby, static_cast<double>(std::fabs(at(f) - at(f - 1))));
    }
    return j;
  }
};

}  // namespace velkor::testing
