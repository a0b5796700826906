/*
 * Turns one impact record into the canvas calls of a single frame. `draw` first settles the inputs
 * its painters share: the side `f` (1 or -1), the time `t` and the strength `gain`, which already
 * carries the fading of quiet mode. It then picks a painter by kind. The two ward kinds get their
 * fade and recoil before that call, while the streaks and the fusion emblem work out their own
 * fade from `gain`.
 */
#include "arena/impact_art.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "arena/velkor_hud_ink.h"

namespace velkor {

namespace {

using engine::Color;
using engine::Vec2;
using Ink = VelkorHudInk;
constexpr double PI = std::numbers::pi;

constexpr Color WARD_BLUE = Color::hex(0x59cfffff);
constexpr Color WARD_WHITE = Color::hex(0xe0fbffff);
constexpr Color SHARD_FILL = Color::hex(0x2264acff);
constexpr Color SHARD_SHADOW = Color::hex(0x0c213eff);
constexpr Color SHARD_EDGE = Color::hex(0x8ce5ffff);
constexpr Color SHARD_CRACK = Color::hex(0xf0ffffff);

constexpr int WARD_SEGMENTS = 26;
constexpr int FUSION_SEGMENTS = 24;
constexpr int STREAK_POINTS = 12;

// The crack across the ward, and the outer corners of each half beyond it.
constexpr std::array<Vec2, 6> CRACK = {{{-53, -12}, {-23, 2}, {-11, -9}, {1, 9}, {18, 3}, {41, 17}}};
// Both rims run from right to left, since CRACK runs from left to right: appended to it, either
// one closes the outline without crossing it.
constexpr std::array<Vec2, 3> UPPER_RIM = {{{46, -43}, {-8, -68}, {-55, -45}}};
constexpr std::array<Vec2, 3> LOWER_RIM = {{{23, 47}, {-8, 69}, {-40, 43}}};

Color at(Color hex, double alpha) { return Ink::at_alpha(hex, alpha); }

}  // namespace

double ImpactArt::life_of(ArenaEffect::Kind kind) {
  switch (kind) {
    case ArenaEffect::Kind::guard: return GUARD_LIFE;
    case ArenaEffect::Kind::shatter: return SHATTER_LIFE;
    case ArenaEffect::Kind::evade: return EVADE_LIFE;
    case ArenaEffect::Kind::fusion: return FUSION_LIFE;
    default: return 0.0;
  }
}

void ImpactArt::draw(engine::Canvas& canvas, const ArenaEffect& effect, double progress, bool reduced,
                     bool quiet) {
  double t = std::clamp(progress, 0.0, 1.0);
  // A `dir` of 0 counts as positive, so `f` is never 0 and no shape collapses to zero width.
  const double f = effect.dir < 0 ? -1.0 : 1.0;
  double gain = 1.0;
  if (quiet) {
    // Read from the moving `t`, so this must stay ahead of the line that pins `t` to 0.5. The 0.52
    // is a ceiling, which the fade of the ward and fusion kinds lowers further.
    gain = 0.52 * Ink::smoothstep(0.0, 0.33, t) * (1.0 - Ink::smoothstep(0.49, 1.0, t));
    reduced = true;
    t = 0.5;
  }
  if (gain <= 0.0) return;
  switch (effect.kind) {
    case ArenaEffect::Kind::guard:
    case ArenaEffect::Kind::shatter: {
      const double a = gain * (1.0 - Ink::smoothstep(0.16, 1.0, t));
      if (a <= 0.0) return;
      // The ward recoils up to 6 px away from the attacker and back.
      const Vec2 o = reduced ? effect.pos : effect.pos - Vec2(6.0 * f * std::sin(PI * t), 0.0);
      if (effect.kind == ArenaEffect::Kind::shatter) {
        _shattered(canvas, o, f, t, a, reduced);
      } else {
        _ward(canvas, o, f, t, a, reduced);
      }
      break;
    }
    case ArenaEffect::Kind::evade: _streaks(canvas, effect, f, t, gain, reduced); break;
    case ArenaEffect::Kind::fusion: _fusion(canvas, effect, t, gain, reduced); break;
    default: break;
  }
}

void ImpactArt::_ward(engine::Canvas& canvas, Vec2 o, double f, double t, double a, bool reduced) {
  const double half = reduced ? 0.82 : 0.47 + 0.55 * Ink::smoothstep(0.0, 0.55, t);
  const double facing = f > 0.0 ? 0.0 : PI;
  // The circle is centred 105 px behind `o` with a radius of 106, so the arc's middle passes 1 px
  // in front of `o` whichever way `f` points.
  const Vec2 centre = o - Vec2(105.0 * f, 0.0);
  canvas.draw_arc(centre, 106.0, facing - half, facing + half, WARD_SEGMENTS, at(WARD_BLUE, 0.33 * a), 10.0);
  canvas.draw_arc(centre, 106.0, facing - half, facing + half, WARD_SEGMENTS, at(WARD_WHITE, 0.85 * a), 2.6);
  if (reduced) return;
  _honeycomb(canvas, o, f, t, a);
  canvas.draw_circle(o, 18.0 * (1.0 - t), at(WARD_WHITE, 0.38 * a));
}

// Five rows of two cells each. The pulse peaks in row i when 2.7 * t equals 0.31 * |i|: at t = 0
// for the middle row, about 0.11 for its neighbours and 0.23 for the outer two.
void ImpactArt::_honeycomb(engine::Canvas& canvas, Vec2 o, double f, double t, double a) {
  std::array<Vec2, 6> cell;
  for (int i = -2; i <= 2; ++i) {
    const double y = 29.0 * i;
    // The offset bends the rows along the ward: 0.0047 is close to 1 / (2 * 106), the parabola
    // that follows a circle of radius 106 near its middle. At i = 2, y is 58 and the row sits 7 +
    // 15.8 = 22.8 px behind `o`.
    const Vec2 row = o + Vec2(-f * (7.0 + 0.0047 * y * y), y);
    // A pulse that runs from the middle row outward.
    const double pulse = std::max(0.0, 1.0 - std::abs(2.7 * t - 0.31 * std::abs(i)));
    for (int j = 0; j < 2; ++j) {
      const Vec2 c = row + Vec2(-18.0 * f * j, 14.5 * j);
      for (int k = 0; k < 6; ++k) {
        cell[k] = c + Vec2(11.25 * std::cos(k * PI / 3.0), 15.7 * std::sin(k * PI / 3.0));
      }
      canvas.draw_polygon(cell, at(WARD_BLUE, (0.075 + 0.26 * pulse) * a));
      canvas.draw_polyline(cell, at(WARD_WHITE, (0.24 + 0.66 * pulse) * a), 1.6, true, true);
    }
  }
}

void ImpactArt::_shattered(engine::Canvas& canvas, Vec2 o, double f, double t, double a, bool reduced) {
  const double phase = reduced ? 0.31 : Ink::smoothstep(0.0, 0.8, t);
  std::array<Vec2, CRACK.size() + 3> half;
  for (const double sigma : {-1.0, 1.0}) {
    const auto& rim = sigma < 0.0 ? UPPER_RIM : LOWER_RIM;
    const double w = sigma < 0.0 ? 28.0 : 13.0;
    // The halves start 6 px apart, and the squared term pulls both down like gravity. At phase 1
    // the upper one ends 42 - 33 = 9 px above `o`, the lower one 42 + 33 = 75 px below it.
    const Vec2 at_point = o + Vec2(phase * f * w, sigma * (3.0 + 39.0 * phase) + 33.0 * phase * phase);
    const double turn = 0.32 * phase * sigma;
    for (std::size_t i = 0; i < half.size(); ++i) {
      // Turned before it is mirrored by `f`, so the picture for f = -1 is the exact mirror image
      // of the other.
      const Vec2 q = (i < CRACK.size() ? CRACK[i] : rim[i - CRACK.size()]).rotated(turn);
      half[i] = at_point + Vec2(q.x * f, q.y);
    }
    canvas.draw_polygon(half, at(SHARD_FILL, 0.51 * a));
    canvas.draw_polyline(half, at(SHARD_SHADOW, 0.82 * a), 6.0, true, true);
    canvas.draw_polyline(half, at(SHARD_EDGE, a), 3.1, true, true);
    canvas.draw_polyline(std::span<const Vec2>(half).first(CRACK.size()), at(SHARD_CRACK, a), 3.8);
  }
}

void ImpactArt::_streaks(engine::Canvas& canvas, const ArenaEffect& effect, double f, double t, double gain,
                         bool reduced) {
  const double alpha = gain * std::sin(PI * t);
  if (alpha <= 0.0) return;
  const Color glow = at(Ink::lightened(effect.color, 0.36), 0.22 * alpha);
  const Color line = at(Color::white(), 0.78 * alpha);
  std::array<Vec2, STREAK_POINTS> streak;
  const int count = reduced ? 1 : 3;
  for (int i = 0; i < count; ++i) {
    // The streaks start ahead of the hero and slide backward.
    const Vec2 q = effect.pos + Vec2(f * (66.0 + 14.0 * i - 118.0 * t), 21.0 * i - 23.0);
    const Vec2 e(-f * (54.0 + 11.0 * i), -31.0);
    for (int k = 0; k < STREAK_POINTS; ++k) {
      // 11.0 is STREAK_POINTS - 1, which puts the last point at u = 1; the two must change
      // together.
      const double u = k / 11.0;
      streak[k] = q + e * u + Vec2(0.0, 13.0 * std::sin(PI * u));
    }
    canvas.draw_polyline(streak, glow, 6.0);
    canvas.draw_polyline(streak, line, 1.6);
  }
}

void ImpactArt::_fusion(engine::Canvas& canvas, const ArenaEffect& effect, double t, double gain, bool reduced) {
  const double envelope = gain * (1.0 - Ink::smoothstep(0.35, 1.0, t));
  if (envelope <= 0.0) return;
  // Cubic ease-out from 22 to 76 px: at t = 0.5 it is already 22 + 54 * 0.875 = 69.25.
  const double radius = 22.0 + 54.0 * (1.0 - std::pow(1.0 - t, 3.0));
  const Vec2 p = effect.pos;
  for (int half = 0; half < 2; ++half) {
    const Color hue = half == 0 ? effect.color : effect.partner;
    const double start = PI * half + (reduced ? 0.22 : 2.4 * t);
    const double finish = start + 0.9 * PI;
    canvas.draw_arc(p, radius, start, finish, FUSION_SEGMENTS, at(hue, 0.24 * envelope), 11.0);
    canvas.draw_arc(p, radius, start, finish, FUSION_SEGMENTS, at(Ink::lightened(hue, 0.25), envelope), 3.2);
    if (reduced) continue;
    canvas.draw_circle(p + Vec2::from_angle(finish) * radius, 4.0, at(Color::white(), envelope));
    const Color head = at(Ink::lightened(hue, 0.48), envelope);
    for (int j = 0; j < 3; ++j) {
      const Vec2 e = Vec2::from_angle(start + 0.22 + 0.82 * j);
      const Vec2 n(e.y, -e.x);
      const Vec2 q = p + e * (radius + 13.0);
      const std::array<Vec2, 4> arrow = {q + n * 4.0, q + e * 11.0, q - n * 4.0, q - e * 6.0};
      canvas.draw_polygon(arrow, head);
    }
  }
}

}  // namespace velkor
