// The projectile heads of the ranged heroes and of the meteor, spell and
// familiar styles.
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
using Head = StrikeHead;
using strike_head::across;
using strike_head::fixed;
// Paints the head that flies at the front of a strike trail. _projectile packs its arguments into
// one Head and hands it to the painter that the style selects. The painters keep nothing between
// calls: movement comes from t, and where v is taken it scales and signs the turn or tilt. Later
// strokes cover earlier ones, so the order of calls inside a painter is part of the picture. The
// simple flag drops extras and lowers some counts.
constexpr double PI = std::numbers::pi;
constexpr double TAU = 2.0 * PI;

void motes(const Head& k, double t, int count, double spread) {
  // The simple check sits here, so painters can ask for motes unconditionally.
  if (!k.simple) StrikeTrails::_motes(k.canvas, k.p, k.d, t, k.s, k.col, count, spread);
}

void flame(const Head& k, double t) {
  const int steps = k.simple ? 4 : 8;
  // Room for two edges of the full form: 2 * 8 + 2 = 18 points. The simple form fills the first
  // 10.
  std::array<Vec2, 18> strip;
  for (int i = -1; i <= 1; ++i) {
    for (int j = 0; j <= steps; ++j) {
      const double u = static_cast<double>(j) / steps;
      // The sway grows from 4 at the root to 9 at the tip. Side tongues run 3.1 radians, nearly
      // half a wave, apart from the middle one.
      const double delta = std::sin(7.1 * u - 17 * t + 3.1 * i) * (4 + 5 * u);
      // The whole offset is multiplied by u, so the three tongues share the root k.p. At u = 1 the
      // middle one ends 71 units behind, the side ones 49.
      const Vec2 spine = k.p + (k.d * -(71 - 22 * std::abs(i)) + k.h * (16 * i + delta)) * (u * k.s);
      // The middle tongue narrows from 11.38 to 0.38 and the side ones from 7.38. The constant
      // 0.38 keeps the tip from closing to zero width.
      const double half = (0.38 + (11 - 4 * i * i) * (1 - u)) * k.s;
      strip[j] = spine + k.h * half;
      // The second edge is stored backwards so that the points run round the outline: with 8
      // steps, j = 0 goes to slot 17 and j = 8 to slot 9, next to slot 8.
      strip[2 * steps + 1 - j] = spine - k.h * half;
    }
    const Color tone = StrikeTrails::_fade(Ink::lightened(k.col, i == 0 ? 0.36 : 0.03), 0.86);
    k.canvas.draw_polygon(std::span<const Vec2>(strip.data(), 2 * steps + 2), tone);
  }
  k.disc(k.p, 14, k.col);
  k.disc(k.at(2, 0), 9, k.white);
  motes(k, t, 6, 14);
}

void morwen(const Head& k, double t, double v) {
  if (!k.simple) {
    for (int i = 1; i <= 3; ++i) k.disc(k.at(-13 * i, 8 * std::sin(9 * t + i)), 16 - i, StrikeTrails::_fade(k.col, 0.18));
  }
  k.disc(k.p, 16, k.col);
  k.disc(k.at(-2, 0), 12, k.white);
  // Built on the screen's vertical, not on k.d, so the face stays upright whichever way the head
  // flies; v leans it slightly sideways.
  const Vec2 jaw = Vec2(0.15 * v, 1.0).normalized();
  const Vec2 side = across(jaw);
  for (int i = -1; i <= 1; ++i) {
    k.canvas.draw_line(k.p + (jaw * 9 + side * (5 * i)) * k.s, k.p + (jaw * 18 + side * (5 * i)) * k.s,
                       Ink::lightened(k.col, 0.55), 4 * k.s);
  }
  const Color socket = fixed(0x193329, k.col);
  for (const double sigma : {-1.0, 1.0}) {
    const Vec2 eye = k.p + side * (6 * sigma * k.s);
    k.disc(eye, 4.2, socket);
    if (!k.simple) k.disc(eye + k.d * k.s, 1.9, k.col);
  }
  StrikeTrails::_spark(k.canvas, k.p + jaw * (6 * k.s), jaw, 3.8 * k.s, socket);
}

