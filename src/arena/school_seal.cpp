/*
 * Draws a magic circle as flat design shapes laid on the floor in perspective. `draw` turns
 * progress into size, turn and opacity, packs them into one `Inscription` and passes it to
 * `_frame`, then to `_figure`, which picks the drawing for the school. The figures work in design
 * units, with the rim at radius 1, and reach the canvas through the `Inscription` helpers, which
 * project their points. Later strokes cover earlier ones, so the order of the calls matters.
 */
#include "arena/school_seal.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "arena/velkor_hud_ink.h"
#include "kit/ui_kit.h"

namespace velkor {

namespace {

using engine::Color;
using engine::Vec2;
using Ink = VelkorHudInk;
constexpr double PI = std::numbers::pi;
constexpr double TAU = 2.0 * PI;

Vec2 unit(double angle) { return Vec2::from_angle(angle); }
// A quarter turn that keeps the length: (1, 0) gives (0, -1). The figures use it as the sideways
// axis of a spoke.
Vec2 perp(Vec2 d) { return Vec2(d.y, -d.x); }

Vec2 cubic(Vec2 a, Vec2 b, Vec2 c, Vec2 d, double u) {
  const double v = 1.0 - u;
  return a * (v * v * v) + b * (3.0 * v * v * u) + c * (3.0 * v * u * u) + d * (u * u * u);
}

}  // namespace

// Turns first and flattens second, so the design spins within the floor plane. The divisor shrinks
// as y grows: with size 100 and no turn, (0, 1) lands about 35.6 px from the centre, but (0, -1)
// about 30 px on the other side.
Vec2 SchoolSeal::Inscription::project(Vec2 q) const {
  const Vec2 r = q.rotated(phase);
  return center + Vec2(r.x, SQUASH * r.y) * (size / (1.0 - PERSPECTIVE * r.y));
}

void SchoolSeal::Inscription::line(std::span<const Vec2> points, double width, double strength,
                                   bool closed) const {
  // Scratch on the stack: a seal allocates nothing per frame.
  std::array<Vec2, MAX_POINTS> floor;
  const std::size_t count = std::min(points.size(), floor.size());
  for (std::size_t i = 0; i < count; ++i) floor[i] = project(points[i]);
  const std::span<const Vec2> drawn(floor.data(), count);
  const double opacity = alpha * strength;
  // The wider dark and tinted strokes go down first, so the light core stays on top. Widths are
  // not scaled by `size`.
  if (!low) {
    view.draw_polyline(drawn, Ink::at_alpha(Ink::darkened(tint, 0.78), 0.53 * opacity), width + 3.1, true, closed);
    view.draw_polyline(drawn, Ink::at_alpha(tint, 0.67 * opacity), width + 1.9, true, closed);
  }
  view.draw_polyline(drawn, Ink::at_alpha(Ink::lightened(tint, 0.62), opacity), width, true, closed);
}

void SchoolSeal::Inscription::arc(Vec2 centre, double r, double start, double sweep, double width,
                                  double strength) const {
  const int per_unit = low ? 7 : 12;
  // The count follows the length in design units, not pixels: a full unit ring takes ceil(6.283 *
  // 12) = 76 segments, or 44 when `low`. The cap of MAX_POINTS - 1 leaves room for the end point,
  // as n segments need n + 1 points.
  const int segments = std::clamp(static_cast<int>(std::ceil(std::abs(sweep) * r * per_unit)), 8, MAX_POINTS - 1);
  std::array<Vec2, MAX_POINTS> points;
  for (int i = 0; i <= segments; ++i) points[i] = centre + unit(start + sweep * i / segments) * r;
  line(std::span<const Vec2>(points.data(), segments + 1), width, strength);
}

void SchoolSeal::Inscription::ring(double r, double width, double strength) const {
  // A full turn brings the last point back onto the first, so the ring needs no `closed` flag.
  arc(Vec2(), r, 0.0, TAU, width, strength);
}

void SchoolSeal::Inscription::glow(Vec2 at, Vec2 half, double glow_alpha) const {
  if (const auto sprite = UiKit::glow_texture()) {
    view.draw_texture_rect(sprite, engine::Rect2(at - half, half * 2.0), Ink::at_alpha(tint, glow_alpha));
  }
}

// Just the centre is projected; `r` is in pixels, so a jewel stays a round dot at any seal size.
void SchoolSeal::Inscription::jewel(Vec2 q, double r) const {
  const Vec2 p = project(q);
  if (!low) glow(p, Vec2(6.0 * r, 4.0 * r), 0.8 * alpha);
  view.draw_circle(p, r, Ink::at_alpha(Ink::lightened(tint, 0.86), alpha));
}

void SchoolSeal::draw(engine::Canvas& canvas, Vec2 at, std::string_view school, Color hue, double progress,
                      double radius, bool reduced) {
  if (progress <= 0.0 || progress >= 1.0 || radius <= 0.0 || hue.a <= 0.0f) return;
  // Drives size and turn together: at 0.5 the seal has 0.83 of its radius and is still turned back
  // by 0.08 rad. Reduced mode holds it at 1.
  const double opening = reduced ? 1.0 : Ink::smoothstep(0.0, 0.26, progress);
  // Grows from 66 % to full size and unwinds over the first quarter of its
  // life; fades in over the first eighth and out from 68 %.
  const Inscription seal{.view = canvas,
                         .center = at,
                         .size = radius * (0.66 + 0.34 * opening),
                         .tint = hue,
                         .alpha = hue.a * Ink::smoothstep(0.0, 0.12, progress) *
                                  (1.0 - Ink::smoothstep(0.68, 1.0, progress)),
                         .opening = opening,
                         .phase = reduced ? 0.0 : 0.16 * (opening - 1.0),
                         .low = reduced};
  if (seal.alpha <= 0.0) return;
  _frame(seal);
  _figure(seal, school);
}

void SchoolSeal::_frame(const Inscription& seal) {
  if (seal.low) {
    seal.ring(1.0, 1.55, 0.88);
    return;
  }
  // The glow takes floor pixels, so the centre goes in unprojected, while the disc's rim points
  // are design points and need `project`.
  seal.glow(seal.center, Vec2(1.48, 0.57) * seal.size, 0.86 * seal.alpha);
  std::array<Vec2, 64> disc;
  for (std::size_t i = 0; i < disc.size(); ++i) disc[i] = seal.project(unit(TAU * i / disc.size()) * 0.986);
  seal.view.draw_polygon(disc, Ink::at_alpha(Ink::darkened(seal.tint, 0.83), 0.45 * seal.alpha));
  // Half the angle of one arc. Fully open, an arc covers 1.48 of its 1.571 rad quarter, leaving a
  // gap of about 0.09. The early return also holds back the diamonds, jewels and inner ring.
  const double span = 0.74 * seal.opening;
  if (span <= 0.002) return;
  // Four arcs grow out of the diagonals until narrow gaps remain at the cardinal points.
  for (int i = 0; i < 4; ++i) seal.arc(Vec2(), 1.0, PI / 4.0 + i * PI / 2.0 - span, 2.0 * span, 1.65);
  for (int i = 0; i < 4; ++i) {
    const Vec2 e = unit(i * PI / 2.0);
    const Vec2 n = perp(e);
    seal.line({e * 0.915, e * 0.995 + n * 0.052, e * 1.065, e * 0.995 - n * 0.052}, 1.2, 1.0, true);
    seal.jewel(e, 2.25);
  }
  seal.ring(0.9, 0.95, 0.7);
}

void SchoolSeal::_figure(const Inscription& seal, std::string_view school) {
  if (school == "fire") return _fire(seal);
  if (school == "ice") return _ice(seal);
  if (school == "poison") return _poison(seal);
  if (school == "shadow") return _shadow(seal);
  if (school == "light") return _light(seal);
  if (school == "lightning") return _lightning(seal);
  if (school == "necro") return _necro(seal);
  if (school == "blood") return _blood(seal);
  if (school == "tactics") return _tactics(seal);
  _star(seal);
}

void SchoolSeal::_fire(const Inscription& seal) {
  // Eleven curve points, then two that lead back towards the tip. The 0.89 scales just the curve;
  // the stroke stays open and ends near the tip.
  std::array<Vec2, 13> flame;
  for (int i = 0; i < 5; ++i) {
    const Vec2 d = unit(-PI / 2.0 + TAU * i / 5.0);
    const Vec2 n = perp(d);
    for (int k = 0; k <= 10; ++k) {
      flame[k] = cubic(d, d * 0.5 - n * 0.47, d * 0.65 + n * 0.22, d * 0.23 - n * 0.16, k / 10.0) * 0.89;
    }
    flame[11] = d * 0.46 + n * 0.23;
    flame[12] = d * 0.76 + n * 0.025;
    seal.line(flame, 1.85);
    if (!seal.low) seal.jewel(d * 0.63 - n * 0.058, 1.8);
  }
}

void SchoolSeal::_ice(const Inscription& seal) {
  std::array<Vec2, 6> hexagon;
  for (int i = 0; i < 6; ++i) {
    const Vec2 d = unit(TAU * i / 6.0);
    const Vec2 n = perp(d);
    hexagon[i] = d * 0.3;
    seal.line({d * 0.2, d * 0.87}, 1.7);
    seal.line({d * 0.75 - n * 0.17, d * 0.55, d * 0.75 + n * 0.17}, 1.3);
    if (seal.low) continue;
    seal.jewel(d * 0.85, 2.05);
    seal.line({d * 0.5 - n * 0.15, d * 0.36, d * 0.5 + n * 0.15}, 1.15, 0.8);
  }
  if (!seal.low) seal.line(hexagon, 1.45, 1.0, true);
}

void SchoolSeal::_poison(const Inscription& seal) {
  for (int i = 0; i < 3; ++i) {
    const double a = -PI / 2.0 + TAU * i / 3.0;
    const Vec2 d = unit(a);
    // Starting 0.32 rad past the outward direction and stopping 0.32 short of it leaves a 0.64 rad
    // mouth facing out. The inner arc's mouth is 1.82.
    seal.arc(d * 0.49, 0.365, a + 0.32, TAU - 0.64, 1.85);
    if (seal.low) continue;
    seal.arc(d * 0.42, 0.215, a + 0.91, TAU - 1.82, 1.15);
    seal.jewel(d * 0.61, 2.25);
  }
  seal.jewel(Vec2(), 3.3);
}

void SchoolSeal::_shadow(const Inscription& seal) {
  std::array<Vec2, 13> moon;
  for (const double sigma : {1.0, -1.0}) {
    const double a = sigma > 0.0 ? 0.0 : PI;
    seal.arc(Vec2(), 0.82, a - 1.15, 2.3, 1.85);
    const Vec2 from = unit(a - 1.15) * 0.82;
    const Vec2 to = unit(a + 1.15) * 0.82;
    // Used for both middle control points, it bends the inner edge out to about 0.55 against the
    // arc's 0.82, while both edges share the same two tips.
    const Vec2 control(0.62 * sigma, 0.0);
    for (std::size_t k = 0; k < moon.size(); ++k) moon[k] = cubic(from, control, control, to, k / 12.0);
    seal.line(moon, 1.6);
  }
  seal.line({{-0.49, 0.0}, {0.0, -0.43}, {0.49, 0.0}, {0.0, 0.43}}, 1.3, 1.0, true);
  if (!seal.low) seal.line({{0.0, -0.28}, {0.0, 0.28}}, 2.3);
}

void SchoolSeal::_light(const Inscription& seal) {
  std::array<Vec2, 16> star;
  for (int i = 0; i < 16; ++i) {
    // Odd points are valleys at 0.3; points 0, 4, 8 and 12 are long rays, the other even ones
    // short.
    const double r = i % 4 == 0 ? 0.86 : (i % 2 == 0 ? 0.68 : 0.3);
    star[i] = unit(TAU * i / 16.0) * r;
  }
  seal.line(star, 1.8, 1.0, true);
  if (seal.low) return;
  seal.ring(0.23, 1.55);
  for (int i = 0; i < 8; ++i) seal.jewel(unit((i + 0.5) * TAU / 8.0) * 0.65, 1.8);
}

void SchoolSeal::_lightning(const Inscription& seal) {
  for (int i = 0; i < 4; ++i) {
    const Vec2 d = unit(i * PI / 2.0 + 0.33);
    const Vec2 n = perp(d);
    seal.line({d * 0.88 - n * 0.12, d * 0.43 + n * 0.24, d * 0.49 - n * 0.08, d * 0.1 + n * 0.19}, 2.65);
    if (seal.low) continue;
    seal.line({d * 0.83 + n * 0.04, d * 0.59 + n * 0.28}, 1.2);
    seal.jewel(d * 0.88 - n * 0.12, 2.15);
  }
}

void SchoolSeal::_necro(const Inscription& seal) {
  // Runs from (-0.5, -0.16) over (0, -0.66) to (0.5, -0.16). The mirrored side strokes start 0.01
  // from its ends and meet at (0, 0.66).
  seal.arc(Vec2(0.0, -0.16), 0.5, PI, PI, 1.7);
  for (const double s : {-1.0, 1.0}) {
    seal.line({{0.5 * s, -0.17}, {0.55 * s, 0.13}, {0.31 * s, 0.32}, {0.24 * s, 0.66}, {0.0, 0.66}}, 1.65);
    seal.line({{0.5 * s, 0.05}, {0.77 * s, -0.13}, {0.76 * s, -0.51}}, 1.8);
    seal.line({{0.31 * s, -0.14}, {0.11 * s, 0.09}}, 3.3);
    if (seal.low) continue;
    seal.line({{0.1 * s, 0.31}, {0.1 * s, 0.65}}, 1.3);
    seal.line({{0.64 * s, 0.19}, {0.72 * s, 0.4}}, 2.0);
  }
}

void SchoolSeal::_blood(const Inscription& seal) {
  std::array<Vec2, 16> drop;
  for (int i = 0; i < 5; ++i) {
    const Vec2 d = unit(PI / 2.0 + TAU * i / 5.0);
    const Vec2 n = perp(d);
    drop[0] = d * 0.17;
    for (int k = 0; k < 15; ++k) {
      // Sweeps from -2.2 to 2.2 rad; k = 7 is the outermost point, at 0.84. Closing the line joins
      // both ends to the inner point at 0.17.
      const double a = -2.2 + 4.4 * k / 14.0;
      drop[k + 1] = d * 0.62 + (d * std::cos(a) + n * std::sin(a)) * 0.22;
    }
    seal.line(drop, 1.75, 1.0, true);
    if (!seal.low) seal.jewel(d * 0.67, 2.4);
  }
}

void SchoolSeal::_tactics(const Inscription& seal) {
  seal.line({{-0.44, -0.57}, {0.0, -0.77}, {0.44, -0.57}, {0.39, 0.31}, {0.0, 0.81}, {-0.39, 0.31}}, 1.85, 1.0,
            true);
  for (const double s : {-1.0, 1.0}) {
    seal.line({{0.55 * s, -0.45}, {0.82 * s, 0.0}, {0.55 * s, 0.45}}, 1.75);
    if (!seal.low) seal.line({{0.0, -0.33}, {0.33 * s, 0.04}}, 1.7);
  }
  if (!seal.low) seal.line({{0.0, -0.74}, {0.0, 0.76}}, 1.7);
}

void SchoolSeal::_star(const Inscription& seal) {
  for (const double tip : {0.85, -0.85}) {
    const Vec2 v(0.0, tip);
    const std::array<Vec2, 3> triangle = {v, v.rotated(TAU / 3.0), v.rotated(-TAU / 3.0)};
    seal.line(triangle, 1.55, 1.0, true);
    if (seal.low) continue;
    for (Vec2 corner : triangle) seal.jewel(corner, 2.65);
  }
  if (!seal.low) seal.ring(0.36, 1.15);
}

}  // namespace velkor
