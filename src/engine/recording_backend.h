#pragma once

#include <span>
#include <vector>

#include "engine/display.h"
#include "engine/render_backend.h"

namespace velkor::engine {

// A backend that keeps what it is given, for tests: the batches of the last
// frame (key, vertices, indices) and a frame count. Its buffers are reused
// from frame to frame.
class RecordingBackend : public RenderBackend {
 public:
  struct Batch {
    BatchKey key;
    std::vector<Vertex> vertices;
    std::vector<int> indices;
    int triangle_count() const { return static_cast<int>(indices.size() / 3); }
  };

  explicit RecordingBackend(Vec2 output_size = Display::CANVAS_SIZE) : _output_size(output_size) {}

  Vec2 output_size() const override { return _output_size; }
  void set_output_size(Vec2 size) { _output_size = size; }
  void begin_frame(const Rect2& canvas_area, Color canvas_color) override;
  void draw_geometry(const BatchKey& key, std::span<const Vertex> vertices, std::span<const int> indices) override;

  // The last frame's batches, in order.
  std::span<const Batch> batches() const { return std::span<const Batch>(_batches).first(_used); }
  int frame_count() const { return _frames; }
  int triangle_count() const;
  const Rect2& canvas_area() const { return _canvas_area; }
  Color canvas_color() const { return _canvas_color; }

 private:
  Vec2 _output_size;
  std::vector<Batch> _batches;
  size_t _used = 0;
  int _frames = 0;
  Rect2 _canvas_area;
  Color _canvas_color;
};

}  // namespace velkor::engine
