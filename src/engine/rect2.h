/*
 * Value types for rectangles in doubles and in whole pixels, stored as corner and size with the
 * far edges computed from them. The methods return new values and leave the rectangle as it was.
 * Nothing forces a size to be non-negative, and the tests expect left <= right and top <= bottom,
 * so a mirrored rectangle should go through abs() first.
 */
#pragma once

#include <algorithm>

#include "engine/vec2.h"

namespace velkor::engine {

// An axis-aligned rectangle: corner `position` and `size`. Points on the left
// and top edges are inside, points on the right and bottom edges are not.
struct Rect2 {
  Vec2 position;
  Vec2 size;

  constexpr Rect2() = default;
  constexpr Rect2(Vec2 position_, Vec2 size_) : position(position_), size(size_) {}
  constexpr Rect2(double x, double y, double w, double h) : position(x, y), size(w, h) {}

  constexpr double left() const { return position.x; }
  constexpr double top() const { return position.y; }
  constexpr double right() const { return position.x + size.x; }
  constexpr double bottom() const { return position.y + size.y; }
  constexpr Vec2 end() const { return position + size; }
  constexpr Vec2 center() const { return position + size * 0.5; }
  constexpr double area() const { return size.x * size.y; }
  constexpr bool has_area() const { return size.x > 0.0 && size.y > 0.0; }
  constexpr bool operator==(const Rect2&) const = default;

  constexpr bool has_point(Vec2 p) const {
    return p.x >= left() && p.x < right() && p.y >= top() && p.y < bottom();
  }
  // Strict comparisons, so rectangles that only touch do not intersect: (0,0,10,10) and (10,0,5,5)
  // fail at 10 < 10.
  constexpr bool intersects(const Rect2& o) const {
    return left() < o.right() && o.left() < right() && top() < o.bottom() && o.top() < bottom();
  }
  // Shared edges count as enclosed, so a rectangle encloses itself.
  constexpr bool encloses(const Rect2& o) const {
    return o.left() >= left() && o.top() >= top() && o.right() <= right() && o.bottom() <= bottom();
  }
  // The overlap; an empty rectangle (size 0) when there is none.
  constexpr Rect2 intersection(const Rect2& o) const {
    const double l = std::max(left(), o.left());
    const double t = std::max(top(), o.top());
    const double r = std::min(right(), o.right());
    const double b = std::min(bottom(), o.bottom());
    // Touching edges (r == l) land here too. Otherwise (0,0,10,10) with (6,4,10,10) gives
    // (6,4,4,6).
    if (r <= l || b <= t) return Rect2(l, t, 0.0, 0.0);
    return Rect2(l, t, r - l, b - t);
  }
  // The smallest rectangle holding both.
  constexpr Rect2 merge(const Rect2& o) const {
    // An empty rectangle still counts by its corner: (0,0,0,0) merged with (5,5,2,2) gives
    // (0,0,7,7).
    const double l = std::min(left(), o.left());
    const double t = std::min(top(), o.top());
    return Rect2(l, t, std::max(right(), o.right()) - l, std::max(bottom(), o.bottom()) - t);
  }
  // A point past the right or bottom ends up exactly on that edge, where has_point() still answers
  // false.
  constexpr Rect2 expand_to(Vec2 p) const {
    const double l = std::min(left(), p.x);
    const double t = std::min(top(), p.y);
    return Rect2(l, t, std::max(right(), p.x) - l, std::max(bottom(), p.y) - t);
  }
  // A negative amount shrinks and is not clamped: a width of 10 grown by -6 becomes -2.
  constexpr Rect2 grow(double by) const { return Rect2(position - Vec2(by, by), size + Vec2(by, by) * 2.0); }
  constexpr Rect2 grow_sides(double l, double t, double r, double b) const {
    return Rect2(left() - l, top() - t, size.x + l + r, size.y + t + b);
  }
  // The same rectangle with a non-negative size (a negative size mirrors).
  constexpr Rect2 abs() const {
    // A width of -4 at x 10 has right() 6, so the result starts at 6 with width 4.
    return Rect2(std::min(left(), right()), std::min(top(), bottom()), size.x < 0 ? -size.x : size.x,
                 size.y < 0 ? -size.y : size.y);
  }
};

// Whole-pixel rectangle: windows, screens, usable and safe areas.
struct Rect2i {
  Vec2i position;
  Vec2i size;

  constexpr Rect2i() = default;
  constexpr Rect2i(Vec2i position_, Vec2i size_) : position(position_), size(size_) {}
  constexpr Rect2i(int x, int y, int w, int h) : position(x, y), size(w, h) {}
  constexpr bool operator==(const Rect2i&) const = default;
  constexpr bool has_area() const { return size.x > 0 && size.y > 0; }
  constexpr Rect2 to_rect2() const { return Rect2(position.to_vec2(), size.to_vec2()); }
};

}  // namespace velkor::engine
