/*
 * Encodes samples through libsndfile into a byte vector, then saves such vectors to disk. Both
 * encoders open a MemorySink, write, close the handle and only then use the bytes. An empty vector
 * is their failure value, and save() refuses it, so an encoding error surfaces as a failed save.
 */
#include "sound_file_writer.h"

#include <sndfile.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <fstream>

#include "ogg_pages.h"

namespace velkor {

namespace {

// libsndfile's virtual I/O over a growing byte buffer.
struct MemorySink {
  std::vector<uint8_t> bytes;
  sf_count_t offset = 0;

  static sf_count_t length(void* self) { return static_cast<sf_count_t>(static_cast<MemorySink*>(self)->bytes.size()); }
  // The offset may land past the end but not before 0. A read there yields 0 bytes, and a write
  // grows the buffer, filling the gap with zeros.
  static sf_count_t seek(sf_count_t offset, int whence, void* self) {
    MemorySink& s = *static_cast<MemorySink*>(self);
    if (whence == SEEK_SET) s.offset = offset;
    if (whence == SEEK_CUR) s.offset += offset;
    if (whence == SEEK_END) s.offset = static_cast<sf_count_t>(s.bytes.size()) + offset;
    s.offset = std::max<sf_count_t>(0, s.offset);
    return s.offset;
  }
  static sf_count_t read(void* out, sf_count_t count, void* self) {
    MemorySink& s = *static_cast<MemorySink*>(self);
    const sf_count_t n = std::clamp<sf_count_t>(static_cast<sf_count_t>(s.bytes.size()) - s.offset, 0, count);
    if (n > 0) std::memcpy(out, s.bytes.data() + s.offset, static_cast<size_t>(n));
    s.offset += n;
    return n;
  }
  static sf_count_t write(const void* data, sf_count_t count, void* self) {
    MemorySink& s = *static_cast<MemorySink*>(self);
    const auto end = static_cast<size_t>(s.offset + count);
    // Grows only when needed, because the encoder also seeks back to overwrite header fields.
    if (s.bytes.size() < end) s.bytes.resize(end);
    std::memcpy(s.bytes.data() + s.offset, data, static_cast<size_t>(count));
    s.offset += count;
    return count;
  }
  static sf_count_t tell(void* self) { return static_cast<MemorySink*>(self)->offset; }
};

// The sink is handed over by address, so it must stay in place until sf_close().
SNDFILE* open_sink(MemorySink& sink, int channels, int rate, int format) {
  static SF_VIRTUAL_IO io{&MemorySink::length, &MemorySink::seek, &MemorySink::read, &MemorySink::write,
                          &MemorySink::tell};
  SF_INFO info{};
  info.samplerate = rate;
  info.channels = channels;
  info.format = format;
  return sf_open_virtual(&io, SFM_WRITE, &info, &sink);
}

}  // namespace

std::vector<uint8_t> SoundFileWriter::wav16(std::span<const float> mono, int rate) {
  std::vector<short> pcm(mono.size());
  for (size_t i = 0; i < mono.size(); ++i) {
    // Clamping first keeps the value within a short. Full scale is symmetric, ±32767, and 0.5
    // gives 16383.5, rounded to 16384.
    pcm[i] = static_cast<short>(std::lround(std::clamp(static_cast<double>(mono[i]), -1.0, 1.0) * 32767.0));
  }
  MemorySink sink;
  SNDFILE* file = open_sink(sink, 1, rate, SF_FORMAT_WAV | SF_FORMAT_PCM_16);
  if (file == nullptr) return {};
  const auto frames = static_cast<sf_count_t>(pcm.size());
  const bool whole = sf_write_short(file, pcm.data(), frames) == frames;
  // Closing completes the header and flushes what is still buffered, so the bytes are not finished
  // before this.
  sf_close(file);
  return whole ? sink.bytes : std::vector<uint8_t>{};
}

std::vector<uint8_t> SoundFileWriter::ogg_vorbis(std::span<const float> interleaved, int channels, int rate,
                                                 double quality) {
  MemorySink sink;
  SNDFILE* file = open_sink(sink, channels, rate, SF_FORMAT_OGG | SF_FORMAT_VORBIS);
  if (file == nullptr) return {};
  // Has to come before the first write, when the Vorbis encoder is set up.
  sf_command(file, SFC_SET_VBR_ENCODING_QUALITY, &quality, sizeof(quality));
  // The encoder takes the samples a block at a time: libvorbis mishandles
  // one very large write.
  constexpr sf_count_t BLOCK = 4096;
  const auto frames = static_cast<sf_count_t>(interleaved.size() / static_cast<size_t>(channels));
  bool whole = true;
  for (sf_count_t at = 0; at < frames && whole; at += BLOCK) {
    // 10000 frames go out as 4096, 4096 and 1808. Counts are in frames, hence the factor of
    // channels on the pointer.
    const sf_count_t count = std::min(BLOCK, frames - at);
    whole = sf_writef_float(file, interleaved.data() + at * channels, count) == count;
  }
  sf_close(file);
  if (!whole || !OggPages::restamp_serial(sink.bytes, OGG_SERIAL)) return {};
  return sink.bytes;
}

bool SoundFileWriter::save(const std::filesystem::path& path, const std::vector<uint8_t>& bytes) {
  if (bytes.empty()) return false;
  std::filesystem::path temporary = path;
  temporary += ".tmp";
  {
    // The inner block closes the stream before the rename, and the final name keeps its old
    // content until then.
    std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    if (!out) return false;
  }
  std::error_code error;
  std::filesystem::rename(temporary, path, error);
  return !error;
}

}  // namespace velkor
