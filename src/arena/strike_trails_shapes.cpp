// The strike shape kit: the primitives every strike head is built of.
#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>

#include "arena/strike_trails.h"
#include "arena/velkor_hud_ink.h"
#include "kit/ui_kit.h"

namespace velkor {

namespace {

using engine::Color;
using engine::Vec2;
using Ink = VelkorHudInk;

// Draws the primitives that strike heads and trails are put together from: diamonds, stars, shaded
// kites, crescents, glows and drifting motes. The functions keep no state; place, time, scale and
// colour arrive as arguments. This helper turns a direction a quarter turn, (1, 0) into (0, -1),
// without changing its length, and gives the shapes their width. _star is two _spark diamonds,
// _motes scatters sparks and _accent places a star, so a change to _spark shows in all of them.
// Directions should be unit vectors, since sizes are multiplied onto them.
Vec2 across(Vec2 d) { return Vec2(d.y, -d.x); }

}  // namespace

Color StrikeTrails::_fade(Color col, double k) {
  // Scales the alpha the colour already has: 0.5 faded by 0.4 gives 0.2. The clamp keeps factors
  // above 1 within range.
  return col.with_alpha(static_cast<float>(std::clamp(col.a * k, 0.0, 1.0)));
}

void StrikeTrails::_halo(engine::Canvas& canvas, Vec2 p, double r, Color hue) {
  if (r <= 0.0 || hue.a <= 0.0f) return;
  if (const auto sprite = UiKit::glow_texture()) {
    canvas.draw_texture_rect(sprite, engine::Rect2(p - Vec2(r, r), Vec2(2.0 * r, 2.0 * r)), hue);
  }
}

void StrikeTrails::_spark(engine::Canvas& canvas, Vec2 p, Vec2 d, double r, Color col) {
  // A radius of 10 gives a diamond 20 long and 7.4 wide.
  const Vec2 side = across(d) * (0.37 * r);
  const std::array<Vec2, 4> diamond = {p + d * r, p + side, p - d * r, p - side};
  canvas.draw_polygon(diamond, col);
}

void StrikeTrails::_star(engine::Canvas& canvas, Vec2 p, Vec2 d, double r, Color col) {
  _spark(canvas, p, d, r, col);
  _spark(canvas, p, across(d), 0.7 * r, col);
}

void StrikeTrails::_facet(engine::Canvas& canvas, Vec2 tip, Vec2 root, double width, Color col) {
  const Vec2 a = tip - root;
  // The widest point lies 36 percent of the way from root to tip.
  const Vec2 m = root + a * 0.36;
  const Vec2 w = across(a.normalized()) * width;
  const Color rim = Ink::lightened(col, 0.83);
  const std::array<Vec2, 4> kite = {tip, m + w, root, m - w};
  // One shade per corner, in the order of kite; reordering one array means reordering the other.
  const std::array<Color, 4> shades = {rim, Ink::lightened(col, 0.32), _fade(col, 0.44), Ink::darkened(col, 0.28)};
  canvas.draw_polygon(kite, shades);
  canvas.draw_line(root, tip, rim, std::max(1.0, 0.18 * width));
}

void StrikeTrails::_crescent(engine::Canvas& canvas, Vec2 tip, Vec2 axis, double r, double span, double thick,
                             Color col, bool simple) {
  // Scratch sized for the full form: no allocation per call.
  constexpr std::size_t MOST = CRESCENT_SEGMENTS + 1;
  std::array<Vec2, 2 * MOST> band;
  std::array<Color, 2 * MOST> band_colours;
  std::array<Color, MOST> aura;
  std::array<Color, MOST> rim;
  const int n = simple ? CRESCENT_SIMPLE_SEGMENTS : CRESCENT_SEGMENTS;
  const std::size_t points = static_cast<std::size_t>(n) + 1;
  for (std::size_t i = 0; i < points; ++i) {
    const double u = 2.0 * static_cast<double>(i) / n - 1.0;
    // 0 at both ends and 1 in the middle; it drives thickness, brightness and alpha together.
    const double w = 1.0 - u * u;
    // At u = 0 the bracket is zero, so the arc's middle lies exactly on tip.
    const Vec2 outer = tip + (axis.rotated(span * u) - axis) * r;
    band[i] = outer;
    // The inner edge is stored backwards to close the outline; 0.28 keeps the ends from
    // collapsing.
    band[2 * points - 1 - i] = outer - axis * std::max(0.28, thick * w);
    band_colours[i] = _fade(Ink::lightened(col, 0.15 + 0.3 * w), 0.1 + 0.88 * w);
    band_colours[2 * points - 1 - i] = _fade(Ink::darkened(col, 0.22), 0.43 * w);
    rim[i] = _fade(Ink::lightened(col, 0.87), 0.1 + 0.9 * w);
    aura[i] = _fade(col, 0.26 * w);
  }
  canvas.draw_polygon(std::span<const Vec2>(band.data(), 2 * points),
                      std::span<const Color>(band_colours.data(), 2 * points));
  const std::span<const Vec2> edge(band.data(), points);
  if (!simple) canvas.draw_polyline(edge, std::span<const Color>(aura.data(), points), {}, 0.63 * thick);
  canvas.draw_polyline(edge, std::span<const Color>(rim.data(), points), {}, std::max(1.45, 0.16 * thick));
}

void StrikeTrails::_motes(engine::Canvas& canvas, Vec2 p, Vec2 d, double t, double s, Color col, int count,
                          double spread) {
  const Vec2 side = across(d);
  const Color bright = Ink::lightened(col, 0.59);
  for (int i = 0; i < count; ++i) {
    double a = 1.35 * t + 0.41 * i + 0.34 * col.r;
    // Keeps the fraction, so a mote starts again at 0 after reaching 1.
    a -= std::floor(a);
    // The sine is zero at both ends of a mote's run, which hides the jump back; the smoothstep
    // brings the motes in at the start.
    const double g = std::sin(std::numbers::pi * a) * Ink::smoothstep(0.0, 0.18, t);
    const Vec2 at = p + (side * (std::sin(3.82 * i + 4.3 * col.b) * (spread + 18.0 * a)) - d * (26.0 + 79.0 * a)) * s;
    _spark(canvas, at, d, (3.0 + 4.0 * g) * s, _fade(bright, 0.82 * g));
  }
}

void StrikeTrails::_accent(engine::Canvas& canvas, Vec2 p, Vec2 d, double t, double s, Color col, bool low,
                           bool miss) {
  if (low || miss || t <= GLINT_FROM) return;
  const double u = Ink::smoothstep(GLINT_FROM, 1.0, t);
  _star(canvas, p, across(d), (11.0 + 11.0 * u) * s, _fade(Ink::lightened(col, 0.87), u));
}

}  // namespace velkor
