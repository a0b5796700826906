/*
 * Plain value arithmetic for 2D geometry: a vector of doubles, and an integer pair that becomes
 * one only through an explicit to_vec2(). Operators return new values, and the compound
 * assignments are built on the plain operators, so a change to + or - or * by a number reaches
 * them too. Angles are in radians and share one direction across angle(), rotated() and
 * from_angle().
 */
#pragma once

#include <cmath>

namespace velkor::engine {

// A point or a displacement in canvas pixels (y points down).
struct Vec2 {
  double x = 0.0;
  double y = 0.0;

  constexpr Vec2() = default;
  constexpr Vec2(double x_, double y_) : x(x_), y(y_) {}

  constexpr Vec2 operator+(Vec2 o) const { return {x + o.x, y + o.y}; }
  constexpr Vec2 operator-(Vec2 o) const { return {x - o.x, y - o.y}; }
  constexpr Vec2 operator-() const { return {-x, -y}; }
  constexpr Vec2 operator*(double k) const { return {x * k, y * k}; }
  constexpr Vec2 operator/(double k) const { return {x / k, y / k}; }
  // Component-wise, as a scale applies to a point.
  constexpr Vec2 operator*(Vec2 o) const { return {x * o.x, y * o.y}; }
  constexpr Vec2 operator/(Vec2 o) const { return {x / o.x, y / o.y}; }
  constexpr Vec2& operator+=(Vec2 o) { return *this = *this + o; }
  constexpr Vec2& operator-=(Vec2 o) { return *this = *this - o; }
  constexpr Vec2& operator*=(double k) { return *this = *this * k; }
  constexpr bool operator==(const Vec2&) const = default;

  constexpr double dot(Vec2 o) const { return x * o.x + y * o.y; }
  // Positive when `o` lies clockwise from this vector on screen: (1, 0) with (0, 1) gives 1.
  // Parallel vectors give 0.
  constexpr double cross(Vec2 o) const { return x * o.y - y * o.x; }
  constexpr double length_squared() const { return x * x + y * y; }
  double length() const { return std::sqrt(length_squared()); }
  double distance_to(Vec2 o) const { return (o - *this).length(); }
  // Angle from the x axis, clockwise on screen.
  double angle() const { return std::atan2(y, x); }
  // A zero vector has no direction and stays zero; dividing without the test would give NaN in
  // both parts.
  Vec2 normalized() const {
    const double len = length();
    return len > 0.0 ? *this / len : Vec2{};
  }
  // With y pointing down a positive angle turns clockwise: (1, 0) turned by pi/2 lands at about
  // (0, 1), straight down.
  Vec2 rotated(double radians) const {
    const double c = std::cos(radians);
    const double s = std::sin(radians);
    return {x * c - y * s, x * s + y * c};
  }
  // `t` is not clamped, so values outside 0..1 run past the ends: from x = 10 to x = 20, t = 1.5
  // gives 25.
  constexpr Vec2 lerp(Vec2 to, double t) const { return *this + (to - *this) * t; }
  Vec2 floor() const { return {std::floor(x), std::floor(y)}; }
  Vec2 round() const { return {std::round(x), std::round(y)}; }
  Vec2 abs() const { return {std::abs(x), std::abs(y)}; }
  static Vec2 from_angle(double radians) { return {std::cos(radians), std::sin(radians)}; }
};

constexpr Vec2 operator*(double k, Vec2 v) {
  return v * k;
}

// Whole pixels: window and screen sizes and positions.
struct Vec2i {
  int x = 0;
  int y = 0;

  constexpr Vec2i() = default;
  constexpr Vec2i(int x_, int y_) : x(x_), y(y_) {}

  constexpr Vec2i operator+(Vec2i o) const { return {x + o.x, y + o.y}; }
  constexpr Vec2i operator-(Vec2i o) const { return {x - o.x, y - o.y}; }
  constexpr bool operator==(const Vec2i&) const = default;
  constexpr Vec2 to_vec2() const { return {static_cast<double>(x), static_cast<double>(y)}; }
};

}  // namespace velkor::engine
