#pragma once

#include "engine/transform2d.h"
#include "engine/vec2.h"

namespace velkor::engine {

// A 2D affine transform taken apart and put together again as
//   translate(translation) · rotate(rotation) · shear(shear) · scale(scale),
// where shear(k) maps (x, y) to (x + k y, y). The x scale is never negative
// (a mirror shows as a negative y scale), so every transform with an x axis
// of non-zero length has exactly one set of parts.
class AffineBlend {
 public:
  struct Parts {
    Vec2 translation;
    double rotation = 0.0;  // radians, clockwise on screen
    Vec2 scale{1.0, 1.0};
    double shear = 0.0;
  };

  static Parts decompose(const Transform2D& transform);
  static Transform2D compose(const Parts& parts);
  // Translation, scale and shear linearly, the rotation along the shorter
  // arc: weight 0 gives `from`, 1 gives `to`.
  static Parts blend(const Parts& from, const Parts& to, double weight);
  static Transform2D blend(const Transform2D& from, const Transform2D& to, double weight);
};

}  // namespace velkor::engine
