#pragma once

#include <span>
#include <vector>

#include "engine/vec2.h"

namespace velkor::engine {

// Polygon difference through Clipper, on integer coordinates scaled by
// SCALE (1/1024 px precision). Shapes are filled by the non-zero rule.
class PolygonClip {
 public:
  static constexpr double SCALE = 1024.0;

  // One filled part of a result: its outline and the holes in it. Outlines
  // run clockwise on screen, holes the other way.
  struct Region {
    std::vector<Vec2> outer;
    std::vector<std::vector<Vec2>> holes;
  };

  // What of `subject` lies outside every polygon of `clips`; empty when
  // nothing is left or the input could not be clipped.
  static std::vector<Region> difference(std::span<const std::vector<Vec2>> subject,
                                        std::span<const std::vector<Vec2>> clips);
};

}  // namespace velkor::engine
