#include "engine/affine_blend.h"

#include <cmath>

#include "engine/shortest_arc.h"

namespace velkor::engine {

AffineBlend::Parts AffineBlend::decompose(const Transform2D& transform) {
  Parts parts;
  parts.translation = transform.origin;
  const double sx = transform.x.length();
  parts.rotation = sx > 0.0 ? transform.x.angle() : 0.0;
  // The y axis seen in the rotated frame: (shear · sy, sy).
  const Vec2 y = transform.y.rotated(-parts.rotation);
  parts.scale = {sx, y.y};
  parts.shear = y.y != 0.0 ? y.x / y.y : 0.0;
  return parts;
}

Transform2D AffineBlend::compose(const Parts& parts) {
  const Vec2 x = Vec2(parts.scale.x, 0.0).rotated(parts.rotation);
  const Vec2 y = Vec2(parts.shear * parts.scale.y, parts.scale.y).rotated(parts.rotation);
  return {x, y, parts.translation};
}

AffineBlend::Parts AffineBlend::blend(const Parts& from, const Parts& to, double weight) {
  Parts out;
  out.translation = from.translation.lerp(to.translation, weight);
  out.rotation = ShortestArc::lerp(from.rotation, to.rotation, weight);
  out.scale = from.scale.lerp(to.scale, weight);
  out.shear = from.shear + (to.shear - from.shear) * weight;
  return out;
}

Transform2D AffineBlend::blend(const Transform2D& from, const Transform2D& to, double weight) {
  return compose(blend(decompose(from), decompose(to), weight));
}

}  // namespace velkor::engine
