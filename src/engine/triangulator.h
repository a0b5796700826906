#pragma once

#include <cstddef>
#include <span>
#include <vector>

#include "engine/vec2.h"

namespace velkor::engine {

// Ear clipping of simple polygons, convex or concave, of either winding, and
// of regions with holes (each hole bridged into the outer contour first).
// A polygon that is not simple (crossing edges), has fewer than three
// distinct points or no area gives no triangles: the answer is false and
// `indices` is left empty, so that a failed shape draws nothing.
class Triangulator {
 public:
  // Appends nothing on failure; on success `indices` holds triples of
  // indices into `polygon`.
  static bool triangulate(std::span<const Vec2> polygon, std::vector<int>& indices);
  // Indices into the outer contour's points followed by each hole's points,
  // in order. Holes must lie inside the outer contour without touching it or
  // each other.
  static bool triangulate_with_holes(std::span<const Vec2> outer, std::span<const std::vector<Vec2>> holes,
                                     std::vector<int>& indices);
  // Takes room in this thread's scratch for polygons of up to `points`
  // points, so that a larger polygon than any before grows none.
  static void keep_room(size_t points);
  // Whether no two non-adjacent edges of the closed contour touch or cross.
  static bool is_simple(std::span<const Vec2> polygon);
  // Positive when the contour runs clockwise on screen (y down).
  static double signed_area(std::span<const Vec2> polygon);

 private:
  // Ear clipping over `order` (indices into `points`), which must form one
  // contour of positive signed area; `order` is used up.
  static bool clip_ears(std::span<const Vec2> points, std::vector<int>& order, std::vector<int>& indices);
};

}  // namespace velkor::engine
