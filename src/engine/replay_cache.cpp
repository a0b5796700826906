/*
 * Gathers an item's triangles in one buffer and cuts it into runs: after restart(), out_for()
 * comes before each append, since a new run starts at the buffer's size at that moment.
 */
#include "engine/replay_cache.h"

namespace velkor::engine {

void ReplayCache::restart(const Inputs& inputs) {
  _inputs = inputs;
  _valid = true;
  _triangles.clear();
  _runs.clear();
  _split_run = -1;
  _new_run = false;
}

void ReplayCache::reset() {
  _inputs = Inputs{};
  _valid = false;
  _made_at = 0;
  _split_run = -1;
  _new_run = false;
  _still_hash = 0;
  _still_since = 0;
  _triangles.clear();
  _runs.clear();
}

void ReplayCache::mark_still_end() {
  _split_run = run_count();
  // Without this, triangles after the split with an equal key would join the last still run.
  _new_run = true;
}

void ReplayCache::note_still(uint64_t hash, uint64_t frame) {
  // An unchanged hash keeps its first frame; a _still_since of 0 means nothing was noted yet.
  if (hash == _still_hash && _still_since != 0) return;
  _still_hash = hash;
  _still_since = frame;
}

TriangleList& ReplayCache::out_for(const BatchKey& key) {
  if (_runs.empty() || _new_run || !(_runs.back().key == key)) {
    _new_run = false;
    _runs.push_back({key, _triangles.vertex_count(), static_cast<int>(_triangles.indices.size())});
  }
  return _triangles;
}

int ReplayCache::vertex_end(int i) const {
  return i + 1 < run_count() ? run(i + 1).first_vertex : _triangles.vertex_count();
}

int ReplayCache::index_end(int i) const {
  return i + 1 < run_count() ? run(i + 1).first_index : static_cast<int>(_triangles.indices.size());
}

}  // namespace velkor::engine
