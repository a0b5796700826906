// The wave heads of the melee heroes: the blade heads, the guard heads and
// the two heads only the wave painter draws.
#include <array>
#include <cmath>
#include <numbers>

#include "arena/strike_head.h"
#include "arena/strike_trails.h"
#include "arena/velkor_hud_ink.h"

namespace velkor {

namespace {

using engine::Color;
using engine::Vec2;
using Ink = VelkorHudInk;
// Draws the wave head of a melee hero from crescents, kites, rings and sparks laid out around the
// head point. _wave_head draws ragnar and iskra itself and passes other ids to both _blade and
// _guard, whose hero lists do not overlap, so at most one head appears. Each builds a StrikeHead,
// and its helpers scale radii and widths by s themselves; lengths given straight to the canvas or
// to StrikeTrails must be multiplied by k.s first. Motion comes from t alone, and later shapes
// cover earlier ones.
constexpr double PI = std::numbers::pi;

using Head = StrikeHead;
using strike_head::across;
using strike_head::fixed;
// No side sign is passed: the feathers are symmetric in shape and only their brightening runs from
// one side to the other.
void slyva(const Head& k, double t) {
  k.crescent(k.at(-12, 0), k.d, 66, 1.13, 18, k.col);
  for (int i = -2; i <= 2; ++i) {
    const int a = std::abs(i);
    // Five feathers fan backward: the middle one runs from 48 behind to the head point at width
    // 12, the outermost from (−58, ±30) to (−26, ±54) at width 8.
    k.facet(k.at(-(48 + 5 * a), 15 * i), k.at(-13 * a, 27 * i), 12 - 2 * a, Ink::lightened(k.col, 0.12 * (i + 2)));
  }
  if (k.simple) return;
  for (const double side : {51.0, -51.0}) StrikeTrails::_star(k.canvas, k.at(-39, side), k.d.rotated(t), 8 * k.s, k.white);
}

void kage(const Head& k, double t, double v) {
  // The two blades cross at ±0.38 rad at launch, open to ±0.77 halfway and close again; v decides
  // which side the main one leans to.
  const double slant = (0.38 + 0.39 * std::sin(PI * t)) * v;
  const Vec2 main = k.d.rotated(slant);
  const Vec2 echo = k.d.rotated(-slant);
  const Color ghost = fixed(0x6341dd, k.col);
  // The ghosts go down first so that the main blade covers them, and they keep the simple form at
  // any detail.
  k.crescent(k.at(-21, 0), echo, 52, 1.28, 13, Ink::lightened(ghost, 0.29), true);
  if (!k.simple) k.crescent(k.at(-35, 0), main, 55, 1.23, 9, StrikeTrails::_fade(ghost, 0.68), true);
  k.crescent(k.p, main, 67, 1.3, 17, k.col);
  k.facet(k.at(-43, 0), k.p, 6, k.col);
}

void aurea(const Head& k, double t) {
  const Vec2 c = k.at(-19, 0);
  for (const double sigma : {-1.0, 1.0}) {
    for (int i = 0; i < 3; ++i) {
      // The outer feather reaches 55 sideways and 32 back, the inner one 25 and 58, so each wing
      // sweeps toward the tail. The bracket is in head units, hence the single k.s behind it.
      k.facet(c + k.h * (sigma * (7 + 2 * i) * k.s), c + (k.h * (sigma * (55 - 15 * i)) - k.d * (32 + 13 * i)) * k.s,
              7 - i, Ink::lightened(k.col, 0.18 * (2 - i)));
    }
  }
  k.ring(c, 17, k.col, 4);
  if (!k.simple) k.ring(c, 23, StrikeTrails::_fade(k.white, 0.72), 1.6);
  StrikeTrails::_star(k.canvas, c, k.h, (16 + 2 * std::sin(PI * t)) * k.s, k.white);
}

void vlad(const Head& k, double t) {
  for (const double sigma : {-1.0, 1.0}) {
    // Two crescents lean apart by 0.38 to 0.53 rad, widest halfway.
    k.crescent(k.at(-15, 0), k.d.rotated(sigma * (0.38 + 0.15 * std::sin(PI * t))), 43, 1.24, 10, k.col, true);
  }
  k.facet(k.at(-94, 0), k.p, 10, k.col);
  k.canvas.draw_line(k.p, k.at(-79, 0), k.white, 2.1 * k.s);
  if (k.simple) return;
  for (int i = 0; i < 4; ++i) {
    // A phase step a little over π puts neighbours on opposite sides: at t = 0 the offsets are
    // about 0, −7, 13 and −17.
    StrikeTrails::_spark(k.canvas, k.at(-(51 + 10 * i), 18 * std::sin(3.56 * i + 4 * t)), k.d, (10 - i) * k.s, k.col);
  }
}

void rune(const Head& k, double t) {
  // The hub of the fan lies 53 behind the point, so the middle plate, 53 long from here, ends
  // exactly on it.
  const Vec2 r0 = k.at(-53, 0);
  const Color stone = fixed(0x5b4039, k.col);
  for (int i = -2; i <= 2; ++i) {
    const int a = std::abs(i);
    const Vec2 f = k.d.rotated(0.42 * i);
    const Vec2 tip = r0 + f * ((53 - 2 * a) * k.s);
    const Vec2 wing = across(f) * (9.5 * k.s);
    const Vec2 heel = tip - f * ((28 - 3 * a) * k.s);
    // The corners go round the outline; swapping the last two would cross the plate over itself.
    // The shades below pair with them by position.
    const std::array<Vec2, 4> plate = {tip + wing, tip - wing, heel - wing * 0.72, heel + wing * 0.72};
    const std::array<Color, 4> shades = {k.col, k.white, stone, Ink::darkened(k.col, 0.44)};
    k.canvas.draw_polygon(plate, shades);
    k.canvas.draw_line(tip - wing, tip + wing, k.white, 2 * k.s);
    if (!k.simple) StrikeTrails::_spark(k.canvas, tip - f * (11 * k.s), f, 6 * k.s, k.white);
  }
  // The rhombus sits 38 behind the head point, over the inner ends of the plates.
  const Vec2 m = r0 + k.d * (15 * k.s);
  const double r = 14 * k.s;
  const std::array<Vec2, 4> rhombus = {m + k.d * r, m + k.h * r, m - k.d * r, m - k.h * r};
  k.canvas.draw_polyline(rhombus, k.white, 3 * k.s, true, true);
  if (k.simple) return;
  for (int i = 0; i < 3; ++i) {
    const Vec2 at = m + (k.h * (28 * std::sin(2.2 * i + 3 * t)) - k.d * (25 + 6 * i)) * k.s;
    StrikeTrails::_spark(k.canvas, at, k.d.rotated(t + i), 7 * k.s, k.col);
  }
}

void orin(const Head& k, double t, double v) {
  k.crescent(k.p, k.d.rotated(0.23 * v), 65, 1.32, 26, k.col);
  const Vec2 centre = k.at(-23, 27 * v);
  std::array<Vec2, 20> curl;
  for (std::size_t i = 0; i < curl.size(); ++i) {
    // The divisor is the point count less one, so u reaches 1 at the last point; it must follow
    // the array's size.
    const double u = static_cast<double>(i) / 19.0;
    // The spiral makes 1.1 turns while its radius shrinks from 24 to 4; v mirrors the winding.
    curl[i] = centre + k.d.rotated((2.2 * PI * u - 0.24) * v) * ((24 - 20 * u) * k.s);
  }
  k.canvas.draw_polyline(curl, k.col, 9 * k.s);
  k.canvas.draw_polyline(curl, k.white, 2.4 * k.s);
  if (k.simple) return;
  for (int i = 0; i < 6; ++i) {
    k.canvas.draw_circle(k.at(-(21 + 9 * i), (50 + 12 * std::sin(2 * i + 6 * t)) * v), (2 + i % 3) * k.s, k.white);
  }
}

void saira(const Head& k, double t, double v) {
  // The jaws stand at 0.47 rad, open to 0.69 halfway and close again on arrival.
  const double aperture = 0.47 + 0.22 * std::sin(PI * t);
  for (const double sigma : {-1.0, 1.0}) {
    // An exact comparison, which works because v is ±1. One jaw takes the strike's colour and the
    // other the fixed one, changing places with v.
    const Color shade = sigma == v ? k.col : fixed(0xff9ebc, k.col);
    const Vec2 hinge = k.at(-5, 20 * sigma);
    k.crescent(hinge, k.d.rotated(sigma * aperture), 42, 1.26, 12, shade);
    k.facet(k.at(-64, 37 * sigma), hinge, 5, shade);
  }
  StrikeTrails::_star(k.canvas, k.at(-11, 0), k.d, 16 * k.s, k.white);
  if (!k.simple) StrikeTrails::_spark(k.canvas, k.at(-35, 0), k.h, 9 * k.s, k.white);
}

void bran(const Head& k, double t) {
  const int rings = k.simple ? 2 : 3;
  for (int i = 0; i < rings; ++i) {
    // The echoes trail by 22 to 29 per step, and the first sits on the head point.
    const Vec2 tip = k.at(-(22 + 7 * std::sin(PI * t)) * i, 0);
    // Scaled here for the beads; the crescent call takes the plain radius because it scales by
    // itself.
    const double r = (68 - 11 * i) * k.s;
    const double span = 1 - 0.07 * i;
    k.crescent(tip, k.d, 68 - 11 * i, span, 11 - 2 * i, StrikeTrails::_fade(k.col, 1 - 0.22 * i));
    for (const double end : {span, -span}) {
      // The arc's centre is tip − d·r, so its end in direction e is tip + (e − d)·r. The beads use
      // the crescent's own span and thus sit on its horns.
      k.canvas.draw_circle(tip + (k.d.rotated(end) - k.d) * r, (4.5 - i) * k.s, k.white);
    }
  }
  if (k.simple) return;
  for (int i = 0; i < 5; ++i) {
    // The half-height ripples between 3 and 13, so a bar never collapses or flips.
    const double g = 8 + 5 * std::sin(12 * t + 1.14 * i);
    k.canvas.draw_line(k.at(-(68 + 8 * i), g), k.at(-(68 + 8 * i), -g), k.col, 2 * k.s);
  }
}

void solan(const Head& k, double t, double v) {
  k.crescent(k.p, k.d, 45, 1.44, 15, k.col);
  // The crescent's radius is 45, so the sun sits at the centre of its arc.
  const Vec2 c = k.at(-45, 0);
  // Both counts are even, so long and short rays alternate all the way round.
  const int rays = k.simple ? 6 : 10;
  for (int i = 0; i < rays; ++i) {
    const Vec2 e = k.d.rotated(2 * PI * i / rays + 0.6 * t * v);
    k.facet(c + e * (12 * k.s), c + e * ((i % 2 == 0 ? 36 : 28) * k.s), 4, k.col);
  }
  k.canvas.draw_circle(c, 14 * k.s, k.col);
  k.ring(c, 16, k.white, 2.2);
  StrikeTrails::_star(k.canvas, c, k.d, 11 * k.s, k.white);
}

void ragnar(const Head& k, double variant) {
  k.crescent(k.p, k.d, 64, 1.24, 17, k.col);
  // The second horn leans by the figure's own variant, without the mirroring by facing.
  k.crescent(k.at(-19, 0), k.d.rotated(-0.34 * variant), 41, 1.07, 8, Ink::lightened(k.col, 0.35));
}

void iskra(const Head& k, double t) {
  // The kite pokes 11 beyond the head point, and the paler core lies inside it.
  k.facet(k.at(-45, 0), k.at(11, 0), 22, k.col);
  k.facet(k.at(-18, 0), k.at(6, 0), 10, Ink::lightened(k.col, 0.75));
  if (!k.simple) StrikeTrails::_motes(k.canvas, k.p, k.d, t, k.s, k.col, 8, 56);
}

}  // namespace

void StrikeTrails::_wave_head(engine::Canvas& canvas, TrailStyle id, Vec2 p, Vec2 d, double t, double v,
                              double variant, double s, Color col, bool simple) {
  if (id == HeroKey::ragnar || id == HeroKey::iskra) {
    // Aggregate initialization goes by position, so the values must keep the field order of
    // StrikeHead; the normal has to be across(d) for the side offsets to mirror properly.
    const Head head{canvas, p, d, across(d), s, col, Ink::lightened(col, 0.85), simple};
    if (id == HeroKey::ragnar) ragnar(head, variant);
    if (id == HeroKey::iskra) iskra(head, t);
    return;
  }
  _blade(canvas, id, p, d, t, v, s, col, simple);
  _guard(canvas, id, p, d, t, v, s, col, simple);
}

void StrikeTrails::_blade(engine::Canvas& canvas, TrailStyle id, Vec2 p, Vec2 d, double t, double v,
                          double s, Color col, bool simple) {
  const Head head{canvas, p, d, across(d), s, col, Ink::lightened(col, 0.85), simple};
  if (id == HeroKey::slyva) slyva(head, t);
  if (id == HeroKey::kage) kage(head, t, v);
  if (id == HeroKey::aurea) aurea(head, t);
  if (id == HeroKey::vlad) vlad(head, t);
}

void StrikeTrails::_guard(engine::Canvas& canvas, TrailStyle id, Vec2 p, Vec2 d, double t, double v,
                          double s, Color col, bool simple) {
  const Head head{canvas, p, d, across(d), s, col, Ink::lightened(col, 0.83), simple};
  if (id == HeroKey::rune) rune(head, t);
  if (id == HeroKey::orin) orin(head, t, v);
  if (id == HeroKey::saira) saira(head, t, v);
  if (id == HeroKey::bran) bran(head, t);
  if (id == HeroKey::solan) solan(head, t, v);
}

}  // namespace velkor
