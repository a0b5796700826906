/*
 * Encodes float samples to an in-memory sound file and supplies the signals and measurements that
 * audio tests compare. Samples are interleaved throughout: a generator's output can go straight
 * into encode with the same channel count. The rms and step measurements assume stereo, with a
 * stride of two.
 */
#pragma once

// Sounds made in code for the audio tests: libsndfile writes them into
// memory, so no tool or file is needed.

#include <sndfile.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <numbers>
#include <span>
#include <vector>

namespace velkor::engine::testing {

class SoundFixture {
 public:
  // Each format joins a container with a sample encoding. Float WAV keeps the samples exactly,
  // while 16-bit WAV rounds them and Vorbis is lossy.
  static constexpr int WAV_16 = SF_FORMAT_WAV | SF_FORMAT_PCM_16;
  static constexpr int WAV_FLOAT = SF_FORMAT_WAV | SF_FORMAT_FLOAT;
  static constexpr int OGG_VORBIS = SF_FORMAT_OGG | SF_FORMAT_VORBIS;

  // `frames` interleaved frames of `channels` channels, encoded in `format`;
  // empty when libsndfile refuses.
  static std::vector<uint8_t> encode(std::span<const float> samples, int channels, int rate, int format) {
    // Must outlive the open file, since libsndfile holds its address as user data until sf_close.
    Sink sink;
    // The callbacks are positional: length, seek, read, write, tell.
    SF_VIRTUAL_IO io{&Sink::length, &Sink::seek, &Sink::read, &Sink::write, &Sink::tell};
    SF_INFO info{};
    info.samplerate = rate;
    info.channels = channels;
    info.format = format;
    SNDFILE* file = sf_open_virtual(&io, SFM_WRITE, &info, &sink);
    if (file == nullptr) return {};
    // Vorbis takes its quality, from 0 to 1, before the first samples are written.
    if (format == OGG_VORBIS) {
      double quality = 0.9;
      sf_command(file, SFC_SET_VBR_ENCODING_QUALITY, &quality, sizeof(quality));
    }
    // The count is in frames, not samples: 2000 stereo values make 1000 frames, and an incomplete
    // last frame is dropped.
    sf_writef_float(file, samples.data(), static_cast<sf_count_t>(samples.size() / channels));
    // Closing flushes the encoder and completes the header, so the bytes may be taken only
    // afterwards.
    sf_close(file);
    return sink.bytes;
  }

  // A sine of `frequency` Hz at `amplitude`, the same on every channel.
  static std::vector<float> sine(int frames, double frequency, int rate, double amplitude = 1.0, int channels = 2) {
    std::vector<float> out(static_cast<size_t>(frames) * channels);
    for (int f = 0; f < frames; ++f) {
      // Phase starts at zero; 100 Hz at a rate of 48000 repeats every 480 frames.
      const auto v = static_cast<float>(amplitude * std::sin(2.0 * std::numbers::pi * frequency * f / rate));
      for (int c = 0; c < channels; ++c) out[static_cast<size_t>(f * channels + c)] = v;
    }
    return out;
  }

  static std::vector<float> constant(int frames, float value, int channels = 2) {
    return std::vector<float>(static_cast<size_t>(frames) * channels, value);
  }

  // Root mean square of one channel of interleaved stereo over [from, to).
  static double rms(std::span<const float> stereo, int channel, int from, int to) {
    double sum = 0.0;
    for (int f = from; f < to; ++f) sum += static_cast<double>(stereo[static_cast<size_t>(f * 2 + channel)]) *
                                           stereo[static_cast<size_t>(f * 2 + channel)];
    // An empty range gives 0 instead of dividing by zero.
    return to > from ? std::sqrt(sum / (to - from)) : 0.0;
  }

  static double peak(std::span<const float> samples) {
    double top = 0.0;
    for (float s : samples) top = std::max(top, static_cast<double>(std::abs(s)));
    return top;
  }

  // The largest change between neighbouring frames of one channel.
  static double largest_step(std::span<const float> stereo, int channel, int from, int to) {
    double top = 0.0;
    // Starts at the second frame, so a jump into `from` itself is not counted and a range of one
    // frame gives 0.
    for (int f = from + 1; f < to; ++f) {
      top = std::max(top, static_cast<double>(std::abs(stereo[static_cast<size_t>(f * 2 + channel)] -
                                                       stereo[static_cast<size_t>((f - 1) * 2 + channel)])));
    }
    return top;
  }

  // The floor keeps the logarithm finite: silence gives -240 dB, and a gain of 0.5 about -6.02.
  static double to_db(double gain) { return 20.0 * std::log10(std::max(gain, 1e-12)); }

 private:
  // A growable byte array with a file position, standing in for a file on disk.
  struct Sink {
    std::vector<uint8_t> bytes;
    sf_count_t offset = 0;

    static sf_count_t length(void* self) { return static_cast<sf_count_t>(static_cast<Sink*>(self)->bytes.size()); }
    static sf_count_t seek(sf_count_t offset, int whence, void* self) {
      Sink& s = *static_cast<Sink*>(self);
      if (whence == SEEK_SET) s.offset = offset;
      if (whence == SEEK_CUR) s.offset += offset;
      if (whence == SEEK_END) s.offset = static_cast<sf_count_t>(s.bytes.size()) + offset;
      s.offset = std::max<sf_count_t>(0, s.offset);
      return s.offset;
    }
    static sf_count_t read(void* out, sf_count_t count, void* self) {
      Sink& s = *static_cast<Sink*>(self);
      // The clamp yields 0 at or past the end, where the remaining size would be zero or negative.
      const sf_count_t n = std::clamp<sf_count_t>(static_cast<sf_count_t>(s.bytes.size()) - s.offset, 0, count);
      if (n > 0) std::memcpy(out, s.bytes.data() + s.offset, static_cast<size_t>(n));
      s.offset += n;
      return n;
    }
    static sf_count_t write(const void* data, sf_count_t count, void* self) {
      Sink& s = *static_cast<Sink*>(self);
      const auto end = static_cast<size_t>(s.offset + count);
      // Grows only when the write passes the end, so seeking back to rewrite a header replaces
      // bytes and keeps what follows. A gap left by seeking beyond the end is filled with zeros.
      if (s.bytes.size() < end) s.bytes.resize(end);
      std::memcpy(s.bytes.data() + s.offset, data, static_cast<size_t>(count));
      s.offset += count;
      return count;
    }
    static sf_count_t tell(void* self) { return static_cast<Sink*>(self)->offset; }
  };
};

}  // namespace velkor::engine::testing
