/*
 * Paints the card cover in three independent pieces: the velvet backing, the rune, and the burst
 * of the opening. Coordinates are the fixed units of FACE and CENTER and are not scaled here, so a
 * card of another size needs its canvas scaled by the caller. Motion is computed afresh from the
 * time and pulse passed in, so equal values give an equal picture and no call depends on an
 * earlier one. Within a piece, later draw calls cover earlier ones, which makes their order part
 * of the design.
 */
#include "shop/mystery_paint.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>
#include <vector>

#include "engine/flat_box.h"
#include "engine/rect2.h"
#include "kit/ui_kit.h"

namespace velkor {

using engine::Canvas;
using engine::Color;
using engine::Rect2;
using engine::Vec2;

namespace {

constexpr double PI = std::numbers::pi;
constexpr Color OUTER_FILL = Color::hex(0x2b1718ff);
constexpr Color INNER_FILL = Color::hex(0x130f25ff);
constexpr Color INNER_EDGE = Color::hex(0xffcf76ff);
constexpr Color INNER_GLOW = Color::hex(0x6a326cff);
constexpr Color LATTICE = Color::hex(0xd0a4ff0d);
constexpr Color DARK_ORNAMENT = Color::hex(0x8e5126ff);
constexpr Color DARKER_ORNAMENT = Color::hex(0x804220ff);
constexpr Color STUD = Color::hex(0x512913ff);
constexpr Color BAND = Color::hex(0x442424ff);
constexpr Color RUNE_DISC = Color::hex(0x171027ff);
constexpr Color RING_BROWN = Color::hex(0x3b2314ff);
// Tied to the PI / 3 used in segment() and rune(): six such arcs close the circle, and another
// count would leave a hole or an overlap unless those angles change too.
constexpr int SEGMENTS = 6;
constexpr int ARC_POINTS = 24;
constexpr int SHARDS = 27;
constexpr int GLINTS = 8;

// The clamp lets callers pass a raw energy() value, which can exceed 1: a hot rune with a pulse of
// 1 peaks at 0.47 + 0.25 + 0.25 + 0.21 = 1.18.
Color alpha(Color color, double a) { return color.with_alpha(static_cast<float>(std::clamp(a, 0.0, 1.0))); }

void box(Canvas& canvas, const Rect2& rect, Color fill, Color border, int radius, int width) {
  UiKit::style_no_pad(fill, border, radius, width)->draw(canvas, rect);
}

// The soft glow sprite stretched over `size`, centred on `at`.
void glow(Canvas& canvas, Vec2 at, Vec2 size, Color tint) {
  if (const auto sprite = UiKit::glow_texture()) {
    canvas.draw_texture_rect(sprite, Rect2(at - size / 2, size), tint);
  }
}

// Returns count + 1 points, because both end angles are included. The count divides the sweep, so
// it must be at least 1.
std::vector<Vec2> arc_points(Vec2 centre, double radius, double from, double to, int count) {
  std::vector<Vec2> points;
  points.reserve(static_cast<size_t>(count) + 1);
  for (int i = 0; i <= count; ++i) {
    const double a = from + (to - from) * i / count;
    points.emplace_back(centre.x + radius * std::cos(a), centre.y + radius * std::sin(a));
  }
  return points;
}

// One brass ornament, drawn in the top-left corner's units and mirrored into
// the corner (mirror_x, mirror_y).
void ornament(Canvas& canvas, bool mirror_x, bool mirror_y, Color rim) {
  // Reflects a point across the face: with mirror_x, (4, 64) becomes (276, 64). Everything below
  // goes through it, so a shape is edited once, in top-left units.
  const auto at = [mirror_x, mirror_y](Vec2 p) {
    return Vec2(mirror_x ? MysteryPaint::FACE.x - p.x : p.x, mirror_y ? MysteryPaint::FACE.y - p.y : p.y);
  };
  const std::array<Vec2, 8> shape = {Vec2(4, 64),  Vec2(4, 14),  Vec2(14, 4),  Vec2(64, 4),
                                     Vec2(44, 11), Vec2(27, 11), Vec2(11, 27), Vec2(11, 44)};
  // Paired with `shape` by index, one shade per vertex; adding or moving a point means changing
  // both arrays.
  const std::array<Color, 8> shades = {MysteryPaint::BRASS, MysteryPaint::EDGE, MysteryPaint::BRASS,
                                       MysteryPaint::BRASS, DARK_ORNAMENT,      MysteryPaint::EDGE,
                                       MysteryPaint::BRASS, DARKER_ORNAMENT};
  std::array<Vec2, 8> points;
  std::transform(shape.begin(), shape.end(), points.begin(), at);
  canvas.draw_polygon(points, shades);
  canvas.draw_line(at(Vec2(6, 40)), at(Vec2(40, 6)), MysteryPaint::BRASS, 1.5);
  // The curl is computed unmirrored and then reflected point by point, so its open side flips with
  // the corner. Mirroring the centre alone would leave it turning the same way in all four.
  std::vector<Vec2> curl = arc_points(Vec2(26, 46), 10, 1.5, 6.1, ARC_POINTS);
  std::transform(curl.begin(), curl.end(), curl.begin(), at);
  canvas.draw_polyline(curl, MysteryPaint::BRASS, 1.5);
  canvas.draw_circle(at(Vec2(26, 55)), 2.8, MysteryPaint::EDGE);
  canvas.draw_circle(at(Vec2(14, 14)), 5, STUD);
  canvas.draw_circle(at(Vec2(14, 14)), 3, rim);
  canvas.draw_line(at(Vec2(15, 69)), at(Vec2(15, 138)), alpha(MysteryPaint::BRASS, 0.54), 1.5);
}

// Ten rows 32 apart centred on the face, from y = 41 to 329. Odd rows shift by 17, half the column
// step of 34, so their rhombi sit between those of the rows next to them. The rightmost tip is 242
// + 17 + 13 = 272, just inside the inner panel's edge at 273.
void lattice(Canvas& canvas) {
  for (int row = 0; row < 10; ++row) {
    const double y = MysteryPaint::FACE.y / 2 - 4.5 * 32 + 32 * row;
    const double shift = row % 2 == 1 ? 17 : 0;
    for (int col = 0; col < 7; ++col) {
      const double x = MysteryPaint::FACE.x / 2 - 3 * 34 + 34 * col + shift;
      // The first point is repeated at the end, since a polyline does not close itself.
      const std::array<Vec2, 5> outline = {Vec2(x, y - 17), Vec2(x + 13, y), Vec2(x, y + 17), Vec2(x - 13, y),
                                           Vec2(x, y - 17)};
      canvas.draw_polyline(outline, LATTICE, 1.0);
    }
  }
}

// One of the six ring segments, pushed outward by `push` along its middle.
void segment(Canvas& canvas, double start, double push) {
  const double width = PI / 3;
  const double middle = start + width / 2;
  // The push moves the centre of the arcs instead of growing their radii, so the bands, ticks and
  // gem of a segment travel as one rigid piece.
  const Vec2 centre = MysteryPaint::CENTER + Vec2(std::cos(middle), std::sin(middle)) * push;
  struct Band {
    double radius;
    Color color;
    double width;
    double gap;
  };
  // Drawn widest first: the brown band spans radii 67.5 to 80.5 and serves as a backing for the
  // three narrower ones. The gap is an angle cut from both ends, which keeps a thin joint between
  // neighbours even when the ring is closed.
  const std::array<Band, 4> bands = {{{74, RING_BROWN, 13, 0.018},
                                      {76, MysteryPaint::BRASS, 6, 0.018},
                                      {79, MysteryPaint::EDGE, 1.5, 0.024},
                                      {68, UiKit::GOLD, 2, 0.024}}};
  for (const Band& band : bands) {
    canvas.draw_arc(centre, band.radius, start + band.gap, start + width - band.gap, ARC_POINTS, band.color,
                    band.width);
  }
  // Seven ticks divide the segment into eighths; 0 and 8 are left out because they would fall on
  // the joints.
  for (int k = 1; k <= 7; ++k) {
    const double a = start + width * k / 8;
    const Vec2 dir(std::cos(a), std::sin(a));
    canvas.draw_line(centre + dir * 71, centre + dir * 76, MysteryPaint::EDGE, 1);
  }
  MysteryPaint::gem(canvas, centre + Vec2(std::cos(middle), std::sin(middle)) * 74, 5, 6, MysteryPaint::EDGE);
}

// Rotates a fixed zigzag, laid along the x axis from radius 46 to 84, around CENTER. That span
// crosses the whole ring, and the crack stays in place when the segments are pushed outward.
void crack(Canvas& canvas, double angle, Color wide, Color thin) {
  static constexpr std::array<Vec2, 6> PATH = {Vec2(46, 0), Vec2(59, -5), Vec2(57, 1),
                                               Vec2(69, 0), Vec2(74, 3),  Vec2(84, 0)};
  const double c = std::cos(angle);
  const double s = std::sin(angle);
  std::array<Vec2, 6> points;
  for (size_t i = 0; i < PATH.size(); ++i) {
    points[i] = MysteryPaint::CENTER + Vec2(PATH[i].x * c - PATH[i].y * s, PATH[i].x * s + PATH[i].y * c);
  }
  canvas.draw_polyline(points, wide, 4.0);
  canvas.draw_polyline(points, thin, 1.5);
}

}  // namespace

void MysteryPaint::gem(Canvas& canvas, Vec2 at, double hw, double hh, Color color) {
  const std::array<Vec2, 4> points = {at + Vec2(0, -hh), at + Vec2(hw, 0), at + Vec2(0, hh), at + Vec2(-hw, 0)};
  canvas.draw_polygon(points, color);
}

// The tint's own alpha scales the halo and both gems, so a caller can fade a glint as a whole. A
// size of zero or less draws nothing, which is how shards() ends its sparks.
void MysteryPaint::glint(Canvas& canvas, Vec2 at, double size, Color tint) {
  if (size <= 0) return;
  glow(canvas, at, Vec2(6 * size, 6 * size), alpha(tint, 0.65 * tint.a));
  gem(canvas, at, size / 4, 1.35 * size, alpha(UiKit::GOLD_2, tint.a));
  gem(canvas, at, size, size / 4, alpha(UiKit::GOLD_2, tint.a));
}

void MysteryPaint::velvet(Canvas& canvas, Color accent, bool hot) {
  const Color rim = hot ? EDGE : BRASS;
  box(canvas, Rect2(2, 2, FACE.x - 4, FACE.y - 4), OUTER_FILL, rim, 15, 3);
  const Rect2 inner(7, 7, FACE.x - 14, FACE.y - 14);
  box(canvas, inner, INNER_FILL, INNER_EDGE, 12, 1);
  glow(canvas, inner.position + inner.size / 2, inner.size, INNER_GLOW);
  lattice(canvas);
  for (const bool mx : {false, true}) {
    for (const bool my : {false, true}) ornament(canvas, mx, my, rim);
  }
  // Centred under the rune: 41 + 198 / 2 = 140, the x of CENTER. The small gems further down
  // repeat the 333 top and half the height, so moving the band means moving them as well.
  box(canvas, Rect2(41, 333, 198, 31), BAND, BRASS, 8, 1);
  for (const double side : {-1.0, 1.0}) {
    const Vec2 out = CENTER + Vec2(120 * side, 0);
    canvas.draw_line(out, out - Vec2(47 * side, 0), BRASS, 1.5);
    gem(canvas, out, 7, 16, rim);
    gem(canvas, out, 4, 10, accent);
    gem(canvas, Vec2(CENTER.x + 87 * side, 333 + 15.5), 3, 5, EDGE);
  }
  // Comes last so that the light wash also covers the ornaments and the brighter border replaces
  // the rim drawn at the start.
  if (hot) {
    canvas.draw_rect(Rect2(2, 2, FACE.x - 4, FACE.y - 4), alpha(EDGE, 0.05));
    box(canvas, Rect2(2, 2, FACE.x - 4, FACE.y - 4), Color::transparent(), UiKit::GOLD_2, 15, 3);
  }
}

// At time 0, with no pulse and not hot, the phase is 0.5 and the result 0.595. The breathing
// repeats about every 2.3 seconds.
double MysteryPaint::energy(const Rune& state) {
  const double phase = 0.5 + 0.5 * std::sin(2.7 * state.time);
  return 0.47 + 0.25 * phase + 0.25 * state.pulse + (state.hot ? 0.21 : 0.0);
}

void MysteryPaint::rune(Canvas& canvas, const Rune& state) {
  const double power = energy(state);
  // While revealing, `time` has to count from the start of the reveal: any value from 0.24 up
  // gives a fully open ring at once. The square below eases the start, so at 0.12 s the push is
  // 0.25 * 21 = 5.25 of the final 21.
  const double opening = state.revealing ? std::min(1.0, state.time / 0.24) : 0.0;
  glow(canvas, CENTER, Vec2(244, 206), alpha(state.accent, power));
  canvas.draw_circle(CENTER, 76, RUNE_DISC);
  glow(canvas, CENTER, Vec2(148, 148), alpha(state.accent, power));
  for (int i = 0; i < SEGMENTS; ++i) segment(canvas, 0.18 + i * PI / 3, opening * opening * 21);
  for (int i = 0; i < SEGMENTS; ++i) {
    // Uses the same angles as the segment starts, so each crack runs along a joint.
    crack(canvas, 0.18 + i * PI / 3, alpha(state.accent, power * 0.56), alpha(state.light, power));
  }
  if (state.emblem) {
    const double radius = 60 + 3 * power;
    const float bright = static_cast<float>(std::min(1.25, 0.97 + 0.22 * power));
    canvas.draw_texture_rect(state.emblem, Rect2(CENTER - Vec2(radius, radius), Vec2(2 * radius, 2 * radius)),
                             Color(bright, bright, bright, 1.0f));
  }
  for (int i = 0; i < GLINTS; ++i) {
    const double a = 2 * PI * i / GLINTS + 0.15 * state.time;
    // Cubing the wave keeps a glint small for most of its cycle and lets it flare briefly: a wave
    // of 0.5 gives size 2.5, a wave of 1 gives 6. The 17 * i offset keeps the eight from flaring
    // together.
    const double wave = 0.5 + 0.5 * std::sin(2.2 * state.time + 17 * i);
    const Vec2 at = CENTER + Vec2(97 * std::cos(a), 75 * std::sin(a));
    glint(canvas, at, 2 + 4 * wave * wave * wave, i % 2 == 1 ? EDGE : state.light);
  }
}

void MysteryPaint::shards(Canvas& canvas, Color light, double time) {
  // Rises to full at CRACK and is gone by 0.36, the same moment as FLIP.
  const double flash = UiKit::smoothstep(0, CRACK, time) * (1 - UiKit::smoothstep(CRACK, 0.36, time));
  // Shards rest at radius 48 until 0.1 s, then run to 1 at FINISH; the clamp holds both ends.
  const double progress = std::clamp((time - 0.1) / (FINISH - 0.1), 0.0, 1.0);
  const double fade = 1 - progress;
  glow(canvas, CENTER, Vec2(330, 330), alpha(UiKit::GOLD_2, flash));
  glow(canvas, CENTER, Vec2(278, 56), alpha(light, flash));
  for (int i = 0; i < SHARDS; ++i) {
    // Steps of 2.4 radians, close to the golden angle, scatter the shards evenly without visible
    // spokes.
    const double a = 2.4 * i;
    const Vec2 dir(std::cos(a), std::sin(a));
    // Fast at first, then slowing: halfway through, fade is 0.5 and a shard has covered 75 % of
    // its reach, which is 42 to 86 depending on i. The added downward term grows with the square
    // of progress, like a fall.
    const double distance = 48 + (1 - fade * fade) * (42 + 11 * (i % 5));
    const Vec2 at = CENTER + dir * distance + Vec2(0, progress * progress * 95);
    const Color tint = i % 2 == 1 ? light : UiKit::GOLD;
    canvas.draw_line(at - dir * (13 * fade), at, alpha(tint, fade), 1.5);
    // Passes full alpha on purpose of the shape: the spark vanishes by shrinking with fade, while
    // its trail above loses both length and opacity.
    glint(canvas, at, fade * (3 + i % 4), alpha(tint, 1.0));
  }
}

}  // namespace velkor