void volt(const Head& k, double t, double v) {
  k.disc(k.p, 15, StrikeTrails::_fade(k.col, 0.66));
  k.disc(k.p, 6, k.white);
  for (int i = 0; i < 3; ++i) {
    // Three arms a third of a turn apart, making one full turn per unit of t when v is 1; a
    // negative v turns them the other way.
    const Vec2 e = k.d.rotated(TAU * t * v + TAU * i / 3.0);
    // The radius goes 5, 16, 11, 22, 16 while the angle keeps growing, which gives a jagged,
    // curling arm.
    const std::array<Vec2, 5> arm = {k.p + e * (5 * k.s), k.p + e.rotated(0.32) * (16 * k.s),
                                     k.p + e.rotated(0.69) * (11 * k.s), k.p + e.rotated(1.23) * (22 * k.s),
                                     k.p + e.rotated(1.92) * (16 * k.s)};
    k.canvas.draw_polyline(arm, k.col, 5 * k.s);
    k.canvas.draw_polyline(arm, k.white, 1.7 * k.s);
  }
}

void thrag(const Head& k, double t) {
  const double f = 4 * std::sin(27 * t);
  // The first numbers step back and forth (-39, -29, -72, -67, -95), which makes the zigzag. The
  // flicker f shifts just the second and the last point.
  const std::array<Vec2, 6> bolt = {k.p,           k.at(-39, 12 + f), k.at(-29, -9),
                                    k.at(-72, 5), k.at(-67, -8),     k.at(-95, -(11 + f))};
  k.canvas.draw_polyline(bolt, k.col, 6 * k.s);
  k.canvas.draw_polyline(bolt, k.white, 2.4 * k.s);
  if (k.simple) return;
  const Color fork_ink = StrikeTrails::_fade(Ink::lightened(k.col, 0.42), 0.87);
  // Each fork leaves towards the side its corner is already on: 12 + f stays between 8 and 16,
  // while the other corner is at -9.
  for (const auto& [from, sigma] : {std::pair{bolt[1], 1.0}, std::pair{bolt[2], -1.0}}) {
    const std::array<Vec2, 4> fork = {from, from + (k.h * (15 * sigma) - k.d * 12) * k.s,
                                      from + (k.h * (10 * sigma) - k.d * 19) * k.s,
                                      from + (k.h * ((16 + f) * sigma) - k.d * 37) * k.s};
    k.canvas.draw_polyline(fork, fork_ink, 2 * k.s);
  }
}

void bombur(const Head& k, double t, double v) {
  const Color brass = fixed(0xffb446, k.col);
  const Color iron = fixed(0x3c3145, k.col);
  if (!k.simple) {
    for (int i = 0; i < 3; ++i) {
      // Puffs farther back are larger and fainter: radii 10, 12, 14 at strengths 0.36, 0.28, 0.20.
      k.disc(k.at(-(35 + 18 * i), 9 * std::sin(i + 13 * t)), 10 + 2 * i, StrikeTrails::_fade(iron, 0.36 - 0.08 * i));
    }
  }
  // The 17 is taken off the screen's y, so the fuse end is lifted upwards whatever the flight
  // direction.
  const Vec2 fuse = k.p + (k.d * -27 - Vec2(0, 17)) * k.s;
  k.canvas.draw_line(k.p, fuse, brass, 4 * k.s);
  StrikeTrails::_star(k.canvas, fuse, k.d, (8 + 2 * std::sin(34 * t)) * k.s, k.white);
  // Painted after the fuse line, so the body hides the part of it that starts at the centre.
  k.disc(k.p, 15, iron);
  k.ring(k.p, 15, k.col, 2.6);
  const Vec2 e = k.d.rotated(3 * t * v);
  k.canvas.draw_line(k.p - e * (14 * k.s), k.p + e * (14 * k.s), brass, 5 * k.s);
  k.disc(k.p + Vec2(4, -5) * k.s, 4, k.white);
}

void elowen(const Head& k, double t) {
  const int leaves = k.simple ? 2 : 4;
  for (int i = 0; i < leaves; ++i) {
    const Vec2 root = k.at(-12 * i, 0);
    const double sign = i % 2 == 0 ? 1.0 : -1.0;
    // Leaves alternate sides and flutter between 0.60 and 1.02 radians away from the axis.
    const Vec2 e = k.d.rotated(sign * (0.81 + 0.21 * std::sin(11 * t + i)));
    k.facet(root, root - e * ((25 - 2 * i) * k.s), 6 - 0.6 * i, k.col);
  }
  k.facet(k.at(-25, 0), k.at(10, 0), 8, Ink::lightened(k.col, 0.51));
  motes(k, t, 4, 20);
}

