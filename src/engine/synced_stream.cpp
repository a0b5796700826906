/*
 * Collects layers in fixed slots while tracking their common sample rate and the longest length.
 */
#include "engine/synced_stream.h"

#include <algorithm>

namespace velkor::engine {

Error SyncedStream::add_layer(std::shared_ptr<const OggStream> layer, double volume_db) {
  if (_count >= MAX_LAYERS) return Error::invalid_data;
  if (layer) {
    // The first layer that is not null sets the rate; null layers take a slot without affecting
    // it.
    if (_rate != 0 && layer->sample_rate() != _rate) return Error::invalid_data;
    _rate = layer->sample_rate();
    _frames = std::max(_frames, layer->frames());
  }
  _layers[static_cast<size_t>(_count)] = std::move(layer);
  _volumes_db[static_cast<size_t>(_count)] = volume_db;
  ++_count;
  return Error::ok;
}

const std::shared_ptr<const OggStream>& SyncedStream::layer(int index) const {
  // A lasting null pointer, so that a reference can be returned for a bad index.
  static const std::shared_ptr<const OggStream> none;
  return index >= 0 && index < _count ? _layers[static_cast<size_t>(index)] : none;
}

double SyncedStream::layer_volume_db(int index) const {
  return index >= 0 && index < _count ? _volumes_db[static_cast<size_t>(index)] : 0.0;
}

}  // namespace velkor::engine
