#pragma once

#include <cstddef>
#include <span>
#include <vector>

#include "engine/color.h"
#include "engine/render_backend.h"
#include "engine/vec2.h"

namespace velkor::engine {

// Turns lines into triangles, in output pixels.
//
// A stroke is a row of vertices across the line at every point, joined by
// quads. Antialiased rows have four vertices: an outer one at alpha 0, the
// solid core, the solid core, an outer one at alpha 0; the solid core is
// width - 1 wide and each feather 1 px, so the coverage across the line adds
// up to its width. Rows without antialiasing have two vertices. Widths below
// 1 px are drawn 1 px wide with the alpha scaled by the width. Joins are
// mitred up to MITER_LIMIT half-widths, else bevelled (two rows joined by a
// quad strip); open antialiased ends get a 1 px feathered cap.
//
// Triangles: per segment 6 (antialiased) or 2; per bevel the same again; per
// antialiased cap 6.
class StrokeBuilder {
 public:
  static constexpr double MITER_LIMIT = 4.0;

  struct Stroke {
    std::span<const Vec2> points;
    std::span<const Color> colors;  // one, or one per point
    std::span<const float> widths;  // one, or one per point; output pixels
    bool closed = false;
    bool antialiased = true;
  };

  // Appends the stroke; nothing for fewer than two distinct points.
  void stroke(const Stroke& stroke, TriangleList& out);
  // Appends a 1 px ring fading to alpha 0 outside a filled contour (either
  // winding): 2 triangles per edge.
  void feather(std::span<const Vec2> contour, std::span<const Color> colors, TriangleList& out);
  // Takes room in the scratch rows for strokes of up to `points` points.
  void keep_room(size_t points);
  // Frees the scratch rows kept between strokes, and tells their bytes.
  void release_room();
  size_t held_bytes() const;

 private:
  struct Point {
    Vec2 at;
    Color color;
    double core;   // half the solid core
    double outer;  // half the whole width
  };
  int row(const Point& p, Vec2 direction, TriangleList& out, bool faded = false) const;
  void connect(int from_row, int to_row, TriangleList& out) const;

  std::vector<Point> _points;
  std::vector<Vec2> _normals;
  std::vector<int> _in_rows;
  std::vector<int> _out_rows;
  bool _antialiased = true;
};

}  // namespace velkor::engine
