/*
 * Writes each frame's batches over the previous frame's, so batches() covers just what came in
 * since the last begin_frame().
 */
#include "engine/recording_backend.h"

namespace velkor::engine {

void RecordingBackend::begin_frame(const Rect2& canvas_area, Color canvas_color) {
  _used = 0;
  ++_frames;
  _canvas_area = canvas_area;
  _canvas_color = canvas_color;
}

void RecordingBackend::draw_geometry(const BatchKey& key, std::span<const Vertex> vertices,
                                     std::span<const int> indices) {
  // Slots past _used keep their old vectors, whose memory assign() can reuse; one is added only
  // when all are taken.
  if (_used == _batches.size()) _batches.emplace_back();
  Batch& batch = _batches[_used++];
  batch.key = key;
  batch.vertices.assign(vertices.begin(), vertices.end());
  batch.indices.assign(indices.begin(), indices.end());
}

int RecordingBackend::triangle_count() const {
  int total = 0;
  for (const Batch& batch : batches()) total += batch.triangle_count();
  return total;
}

}  // namespace velkor::engine
