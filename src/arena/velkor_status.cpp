/*
 * Paints a fighter's status effects straight onto the canvas, working out each shape afresh from
 * the height, the time and a few fixed offsets, so nothing carries over between frames. The entry
 * point picks the layers from the held state and hands them one shared time value; a later layer
 * covers an earlier one, so venom and flames lie over the ice and the shield. The plates for
 * floating numbers are a separate path, placed by the text's position rather than the fighter's
 * feet.
 */
#include "arena/velkor_status.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>

#include "arena/velkor_hud_ink.h"
#include "engine/rect2.h"
#include "kit/ui_kit.h"

namespace velkor {

using engine::Canvas;
using engine::Color;
using engine::Vec2;
using Ink = VelkorHudInk;

namespace {

constexpr double PI = std::numbers::pi;
constexpr Color GROUND_SHARD = Color::hex(0x2a84cea1);
constexpr Color FLAKE_DISC = Color::hex(0x0c345bc9);
constexpr Color STAR_EDGE = Color::hex(0xfff6c1ff);
constexpr Color CELL = Color::hex(0x083654dbu);
constexpr Color EMBER = Color::hex(0xff6922ff);
constexpr Color BUBBLE = Color::hex(0x3a8b19ff);
constexpr Color SKULL_DISC = Color::hex(0x263313ff);
constexpr Color CRIT_PLATE = Color::hex(0x541614ff);
constexpr Color BOX = Color::hex(0x0a0a18ff);

// Since y points down, angle 0 is the facing side, a positive angle turns clockwise on screen and
// -PI / 2 points up.
Vec2 polar(double angle, double radius) { return Vec2(std::cos(angle) * radius, std::sin(angle) * radius); }

// An entry whose time has run out but which is still in the list does not count.
bool has_dot(const VelkorStatus::Held& unit, std::string_view type) {
  return std::any_of(unit.dots.begin(), unit.dots.end(),
                     [type](const VelkorStatus::Dot& dot) { return dot.type == type && dot.remaining > 0; });
}

// A polyline back to its first point, on the stack: the frozen fighter's ice
// is drawn every frame.
template <std::size_t N>
void closed_line(Canvas& canvas, const std::array<Vec2, N>& points, Color color, double width) {
  std::array<Vec2, N + 1> loop{};
  std::copy(points.begin(), points.end(), loop.begin());
  loop.back() = points.front();
  canvas.draw_polyline(loop, color, width);
}

}  // namespace

// The ratio is clamped to 0..0.3, so the result stays within 0.82..1.12: a ratio of 0.1 gives
// 0.92, while 0.5 and 2.0 both give 1.12.
double VelkorStatus::shield_half_angle(double ratio) { return 0.82 + std::min(0.3, std::max(0.0, ratio)); }

void VelkorStatus::draw(Canvas& canvas, const Held& unit, double h, double ward, double clock, bool small,
                        bool reduced) {
  // Every painter takes its motion from t alone, so a fixed 0 gives the same picture each frame.
  const double t = reduced ? 0.0 : clock;
  if (unit.control_remaining > 0) {
    if (unit.control_type == "freeze") {
      ice(canvas, h, t, small);
    } else {
      stars(canvas, h, t);
    }
  }
  // The floor of 1 keeps a zero or negative max_hp from dividing by zero or turning the ratio
  // negative.
  if (ward > 0) shield_arc(canvas, h, ward / std::max(1.0, unit.max_hp), t, small);
  if (has_dot(unit, "poison")) venom(canvas, h, t, small);
  if (!reduced && has_dot(unit, "burn")) flames(canvas, h, t, small);
}

void VelkorStatus::flames(Canvas& canvas, double h, double t, bool small) {
  const int embers = small ? 4 : 9;
  for (int i = 0; i < embers; ++i) {
    const double raw = 1.35 * t + 0.157 * i;
    // The fractional part restarts each ember's climb, and 0.157 * i staggers them. With t = 1 and
    // i = 2, raw is 1.664 and phase 0.664.
    const double phase = raw - std::floor(raw);
    const Vec2 p(68 * std::sin(2.7 * i + 0.7 * t), -11 - 0.52 * h * phase);
    // r falls from 1 to 0 during the climb and scales both size and alpha, so an ember has faded
    // out before its phase wraps and it jumps back down.
    const double r = 1.0 - phase;
    canvas.draw_line(p, p + Vec2(3, 10 * r), Ink::at_alpha(EMBER, r), 4);
    canvas.draw_circle(p, 3 * r, Ink::at_alpha(UiKit::STATUS_AMBER, r));
  }
}

void VelkorStatus::ice(Canvas& canvas, double h, double t, bool small) {
  // s mirrors the side crystals about the fighter's vertical axis; their heights follow h, their
  // widths do not.
  for (const double s : {-1.0, 1.0}) {
    const Vec2 root(40 * s, -5), spike(87 * s, -0.67 * h), mid(80 * s, -0.34 * h), tip(47 * s, -0.53 * h),
        ridge(107 * s, -0.41 * h);
    canvas.draw_polygon(std::array<Vec2, 3>{root, ridge, spike}, Ink::at_alpha(ICE, 0.5));
    canvas.draw_polygon(std::array<Vec2, 4>{root, mid, spike, tip}, Ink::at_alpha(LIGHT, 0.26));
    closed_line(canvas, std::array<Vec2, 4>{root, ridge, spike, tip}, Ink::at_alpha(LIGHT, 0.94), 2.7);
    canvas.draw_line(spike, mid, LIGHT, 2);
    canvas.draw_polyline(std::array<Vec2, 3>{tip, mid, ridge}, Ink::at_alpha(LIGHT, 0.74), 1.6);
    if (!small) {
      // The factor swings between 0.04 and 0.48, which keeps the glint on the spike-to-mid edge,
      // in the half nearer the spike.
      const Vec2 glint = spike.lerp(mid, 0.26 + 0.22 * std::sin(4.6 * t));
      canvas.draw_line(glint - Vec2(10, 0), glint + Vec2(10, 0), LIGHT, 2.4);
      canvas.draw_line(glint - Vec2(0, 14), glint + Vec2(0, 14), LIGHT, 2.4);
    }
  }
  // One height per shard, indexed by i + 2, so the count must match the loop's range of -2..2.
  constexpr std::array<double, 5> HEIGHTS = {68, 43, 44, 69, 68};
  for (int i = -2; i <= 2; ++i) {
    // Bases stand 29 apart but each shard is 44 wide, so neighbours overlap by 15 and the one
    // further right is painted on top. Tips are spaced 40 apart, so outer shards lean outward: i =
    // 2 runs from x = 58 to x = 80.
    const Vec2 base(29 * i, 1);
    const Vec2 left = base - Vec2(22, 11);
    const Vec2 right = base + Vec2(22, -11);
    const Vec2 tip(40 * i, 1 - HEIGHTS[static_cast<size_t>(i + 2)]);
    canvas.draw_polygon(std::array<Vec2, 3>{left, base, tip}, Ink::at_alpha(ICE, 0.72));
    canvas.draw_polygon(std::array<Vec2, 3>{base, right, tip}, GROUND_SHARD);
    canvas.draw_polyline(std::array<Vec2, 3>{left, tip, right}, LIGHT, 2.1);
    canvas.draw_line(base, tip, Ink::at_alpha(ICE, 0.9), 2);
  }
  const Vec2 flake(-55, -0.83 * h);
  canvas.draw_circle(flake, 23, FLAKE_DISC);
  for (int k = 0; k < 6; ++k) {
    const double angle = k * PI / 3 + 0.4 * t;
    canvas.draw_line(flake, flake + polar(angle, 19), LIGHT, 2.8);
    for (const double side : {-1.0, 1.0}) {
      const Vec2 from = flake + polar(angle, 10);
      // The barb leaves the arm at radius 10 and ends level with radius 14, 6 to one side; adding
      // PI / 2 gives the direction across the arm.
      const Vec2 to = flake + polar(angle, 14) + polar(angle + PI / 2, 6 * side);
      canvas.draw_line(from, to, ICE, 2.1);
    }
  }
}

void VelkorStatus::stars(Canvas& canvas, double h, double t) {
  for (int k = 0; k < 3; ++k) {
    const double a = 3 * t + k * 2 * PI / 3;
    // The flat ellipse, 48 by 12, is centred 8 below the top of the figure, so the circle seems
    // seen from the side.
    const Vec2 centre = Vec2(48 * std::cos(a), 12 * std::sin(a)) - Vec2(0, h - 8);
    std::array<Vec2, 10> star;
    for (size_t i = 0; i < star.size(); ++i) {
      // Points step by 36 degrees, even ones at radius 10 and odd ones at 4.5, starting with a tip
      // straight up.
      star[i] = centre + polar(-PI / 2 + static_cast<double>(i) * PI / 5, i % 2 == 0 ? 10.0 : 4.5);
    }
    canvas.draw_polygon(star, UiKit::STATUS_AMBER);
    std::array<Vec2, 11> outline;  // the star and its first point again
    std::copy(star.begin(), star.end(), outline.begin());
    outline.back() = star.front();
    canvas.draw_polyline(outline, STAR_EDGE, 1.8);
  }
}

void VelkorStatus::shield_arc(Canvas& canvas, double h, double ratio, double t, bool small) {
  const Vec2 centre(3, -0.47 * h);
  const double arc = shield_half_angle(ratio);
  // The wide faint stroke goes first as a glow; the narrow bright one on the same radius must
  // follow to stay crisp.
  canvas.draw_arc(centre, 101, -arc, arc, 33, Ink::at_alpha(AQUA, 0.18), 13);
  canvas.draw_arc(centre, 101, -arc, arc, 33, Ink::at_alpha(AQUA, 0.92), 3.7);
  canvas.draw_arc(centre, 95, -arc, arc, 33, Ink::at_alpha(LIGHT, 0.5), 1.7);
  canvas.draw_circle(centre + polar(-arc, 99), 4.4, LIGHT);
  canvas.draw_circle(centre + polar(arc, 99), 4.4, LIGHT);
  const Vec2 cell = centre + polar(0, 99);
  std::array<Vec2, 6> hexagon;
  for (size_t k = 0; k < hexagon.size(); ++k) {
    const double angle = static_cast<double>(k) * PI / 3 + PI / 2;
    // Unequal radii stretch the hexagon upright: k = 0 gives the bottom corner (0, 21), k = 1
    // about (-13.9, 10.5).
    hexagon[k] = cell + Vec2(16 * std::cos(angle), 21 * std::sin(angle));
  }
  canvas.draw_polygon(hexagon, CELL);
  std::array<Vec2, 7> rim;  // the hexagon and its first point again
  std::copy(hexagon.begin(), hexagon.end(), rim.begin());
  rim.back() = hexagon.front();
  canvas.draw_polyline(rim, AQUA, 2.2);
  // The sixth point repeats the first, which closes the polyline.
  const std::array<Vec2, 6> emblem = {cell + Vec2(-8, -7), cell + Vec2(8, -7), cell + Vec2(6, 5),
                                      cell + Vec2(0, 10),  cell + Vec2(-6, 5), cell + Vec2(-8, -7)};
  canvas.draw_polyline(emblem, LIGHT, 2.3);
  if (small) return;
  const double o = 0.16 * std::sin(2 * t);
  for (const double s : {-1.0, 1.0}) {
    canvas.draw_arc(centre, 99, s * arc - 0.27 + o, s * arc - 0.12 + o, 9, Ink::at_alpha(LIGHT, 0.84), 4);
  }
}

void VelkorStatus::venom(Canvas& canvas, double h, double t, bool small) {
  const int bubbles = small ? 4 : 7;
  for (int j = 0; j < bubbles; ++j) {
    // f runs from 0 up to just under 0.999 and restarts. With t = 1 and j = 3, 1.591 wraps to
    // 0.592.
    const double f = std::fmod(0.82 * t + 0.257 * j, 0.999);
    const Vec2 centre(-55 + 17 * std::cos(6 * f + 4 * j) - 28 * f, -19 - 0.52 * h * f);
    const double radius = 4 + 1.8 * (j % 3);
    // Alpha is about 0 at both ends of the rise, so the jump back to the start is not seen.
    const double a = std::sin(PI * f);
    canvas.draw_circle(centre, radius, Ink::at_alpha(BUBBLE, 0.9 * a));
    canvas.draw_arc(centre, radius, 0, 2 * PI, 12, Ink::at_alpha(LIME, a), 1.8);
    canvas.draw_circle(centre + Vec2(-0.34, -0.42) * radius, 1.9, Ink::at_alpha(Color::white(), a));
  }
  const Vec2 b(-92, -0.34 * h);
  canvas.draw_circle(b, 19, SKULL_DISC);
  // The round cranium reaches down to b.y + 9 and the jaw starts at b.y + 1, so they merge into
  // one shape. Eyes and tooth gaps come last in the disc's colour and look like holes.
  canvas.draw_circle(b - Vec2(0, 3), 12, LIME);
  canvas.draw_rect(engine::Rect2(b.x - 7, b.y + 1, 14, 11), LIME);
  for (const double s : {-1.0, 1.0}) {
    canvas.draw_circle(b + Vec2(5 * s, -2), 3.8, SKULL_DISC);
    canvas.draw_line(b + Vec2(3 * s, 8), b + Vec2(3 * s, 12), SKULL_DISC, 2);
  }
}

void VelkorStatus::number_plate(Canvas& canvas, Vec2 pos, std::string_view text, int font_size, double width,
                                Color color, double alpha) {
  // Lifts the centre from the baseline to about the middle of the letters: at font size 20, c is
  // 7.2 above pos and hh is 13.2.
  const Vec2 c = pos - Vec2(0, 0.36 * font_size);
  const double w = width / 2 + 7;
  const double hh = 0.61 * font_size + 1;
  // Only the start of the text is examined, and case matters; the text itself is not drawn here.
  // This branch ignores `color`.
  if (text.starts_with("КРИТ")) {
    const std::array<Vec2, 5> plate = {c + Vec2(-w - 10, 4), c + Vec2(-w + 3, -hh), c + Vec2(w + 9, -hh),
                                       c + Vec2(w - 2, hh), c + Vec2(-w, hh)};
    canvas.draw_polygon(plate, Ink::at_alpha(CRIT_PLATE, 0.91 * alpha));
    const Color edge = Ink::at_alpha(UiKit::STATUS_AMBER, alpha);
    canvas.draw_line(plate[1], plate[2], edge, 2);
    canvas.draw_line(plate[3], plate[4], edge, 2);
    const Vec2 start = c + Vec2(-w - 11, -0.33 * hh);
    // Three strokes fan out from one point, ending at offsets (-13, 0), (-8, -7) and (-3, -14).
    for (int k = 0; k < 3; ++k) canvas.draw_line(start, start + Vec2(-13 + 5 * k, -7 * k), edge, 2.5);
    return;
  }
  canvas.draw_rect(engine::Rect2(c.x - w, c.y - hh, 2 * w, 2 * hh), Ink::at_alpha(BOX, 0.74 * alpha));
  canvas.draw_rect(engine::Rect2(c.x - w, c.y - hh, 3, 2 * hh), Ink::at_alpha(color, alpha));
}

}  // namespace velkor
