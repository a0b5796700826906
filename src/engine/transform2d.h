#pragma once

#include <cmath>

#include "engine/rect2.h"
#include "engine/vec2.h"

namespace velkor::engine {

// A 2D affine transform: the images of the x and y unit axes and of the
// origin. Applying it to p gives x * p.x + y * p.y + origin. `a * b` applies b
// first, then a.
struct Transform2D {
  Vec2 x{1.0, 0.0};
  Vec2 y{0.0, 1.0};
  Vec2 origin{0.0, 0.0};

  constexpr Transform2D() = default;
  constexpr Transform2D(Vec2 x_, Vec2 y_, Vec2 origin_) : x(x_), y(y_), origin(origin_) {}

  static constexpr Transform2D identity() { return {}; }
  static constexpr Transform2D translation(Vec2 offset) { return {{1, 0}, {0, 1}, offset}; }
  static constexpr Transform2D scaling(Vec2 factor) { return {{factor.x, 0}, {0, factor.y}, {0, 0}}; }
  // Clockwise on screen (y down) for a positive angle.
  static Transform2D rotation(double radians) {
    const double c = std::cos(radians);
    const double s = std::sin(radians);
    return {{c, s}, {-s, c}, {0, 0}};
  }

  constexpr bool operator==(const Transform2D&) const = default;

  constexpr Vec2 xform(Vec2 p) const { return x * p.x + y * p.y + origin; }
  // Without the translation: for directions and sizes.
  constexpr Vec2 basis_xform(Vec2 v) const { return x * v.x + y * v.y; }
  constexpr Transform2D operator*(const Transform2D& o) const {
    return {basis_xform(o.x), basis_xform(o.y), xform(o.origin)};
  }
  constexpr double determinant() const { return x.x * y.y - x.y * y.x; }
  // The inverse; the identity for a degenerate transform (zero scale).
  constexpr Transform2D inverse() const {
    const double det = determinant();
    if (det == 0.0) return {};
    const Vec2 ix{y.y / det, -x.y / det};
    const Vec2 iy{-y.x / det, x.x / det};
    const Vec2 io = -(ix * origin.x + iy * origin.y);
    return {ix, iy, io};
  }
  // The bounding box of the transformed rectangle.
  constexpr Rect2 xform(const Rect2& r) const {
    const Vec2 p0 = xform(r.position);
    Rect2 box(p0, Vec2{});
    box = box.expand_to(xform(r.position + Vec2(r.size.x, 0)));
    box = box.expand_to(xform(r.position + Vec2(0, r.size.y)));
    return box.expand_to(xform(r.end()));
  }
  double rotation_angle() const { return std::atan2(x.y, x.x); }
  Vec2 scale_factors() const {
    const double sign = determinant() < 0.0 ? -1.0 : 1.0;
    return {x.length(), y.length() * sign};
  }
  constexpr Transform2D translated(Vec2 offset) const { return translation(offset) * *this; }
};

}  // namespace velkor::engine
