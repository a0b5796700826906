#pragma once

#include <array>
#include <cstdint>
#include <memory>

#include "core/error.h"
#include "engine/ogg_stream.h"

namespace velkor::engine {

// Layers that play as one stream: they start together and stay locked to the
// same sample through every loop, each at its own volume (a player can change
// them while it plays). The suite is as long as its longest layer; shorter
// layers are silent for the rest of each turn. A missing layer (null) keeps
// its place and is silent.
class SyncedStream {
 public:
  static constexpr int MAX_LAYERS = 4;

  // `invalid_data` when the suite is full or the layer's rate differs from
  // the layers before it.
  Error add_layer(std::shared_ptr<const OggStream> layer, double volume_db = 0.0);

  int layer_count() const { return _count; }
  // Null for a missing layer or outside 0..count-1.
  const std::shared_ptr<const OggStream>& layer(int index) const;
  double layer_volume_db(int index) const;
  // The rate of the layers; 0 while there is none.
  int sample_rate() const { return _rate; }
  int64_t frames() const { return _frames; }
  double length_seconds() const { return _rate > 0 ? static_cast<double>(_frames) / _rate : 0.0; }

 private:
  std::array<std::shared_ptr<const OggStream>, MAX_LAYERS> _layers;
  std::array<double, MAX_LAYERS> _volumes_db{};
  int _count = 0;
  int _rate = 0;
  int64_t _frames = 0;
};

}  // namespace velkor::engine
