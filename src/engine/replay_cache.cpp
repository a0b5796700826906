#include "engine/replay_cache.h"

namespace velkor::engine {

void ReplayCache::restart(const Inputs& inputs) {
  _inputs = inputs;
  _valid = true;
  _triangles.clear();
  _runs.clear();
}

TriangleList& ReplayCache::out_for(const BatchKey& key) {
  if (_runs.empty() || !(_runs.back().key == key)) {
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