void pest(const Head& k, double t, double v) {
  const Color glass = fixed(0xcaffbd, k.col);
  const Vec2 neck = k.d.rotated(TAU * 1.23 * t * v);
  k.canvas.draw_line(k.p, k.p + neck * (21 * k.s), glass, 9 * k.s);
  // Starts one unit inside the neck's end and is wider than it (11 against 9), so the cork caps
  // the neck without a gap.
  k.canvas.draw_line(k.p + neck * (20 * k.s), k.p + neck * (24 * k.s), fixed(0xc37830, k.col), 11 * k.s);
  k.disc(k.p, 13, fixed(0x234643, k.col));
  k.ring(k.p, 13, glass, 2.5);
  std::array<Vec2, 11> liquid;
  // Eleven points over half a turn; the closing edge is the liquid's surface. Angles are the
  // screen's own, so the surface rocks by 0.15 radians but does not follow the spinning neck.
  for (int i = 0; i <= 10; ++i) liquid[i] = k.p + Vec2::from_angle(PI * i / 10 + 0.15 * std::sin(12 * t)) * (11 * k.s);
  k.canvas.draw_polygon(liquid, k.col);
  k.disc(k.p + Vec2(-5, -5) * k.s, 2.7, k.white);
  if (k.simple) return;
  for (int i = 0; i < 3; ++i) {
    // Later bubbles sit farther back and higher on the screen, 6 units a step before the wobble.
    const Vec2 bubble = k.p + (k.d * -(27 + 16 * i) - Vec2(0, 6 * i + 6 * std::sin(7 * t + i))) * k.s;
    k.ring(bubble, 4 + i % 2, k.col, 1.8);
  }
}

void lyra(const Head& k, double t, double v) {
  // One buffer serves the three arms: its 12 points are rewritten before each pair of strokes.
  std::array<Vec2, 12> spiral;
  for (int i = 0; i < 3; ++i) {
    const Vec2 e = k.d.rotated(TAU * i / 3.0 + TAU * t * v);
    for (int j = 0; j < 12; ++j) {
      const double u = j / 11.0;
      // Along an arm the radius grows from 5 to 27 while the angle advances 2.7 radians.
      spiral[j] = k.p + e.rotated(2.7 * u) * ((5 + 22 * u) * k.s);
    }
    k.canvas.draw_polyline(spiral, k.col, 5 * k.s);
    k.canvas.draw_polyline(spiral, k.white, 1.7 * k.s);
  }
  k.disc(k.p, 5, k.white);
}

void nima(const Head& k, double t, double v) {
  for (int i = 0; i < 5; ++i) {
    const Vec2 e = k.d.rotated(4.8 * t * v + TAU * i / 5.0);
    k.disc(k.p + e * (11 * k.s), 7, k.col);
    k.disc(k.p + e * (11 * k.s), 4, Ink::lightened(k.col, 0.47));
    if (!k.simple) k.disc(k.p + e * ((24 + 2 * std::sin(9 * t + i)) * k.s), 2.5, k.white);
  }
  k.disc(k.p, 6, fixed(0xfff0a1, k.col));
  motes(k, t, 6, 12);
}

void eid(const Head& k, double t) {
  k.disc(k.p, 17, fixed(0x503827, k.col));
  k.ring(k.p, 17, k.col, 3);
  for (int i = 0; i < 12; ++i) {
    const Vec2 e = Vec2::from_angle(i * PI / 6);
    // Ticks stand 30 degrees apart; every third starts at 10 instead of 13 and so is longer.
    k.canvas.draw_line(k.p + e * ((i % 3 == 0 ? 10 : 13) * k.s), k.p + e * (16 * k.s), k.white, 1.6 * k.s);
  }
  const Vec2 up(0, -1);
  k.canvas.draw_line(k.p, k.p + up.rotated(2.4 * PI * t) * (12 * k.s), k.white, 2 * k.s);
  k.canvas.draw_line(k.p, k.p + up.rotated(1.2 + 1.3 * t) * (8 * k.s), k.col, 3 * k.s);
  if (k.simple) return;
  for (int i = 0; i < 5; ++i) {
    // Five marks trail from 29 to 69 units back, fading from full strength to 0.32.
    k.canvas.draw_line(k.at(-(29 + 10 * i), 6), k.at(-(29 + 10 * i), -5), StrikeTrails::_fade(k.col, 1 - 0.17 * i),
                       2 * k.s);
  }
}

