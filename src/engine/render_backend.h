#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "engine/canvas_item.h"
#include "engine/color.h"
#include "engine/rect2.h"
#include "engine/vec2.h"

namespace velkor::engine {

class Texture;

// One vertex as SDL_RenderGeometry takes it: output pixels, an 8-bit colour,
// normalised texture coordinates. The SDL backend hands arrays of these to
// SDL unchanged, so the layout must stay that of SDL_Vertex.
struct Vertex {
  float x = 0.0f;
  float y = 0.0f;
  uint8_t r = 255;
  uint8_t g = 255;
  uint8_t b = 255;
  uint8_t a = 255;
  float u = 0.0f;
  float v = 0.0f;
};

inline Vertex make_vertex(Vec2 p, Color c, Vec2 uv = {}) {
  return Vertex{static_cast<float>(p.x), static_cast<float>(p.y), c.r8(), c.g8(), c.b8(), c.a8(),
                static_cast<float>(uv.x), static_cast<float>(uv.y)};
}

// Indexed triangles as the tessellators write them (they append).
struct TriangleList {
  std::vector<Vertex> vertices;
  std::vector<int> indices;

  void clear() {
    vertices.clear();
    indices.clear();
  }
  int vertex_count() const { return static_cast<int>(vertices.size()); }
  int triangle_count() const { return static_cast<int>(indices.size() / 3); }
};

// What one geometry call shares: consecutive triangles with equal keys are
// drawn in one call.
struct BatchKey {
  const Texture* texture = nullptr;  // null: untextured
  int mip_level = 0;                 // which level of the texture's chain
  BlendMode blend = BlendMode::mix;
  bool clipped = false;
  Rect2 clip;  // output pixels, whole numbers, when clipped

  bool operator==(const BatchKey&) const = default;
};

// Where the canvas's triangles go: SDL's renderer in the game, a recorder in
// tests. Coordinates are output pixels (the canvas-to-window transform is
// already applied).
class RenderBackend {
 public:
  virtual ~RenderBackend() = default;

  // The size of the output in pixels (the window's drawable size).
  virtual Vec2 output_size() const = 0;
  // Starts a frame: the whole target black, then the canvas area in
  // `canvas_color` (the target is the output, or the layer being drawn).
  virtual void begin_frame(const Rect2& canvas_area, Color canvas_color) = 0;
  // One batch of indexed triangles.
  virtual void draw_geometry(const BatchKey& key, std::span<const Vertex> vertices,
                             std::span<const int> indices) = 0;
  virtual void end_frame() {}
  virtual void present() {}

  // ---- layers: offscreen pictures of the output's size, into which the
  // canvas draws a run of still items once and which it then composes in
  // their place every frame, premultiplied. A backend without them answers
  // false, and the canvas draws every item every frame.
  virtual bool supports_layers() const { return false; }
  // Makes layer `index` (0 .. MAX_LAYERS - 1) the target of what is drawn
  // next, cleared to transparent; false when it cannot be made.
  virtual bool begin_layer(int /*index*/) { return false; }
  // Draws on the output again.
  virtual void end_layer() {}
  // Draws `area` (output pixels) of the layer at the same place of the
  // output: over what is there, or, when `opaque`, replacing it.
  virtual void compose_layer(int /*index*/, const Rect2& /*area*/, bool /*opaque*/) {}
  static constexpr int MAX_LAYERS = 4;

  // ---- the kept frame: an offscreen copy of the whole output that lasts
  // from frame to frame, so that a frame in which only small parts move
  // draws just those parts again and then puts the whole copy on the output.
  enum class KeptFrame : uint8_t {
    none,      // not offered: the frame is drawn on the output
    made,      // the copy is the target, made anew: its pixels are undefined
    kept,      // the copy is the target and holds the last frame drawn in it
  };
  virtual KeptFrame begin_kept_frame() { return KeptFrame::none; }
  // While the kept frame is the target: layers are composed, and a frame's
  // canvas cleared, only within `areas` (output pixels) until the kept frame
  // ends; the caller draws nothing outside them.
  virtual void limit_to(std::span<const Rect2> /*areas*/) {}
  // Draws on the output again, and puts the whole kept frame there.
  virtual void end_kept_frame() {}
};

}  // namespace velkor::engine
