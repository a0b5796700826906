/*
 * Turns the shapes of a painted card scene into canvas primitives: glows, stars, rays, crystals,
 * emblems and tendrils. Small strokes build the larger ones: star() lays a halo() first, burst()
 * and trails() are made of ray() pairs, and orbit(), shield() and tendrils() end in stars. Colours
 * come from the call or from the shared tones. Both the canvas and the tones are held by
 * reference, so they must outlive the strokes object. Later primitives cover earlier ones, so the
 * order of the draw calls is part of each picture.
 */
#include "kit/skill_painting_strokes.h"

#include <array>
#include <cmath>
#include <cstdlib>
#include <numbers>
#include <vector>

#include "engine/canvas.h"
#include "engine/transform2d.h"
#include "kit/asset_loader.h"
#include "kit/emblem_paint.h"
#include "kit/skill_painting.h"
#include "kit/ui_kit.h"

namespace velkor {

using engine::Color;
using engine::Vec2;

namespace {

constexpr double TAU = 2.0 * std::numbers::pi;

Vec2 polar(double angle, double radius) { return Vec2(std::cos(angle) * radius, std::sin(angle) * radius); }
// The unit perpendicular on the left of a→b as seen on screen (up for a rightward direction).
Vec2 upper_side(Vec2 a, Vec2 b) {
  // From (0, 0) to (10, 0) the direction is (1, 0) and the result (0, -1), which is up because y
  // grows downward.
  const Vec2 d = (b - a).normalized();
  return Vec2(d.y, -d.x);
}

}  // namespace

void SkillPaintingStrokes::halo(Vec2 point, double radius, Color tint) {
  const auto glow = UiKit::glow_texture();
  // Without the glow sprite the shape drawn over the halo still appears, only without its shine.
  if (!glow || radius <= 0.0) return;
  _canvas.draw_texture_rect(glow, engine::Rect2(point - Vec2(radius, radius), Vec2(2 * radius, 2 * radius)), tint);
}

void SkillPaintingStrokes::star(Vec2 point, double r, Color color) {
  halo(point, 2.7 * r, color);
  std::array<Vec2, 8> points;
  // Points lie 45° apart: even ones at the full radius, odd ones at 0.18 of it, which pinches the
  // octagon into four thin spikes. The colour tints only the halo.
  for (int k = 0; k < 8; ++k) points[k] = point + polar(k * std::numbers::pi / 4, k % 2 == 0 ? r : 0.18 * r);
  _canvas.draw_polygon(points, Color::white());
}

void SkillPaintingStrokes::ray(Vec2 a, Vec2 b, double width, Color color) {
  const Vec2 side = upper_side(a, b) * width;
  const std::array<Vec2, 3> points = {a + side, a - side, b};
  // The tip keeps the base's colour at alpha 0, so the ray fades without shifting hue.
  const std::array<Color, 3> colors = {color, color, EmblemPaint::alpha(color, 0.0)};
  _canvas.draw_polygon(points, colors);
}

void SkillPaintingStrokes::burst(Vec2 point, int count, double reach) {
  for (int i = 0; i < count; ++i) {
    const Vec2 u = polar(TAU * i / count, 1.0);
    // The cosine varies the length between 0.46 and 1.0 of the reach without random numbers, so a
    // burst looks the same on every draw. The rays start 16 and 21 units out, so a reach above
    // about 46 keeps every tip outside its base.
    const double d = reach * (0.73 + 0.27 * std::cos(7.0 * i));
    ray(point + u * 16.0, point + u * d, 7.0, EmblemPaint::alpha(_tones.accent, 0.82));
    ray(point + u * 21.0, point + u * d, 2.0, EmblemPaint::alpha(_tones.light, 0.94));
  }
}

void SkillPaintingStrokes::orbit(Vec2 radii, double turn, Vec2 point, Color tint) {
  std::array<Vec2, 64> ring;
  engine::Canvas::ellipse_points(Vec2(), radii, ring);
  const engine::Transform2D place = engine::Transform2D::translation(point) * engine::Transform2D::rotation(turn);
  // The points are moved in place before drawing, so ring[5] below is already the star's final
  // position.
  for (Vec2& p : ring) p = place.xform(p);
  _canvas.draw_polyline(ring, EmblemPaint::alpha(tint, 0.16), 6.0, true, true);
  _canvas.draw_polyline(ring, EmblemPaint::alpha(tint, 0.85), 1.2, true, true);
  star(ring[5], 4.0, tint);
}

void SkillPaintingStrokes::trails(Vec2 point, double turn, double length) {
  const engine::Transform2D place = engine::Transform2D::translation(point) * engine::Transform2D::rotation(turn);
  for (int j = -2; j <= 2; ++j) {
    const Vec2 from = place.xform(Vec2(0, 13.0 * j));
    // The middle streak is the longest and the streaks fan out: with a length of 100 it ends at x
    // = -100, while the outer two end at x = -80 and widen from y = ±26 to ±32.
    const Vec2 to = place.xform(Vec2(-length + 10.0 * std::abs(j), 16.0 * j));
    ray(from, to, 12.0, EmblemPaint::alpha(_tones.accent, 0.78));
    ray(from, to, 3.0, EmblemPaint::alpha(_tones.light, 0.86));
  }
}

void SkillPaintingStrokes::gem(Vec2 a, Vec2 b, double width, Color color) {
  const Vec2 widest = a + (b - a) * 0.36;
  const Vec2 side = upper_side(a, b) * width;
  // For a gem from (0, 0) to (100, 0) with width 10, the upper corner is (36, -10) and the lower
  // (36, 10).
  const Vec2 upper = widest + side;
  const Vec2 lower = widest - side;
  const std::array<Vec2, 4> outline = {a, upper, b, lower};
  // Drawn before the facets, which then cover the inner half of the line and leave a dark edge
  // outside.
  _canvas.draw_polyline(outline, EmblemPaint::alpha(UiKit::PANEL, 0.7), 2.0, true, true);
  const std::array<Vec2, 3> top = {a, upper, b};
  const std::array<Color, 3> top_colors = {color, UiKit::lightened(color, 0.7), Color::white()};
  _canvas.draw_polygon(top, top_colors);
  const std::array<Vec2, 3> bottom = {a, b, lower};
  const std::array<Color, 3> bottom_colors = {UiKit::darkened(color, 0.5), UiKit::lightened(color, 0.4),
                                              UiKit::darkened(color, 0.28)};
  _canvas.draw_polygon(bottom, bottom_colors);
  _canvas.draw_line(upper, b, Color::white(), 1.0);
}

void SkillPaintingStrokes::shield() {
  const std::array<Vec2, 8> rim = {Vec2(0, -64), Vec2(61, -42), Vec2(56, 9),  Vec2(41, 36),
                                   Vec2(0, 68),  Vec2(-41, 36), Vec2(-56, 9), Vec2(-61, -42)};
  _canvas.draw_polygon(rim, EmblemPaint::alpha(UiKit::darkened(_tones.accent, 0.64), 0.8));
  _canvas.draw_polyline(rim, EmblemPaint::alpha(_tones.accent, 0.5), 8.0, true, true);
  _canvas.draw_polyline(rim, _tones.light, 2.0, true, true);
  for (const double s : {-1.0, 1.0}) {
    // Each half is an open line from the top point to the bottom one, so the two meet there
    // without a seam down the middle.
    const std::array<Vec2, 5> inner = {Vec2(0, -57), Vec2(54 * s, -37), Vec2(49 * s, 9), Vec2(35 * s, 34),
                                       Vec2(0, 60)};
    _canvas.draw_polyline(inner, EmblemPaint::alpha(UiKit::PAINTING_GOLD, 0.87), 1.2, true);
    star(Vec2(59 * s, -42), 6.0, UiKit::PAINTING_GOLD);
  }
}

void SkillPaintingStrokes::droplet(Vec2 point, double r, Color color) {
  halo(point, 2.0 * r, color);
  const Color deep = UiKit::darkened(color, 0.34);
  _canvas.draw_circle(point, r, deep);
  // The base corners lie about 0.975 r from the centre, just inside the circle, so the tip joins
  // it without a gap. The apex leans slightly to the right.
  const std::array<Vec2, 3> tip = {point + Vec2(-0.87, -0.44) * r, point + Vec2(0.87, -0.44) * r,
                                   point + Vec2(0.18, -2.14) * r};
  _canvas.draw_polygon(tip, deep);
  // The smaller bright circle leaves a dark rim 0.14 r wide.
  _canvas.draw_circle(point, 0.86 * r, color);
  _canvas.draw_circle(point + Vec2(-0.34, -0.18) * r, 0.24 * r, Color::white());
}

void SkillPaintingStrokes::crest(Vec2 point, double diameter, double turn, bool mirrored, Color tint,
                                 std::string_view school) {
  const auto emblem = school == _tones.school ? _tones.emblem : AssetLoader::school_icon(school);
  if (!emblem) {
    star(point, 0.4 * diameter, _tones.light);
    return;
  }
  const double h = diameter / 2.0;
  const double left = mirrored ? h : -h;  // mirroring swaps the picture's left and right edges
  const engine::Transform2D place = engine::Transform2D::translation(point) * engine::Transform2D::rotation(turn);
  // Corners run top left, top right, bottom right, bottom left of the picture. With a diameter of
  // 100 and mirroring, the first lands at x = +50 instead of -50; the swap comes before the turn,
  // so the turn keeps its direction.
  const std::array<Vec2, 4> corners = {place.xform(Vec2(left, -h)), place.xform(Vec2(-left, -h)),
                                       place.xform(Vec2(-left, h)), place.xform(Vec2(left, h))};
  _canvas.draw_texture_quad(emblem, corners, tint);
}

void SkillPaintingStrokes::disc(Vec2 point, double r, Color color) { _canvas.draw_circle(point, r, color); }

void SkillPaintingStrokes::tendrils(int count) {
  for (int i = 0; i < count; ++i) {
    // Even tendrils run to the right and odd ones to the left.
    const double s = i % 2 == 0 ? 1.0 : -1.0;
    std::array<Vec2, 7> path;
    path[0] = Vec2(30 * s, -8.0 + 3.0 * i);
    for (int j = 0; j < 6; ++j) {
      // Each step goes 7 to 17 units outward, so a path never doubles back. Tendril 0 starts at
      // (30, -8) and its first step leads to about (42, -0.4). The cosine term depends only on the
      // tendril and gives it a steady drift up or down.
      path[j + 1] = path[j] + Vec2((12.0 + 5.0 * std::sin(j + i)) * s,
                                   11.0 * std::sin(1.7 * i + 3.0 * j) + 8.0 * std::cos(2.7 * i + 0.3));
    }
    _canvas.draw_polyline(path, EmblemPaint::alpha(_tones.accent, 0.4), 5.0, true);
    _canvas.draw_polyline(path, Color::white(), 1.6, true);
    star(path.back(), 6.0, _tones.light);
  }
}

}  // namespace velkor
