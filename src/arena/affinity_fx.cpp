/*
 * Draws the heal and shield glyphs over a unit and the lightning bolt between two points. attach
 * adds a record to the view's effects, and paint turns one record and its progress into strokes
 * placed by the unit's foot and figure height, so the glyphs scale with the figure. Wide glows are
 * left out when the view is crowded, and reduced motion gives calmer, fixed shapes.
 */
#include "arena/affinity_fx.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>

#include "arena/arena_view.h"
#include "arena/velkor_hud_ink.h"

namespace velkor {

namespace {

using engine::Color;
using engine::Vec2;
using Ink = VelkorHudInk;

constexpr Color SHIELD_GLOW = Color::hex(0x3a89ffff);
constexpr Color SHIELD_LINE = Color::hex(0x67dcffff);
constexpr Color SHIELD_CORE = Color::hex(0xe2ffffff);
constexpr Color SHIELD_GEM = Color::hex(0xa7faffff);
constexpr Color HEAL_GLOW = Color::hex(0x13de95ff);
constexpr Color HEAL_LINE = Color::hex(0x59ffbeff);
constexpr Color HEAL_GEM = Color::hex(0xb1ffacff);
constexpr Color BOLT_QUIET = Color::hex(0x79c9ffff);
constexpr Color BOLT_FORK = Color::hex(0xa3eaffff);
constexpr Color BOLT_GLOW = Color::hex(0x637cffff);
constexpr Color BOLT_BODY = Color::hex(0x55baffff);
constexpr Color BOLT_CORE = Color::hex(0xefffffff);

// An odd count puts a point exactly in the middle: the angles run from -1.24 to 1.24 in steps of
// 0.155, and index 8 is 0.
constexpr int BRACKET_POINTS = 17;
// Sideways offsets of the bolt's ten points. The zeros at both ends make it meet its start and end
// exactly.
constexpr std::array<double, 10> BOLT_OFFSETS = {0, 5, -12, 6, -21, 14, -4, 9, -7, 0};

Color at(Color hex, double alpha) { return Ink::at_alpha(hex, alpha); }

// The unit's figure height, or 0 when it is shown fallen or has no figure.
double figure_height(const ArenaView& view, int uid) {
  if (view._down.contains(uid)) return 0.0;
  const auto rig = view.rigs.find(uid);
  if (rig == view.rigs.end() || rig->second == nullptr) return 0.0;
  return rig->second->extent().y;
}

}  // namespace

bool AffinityFx::crowded(const ArenaView& view) { return view._low || view.spells.cues.size() >= 3; }

void AffinityFx::attach(ArenaView& view, int uid, std::string_view form) {
  if (figure_height(view, uid) <= 0.0) return;
  for (const ArenaEffect& fx : view._effects) {
    // A record that has run out its life but is still in the list does not block a new one.
    if (fx.kind == ArenaEffect::Kind::affinity && fx.uid == uid && fx.form == form && fx.age < fx.life) return;
  }
  ArenaEffect made;
  made.kind = ArenaEffect::Kind::affinity;
  made.uid = uid;
  made.form = std::string(form);
  made.life = form == "heal" ? HEAL_LIFE : SHIELD_LIFE;
  view._effects.push_back(std::move(made));
}

void AffinityFx::paint(engine::Canvas& canvas, const ArenaView& view, const ArenaEffect& effect, double t) {
  const double height = figure_height(view, effect.uid);
  if (height <= 0.0) return;
  const Vec2 foot = view._unit_pos(effect.uid);
  // Full strength until t = 0.57, then a fade to nothing at 1. Reduced motion also fades in over
  // the first 0.31 and peaks at 0.57.
  double alpha = 1.0 - Ink::smoothstep(0.57, 1.0, t);
  if (view._reduced) alpha *= 0.57 * Ink::smoothstep(0.0, 0.31, t);
  if (alpha <= 0.0) return;
  if (effect.form == "shield") {
    const BattleUnit* shown = view._state(effect.uid);
    // The shield can be used up before the glyph ends, so it is looked up again on each paint.
    if (shown == nullptr || shown->shield <= 0.0) return;
    _shield(canvas, view, foot, height, t, alpha);
  } else if (effect.form == "heal") {
    _heal(canvas, view, foot, height, t, alpha);
  }
}

void AffinityFx::_stroke(engine::Canvas& canvas, const ArenaView& view, std::span<const Vec2> points, Color glow,
                         double glow_width, Color line, double line_width) {
  if (!crowded(view)) canvas.draw_polyline(points, glow, glow_width);
  canvas.draw_polyline(points, line, line_width);
}

void AffinityFx::_shield(engine::Canvas& canvas, const ArenaView& view, Vec2 foot, double height, double t,
                         double alpha) {
  // Only the width grows, from 0.78 to full by t = 0.35; the brackets keep their height
  // throughout.
  const double grow = view._reduced ? 1.0 : 0.78 + 0.22 * Ink::smoothstep(0.0, 0.35, t);
  const Vec2 centre = foot - Vec2(0.0, 0.5 * height);
  std::array<Vec2, BRACKET_POINTS> bracket;
  for (const double side : {-1.0, 1.0}) {
    for (int i = 0; i < BRACKET_POINTS; ++i) {
      const double a = -1.24 + 0.155 * i;
      // For a figure 200 high at full width, the middle point lies 94 to the side and the ends
      // about 96 above and below the centre.
      bracket[i] = centre + Vec2(side * 0.47 * std::cos(a) * grow, 0.51 * std::sin(a)) * height;
    }
    _stroke(canvas, view, bracket, at(SHIELD_GLOW, 0.32 * alpha), 11.0, at(SHIELD_LINE, 0.87 * alpha), 4.0);
    // Points 3 to 13, even about the middle, so the bright core stops short of both bracket ends.
    canvas.draw_polyline(std::span<const Vec2>(bracket).subspan(3, 11), at(SHIELD_CORE, alpha), 1.7);
    gem(canvas, bracket[8], 5.0, at(SHIELD_GEM, alpha));
  }
}

void AffinityFx::_heal(engine::Canvas& canvas, const ArenaView& view, Vec2 foot, double height, double t,
                       double alpha) {
  // Sprigs 0 and 1 are the outer pair, 2 and 3 the inner one; the smaller count drops the inner
  // pair.
  const int sprigs = (crowded(view) || view._reduced) ? 2 : 4;
  for (int i = 0; i < sprigs; ++i) {
    const double side = i % 2 == 0 ? 1.0 : -1.0;
    // The outer pair starts at once and arrives near t = 0.86. The inner pair starts near 0.14 and
    // arrives at 1.
    const double u = view._reduced ? 0.38 : std::clamp(1.16 * t - (i >= 2 ? 0.16 : 0.0), 0.0, 1.0);
    if (u <= 0.0) continue;
    const double x = i < 2 ? 0.36 : 0.23;
    // Up is negative y: the tip climbs from 0.04 to 0.76 of the height, bowing outwards midway and
    // coming back in.
    const Vec2 tip = foot + Vec2(side * (x + 0.035 * std::sin(std::numbers::pi * u)), -(0.04 + 0.72 * u)) * height;
    // The tail hangs below the tip and reaches its full length at u = 0.2, so a sprig grows out
    // instead of popping up.
    const Vec2 tail = tip + Vec2(-0.045 * side, 0.24) * height * std::min(5.0 * u, 1.0);
    const std::array<Vec2, 3> sprig = {tail, tip.lerp(tail, 0.38) + Vec2(0.018 * side * height, 0.0), tip};
    const double glow = alpha * (i < 2 ? 0.84 : 0.65);
    _stroke(canvas, view, sprig, at(HEAL_GLOW, 0.21 * glow), 10.0, at(HEAL_LINE, glow), 3.0);
    gem(canvas, tip, std::clamp(0.029 * height, 4.0, 9.0), at(HEAL_GEM, glow));
  }
}

void AffinityFx::gem(engine::Canvas& canvas, Vec2 p, double r, Color ink) {
  const std::array<Vec2, 4> diamond = {p + Vec2(0.0, -1.7 * r), p + Vec2(r, 0.0), p + Vec2(0.0, 1.7 * r),
                                       p - Vec2(r, 0.0)};
  canvas.draw_polygon(diamond, ink);
  // The spine takes the ink's alpha, so it fades together with the diamond.
  canvas.draw_line(p - Vec2(0.0, r), p + Vec2(0.0, r), Color::white().with_alpha(ink.a), 2.0);
}

void AffinityFx::bolt(engine::Canvas& canvas, const ArenaView& view, Vec2 start, Vec2 end, double alpha,
                      double scale) {
  if (alpha <= 0.0) return;
  const Vec2 along = (end - start).normalized();
  // The normal carries the scale but not the bolt's length, so a long bolt is no more jagged than
  // a short one. For a bolt going right, positive offsets point up.
  const Vec2 n = Vec2(along.y, -along.x) * scale;
  std::array<Vec2, BOLT_OFFSETS.size()> points;
  for (std::size_t i = 0; i < points.size(); ++i) {
    points[i] = start.lerp(end, static_cast<double>(i) / 9.0) + n * BOLT_OFFSETS[i];
  }
  if (view._reduced) {
    canvas.draw_polyline(points, at(BOLT_QUIET, 0.46 * alpha), std::max(2.0, 3.8 * scale));
    return;
  }
  if (!crowded(view)) {
    // At scale 1 the fork's offsets are -21, -43, -27 and -50, so it leaves at the deepest kink
    // and stays on that side.
    const std::array<Vec2, 4> fork = {points[4], points[5] - n * 57.0, points[6] - n * 23.0, points[7] - n * 59.0};
    canvas.draw_polyline(fork, at(BOLT_FORK, 0.68 * alpha), 2.4 * scale);
    canvas.draw_polyline(points, at(BOLT_GLOW, 0.3 * alpha), 21.0 * scale);
  }
  // Widest first: body and core go over the glow, and the core's minimum width keeps a small bolt
  // visible.
  canvas.draw_polyline(points, at(BOLT_BODY, 0.85 * alpha), 8.0 * scale);
  canvas.draw_polyline(points, at(BOLT_CORE, alpha), std::max(1.7, 3.0 * scale));
}

}  // namespace velkor
