/*
 * Shares one encoded buffer between a stream and all its decoders. from_bytes opens the bytes once
 * to test them and read rate, channels and length, and that probe ends with the call. Each Decoder
 * then opens the same bytes for itself and turns the file's channel layout into stereo through its
 * own block.
 */
#include "engine/ogg_stream.h"

#include <algorithm>

#include "engine/sndfile_memory.h"

namespace velkor::engine {

OggStream::Loaded OggStream::from_bytes(std::vector<uint8_t> bytes) {
  auto shared = std::make_shared<const std::vector<uint8_t>>(std::move(bytes));
  SndfileMemory probe(shared);
  if (!probe.is_open()) return {Error::invalid_data, nullptr};
  const auto& info = probe.info();
  // A stream whose first block does not decode is refused now rather than
  // found silent later.
  std::vector<float> first(static_cast<size_t>(64 * info.channels));
  if (probe.read(first.data(), 64) <= 0) return {Error::invalid_data, nullptr};
  return {Error::ok, std::shared_ptr<const OggStream>(new OggStream(shared, info.sample_rate, info.channels,
                                                                    info.frames))};
}

OggStream::Decoder::Decoder(std::shared_ptr<const std::vector<uint8_t>> bytes)
    : _file(std::make_unique<SndfileMemory>(std::move(bytes))) {
  const int channels = std::max(1, _file->info().channels);
  _block.resize(static_cast<size_t>(BLOCK_FRAMES * channels));
}

OggStream::Decoder::~Decoder() = default;

int64_t OggStream::Decoder::read(float* out, int64_t frames) {
  const int channels = _file->info().channels;
  // The block has room for BLOCK_FRAMES frames only, so a request for 5000 yields at most 2048 and
  // the caller must ask again for the rest.
  const int64_t got = _file->read(_block.data(), std::min(frames, BLOCK_FRAMES));
  for (int64_t f = 0; f < got; ++f) {
    const float* frame = _block.data() + f * channels;
    out[f * 2] = frame[0];
    // Mono goes to both sides; with more than two channels, those after the second are dropped.
    out[f * 2 + 1] = channels > 1 ? frame[1] : frame[0];
  }
  return got;
}

bool OggStream::Decoder::seek(int64_t frame) { return _file->seek(frame); }

}  // namespace velkor::engine