void vesna(const Head& k, double t) {
  k.canvas.draw_line(k.p, k.at(-68, 0), k.col, 5 * k.s);
  k.canvas.draw_line(k.p, k.at(-68, 0), k.white, 1.9 * k.s);
  k.facet(k.at(-25, 0), k.at(4, 0), 7.5, k.col);
  for (const double side : {9.0, -9.0}) k.facet(k.at(-43, 0), k.at(-68, side), 4, k.col);
  motes(k, t, 4, 7);
}

void selene(const Head& k, double t) {
  // Counts down so that the largest disc, i = 0, is painted last and on top. Its sway is 3 * 0,
  // which keeps it on the axis; the farthest sways by up to 9.
  for (int i = 3; i >= 0; --i) {
    k.disc(k.at(-11 * i, 3 * i * std::sin(3.2 * PI * t + 0.79 * i)), 14 - 2.7 * i,
           StrikeTrails::_fade(k.col, 1 - 0.17 * i));
  }
  k.disc(k.p, 8, k.white);
  if (k.simple) return;
  for (const double side : {20.0, -20.0}) StrikeTrails::_star(k.canvas, k.at(-12, side), k.d, 5 * k.s, k.white);
}

void nyxar(const Head& k, double t, double v) {
  const double rho = 15 + 1.6 * std::sin(4 * PI * t);
  k.disc(k.p, rho, fixed(0x190f32, k.col));
  k.ring(k.p, rho, k.col, 3.4);
  const Vec2 e = k.d.rotated((0.5 + 0.24 * std::sin(PI * t)) * v);
  const Vec2 n = across(e);
  // 23 points over 22 steps: the last repeats the first, so the open polyline closes into an
  // ellipse of 29 by 6.
  std::array<Vec2, 23> orbit;
  for (std::size_t i = 0; i < orbit.size(); ++i) {
    const double a = TAU * static_cast<double>(i) / 22.0;
    orbit[i] = k.p + (e * (29 * std::cos(a)) + n * (6 * std::sin(a))) * k.s;
  }
  k.canvas.draw_polyline(orbit, k.white, 2.2 * k.s);
  if (k.simple) return;
  const Vec2 g = k.d.rotated(TAU * t * v);
  for (const double sigma : {1.0, -1.0}) StrikeTrails::_star(k.canvas, k.p + g * (24 * sigma * k.s), g * sigma, 5 * k.s, k.white);
}

void orb(const Head& k) {
  k.disc(k.p, 9, k.col);
  k.disc(k.p, 5, k.white);
}

}  // namespace

void StrikeTrails::_projectile(engine::Canvas& canvas, TrailStyle id, Vec2 p, Vec2 d, double t, double v,
                               double s, Color col, bool simple) {
  const Head k{canvas, p, d, across(d), s, col, Ink::lightened(col, 0.85), simple};
  // The style compares equal to a hero key or to a look, whichever the right side is. The first
  // match returns, and a style that matches no line here draws nothing.
  if (id == HeroKey::ignis || id == TrailLook::meteor) return flame(k, t);
  if (id == HeroKey::morwen) return morwen(k, t, v);
  if (id == HeroKey::volt) return volt(k, t, v);
  if (id == HeroKey::thrag) return thrag(k, t);
  if (id == HeroKey::bombur) return bombur(k, t, v);
  if (id == HeroKey::elowen) return elowen(k, t);
  if (id == HeroKey::pest) return pest(k, t, v);
  if (id == HeroKey::lyra) return lyra(k, t, v);
  if (id == HeroKey::nima) return nima(k, t, v);
  if (id == HeroKey::eid) return eid(k, t);
  if (id == HeroKey::vesna) return vesna(k, t);
  if (id == HeroKey::selene) return selene(k, t);
  if (id == HeroKey::nyxar) return nyxar(k, t, v);
  if (id == TrailLook::spell || id == TrailLook::familiar) return orb(k);
}

}  // namespace velkor
