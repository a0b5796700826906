/*
 * Paints a school's emblem in layers: optional halo discs, a dark disc, a ring with a short
 * highlight, then either the school's picture or a vector glyph. configure looks up the three
 * colours once and keeps them, and draw uses the kept values, so writing school_id alone changes
 * the picture or glyph but leaves the old colours. Radii are fractions of the control's size, so
 * the emblem scales with it, while line widths stay in plain pixels. Later shapes cover earlier
 * ones, which makes the order of the calls part of the picture.
 */
#include "kit/school_sigil.h"

#include <cmath>
#include <numbers>

#include "catalog/game_database.h"
#include "engine/canvas.h"
#include "kit/asset_loader.h"
#include "kit/emblem_paint.h"

namespace velkor {

using engine::Canvas;
using engine::Color;
using engine::Vec2;

namespace {

constexpr double PI = EmblemPaint::PI;
constexpr Color FIRE_MAIN = Color::hex(0xff7346ff);
constexpr Color FIRE_LIGHT = Color::hex(0xffc178ff);
constexpr Color FIRE_DARK = Color::hex(0x35151aff);
constexpr Color UNKNOWN_DARK = Color::hex(0x1a1425ff);
// The blood glyph takes its highlight from this fixed translucent pink instead of the school's
// light colour.
constexpr Color BLOOD_SHINE(1.0f, 0.82f, 0.84f, 0.78f);

Vec2 polar(double angle, double radius) { return Vec2(std::cos(angle) * radius, std::sin(angle) * radius); }

}  // namespace

// The colours match the default school_id "fire", so a sigil that was never configured has disc,
// ring and glyph in agreement.
SchoolSigil::SchoolSigil() : _main(FIRE_MAIN), _light(FIRE_LIGHT), _dark(FIRE_DARK) {
  set_mouse_filter(MouseFilter::ignore);
}

// Applies sigil_size again, so a size written straight to the field before the sigil was added
// still counts. A mouse filter set before that moment is overwritten here.
void SchoolSigil::on_enter_tree() {
  set_mouse_filter(MouseFilter::ignore);
  set_custom_minimum_size(Vec2(sigil_size, sigil_size));
  request_redraw();
}

void SchoolSigil::configure(std::string_view p_school, double p_size, bool p_glow) {
  school_id = std::string(p_school);
  sigil_size = p_size;
  glow = p_glow;
  _main = EmblemPaint::parse(GameDatabase::school_color(school_id), Color::white());
  _light = EmblemPaint::parse(GameDatabase::school_light(school_id), Color::white());
  // The record is read only after has_school confirms the id; for other ids the dark colour is
  // left to the UNKNOWN_DARK argument below.
  const std::string_view dark = GameDatabase::has_school(school_id) ? GameDatabase::school(school_id).dark : "";
  _dark = EmblemPaint::parse(dark, UNKNOWN_DARK);
  set_custom_minimum_size(Vec2(p_size, p_size));
  set_mouse_filter(MouseFilter::ignore);
  request_redraw();
}

void SchoolSigil::draw(Canvas& canvas) {
  const double smaller = std::min(size().x, size().y);
  // A control without a size yet falls back to sigil_size and centres on half of it. Otherwise the
  // smaller side rules: a 60 x 44 control gives s = 44, c = (30, 22) and r = 21.
  const double s = smaller > 0.0 ? smaller : sigil_size;
  const Vec2 c = smaller > 0.0 ? size() / 2.0 : Vec2(s / 2, s / 2);
  const double r = s / 2.0 - 1.0;
  // A side of 2 px or less leaves no radius once the 1 px margin is taken off.
  if (r <= 0.0) return;

  if (glow) {
    // The halo reaches past the box: at s = 44 its radius is 1.08 x 21 = 22.68, while half the
    // side is 22.
    canvas.draw_circle(c, 1.08 * r, EmblemPaint::alpha(_main, 0.07));
    canvas.draw_circle(c, 0.92 * r, EmblemPaint::alpha(_main, 0.06));
  }
  canvas.draw_circle(c, r, EmblemPaint::alpha(_dark, 0.82));
  // Half of the 1.25 px stroke lies outside its radius, so the ring ends at r - 0.125, just within
  // the disc's edge.
  canvas.draw_arc(c, r - 0.75, 0.0, 2 * PI, 48, EmblemPaint::alpha(_main, 0.55), 1.25, true);
  canvas.draw_arc(c, 0.78 * r, -0.4, 2.1, EmblemPaint::arc_points(24), EmblemPaint::alpha(_light, 0.17), 1.0, true);

  if (const auto icon = AssetLoader::school_icon(school_id)) {
    const double side = 0.86 * s;
    canvas.draw_texture_rect(icon, engine::Rect2(c - Vec2(side / 2, side / 2), Vec2(side, side)));
    // The arc spans 2 PI - 0.2 radians, which leaves a small opening between -0.6 and -0.4. The
    // return that follows keeps the glyph off the picture.
    canvas.draw_arc(c, r - 1.25, -0.4, 2 * PI - 0.6, EmblemPaint::arc_points(48), EmblemPaint::alpha(_light, 0.34), 1.1, true);
    return;
  }
  // The farthest glyph point is the small dot of "velkor", about 1.5 units from the centre. With a
  // unit of 0.54 r that is roughly 0.81 r, so the shapes stay within the ring.
  draw_glyph(canvas, c, 0.54 * r);
}

// Coordinates in the shapes below are multiples of u measured from c. An id that matches no branch
// gets a plain disc in the main colour.
void SchoolSigil::draw_glyph(Canvas& canvas, Vec2 c, double u) const {
  const auto at = [&](double x, double y) { return EmblemPaint::at(c, u, x, y); };
  const auto shape = [&](std::initializer_list<Vec2> points) { return EmblemPaint::points(c, u, points); };

  if (school_id == "fire") {
    canvas.draw_polygon(shape({{0, -1.3}, {0.62, -0.2}, {0.42, 0.66}, {0, 1.05}, {-0.46, 0.58}, {-0.54, -0.08},
                               {-0.1, 0.16}, {-0.16, -0.48}}),
                        _main);
    canvas.draw_circle(at(0, 0.55), 0.28 * u, _light);
  } else if (school_id == "ice") {
    for (const double angle : {-PI / 2, -PI / 6, PI / 6, PI / 2, 5 * PI / 6, 7 * PI / 6}) {
      const Vec2 out = polar(angle, 1.0);
      // Each line runs through the centre to both sides, so only the first three of the six angles
      // draw one. The other three are their opposites and add just a twig.
      if (angle <= PI / 6) canvas.draw_line(c - out * (1.22 * u), c + out * (1.22 * u), _main, 2.0);
      const Vec2 base = c + out * (0.48 * 1.22 * u);
      const Vec2 twig = (out * 0.4 + polar(angle + 0.7, 0.34 * u)) * 0.6;
      canvas.draw_line(base, base + twig, _light, 1.2);
    }
    canvas.draw_circle(c, 0.16 * u, _light);
  } else if (school_id == "poison") {
    canvas.draw_polygon(shape({{0, -1.15}, {0.82, 0.18}, {0.45, 0.9}, {0, 1.05}, {-0.5, 0.8}, {-0.8, 0.1}}), _main);
    canvas.draw_circle(at(-0.26, 0.2), 0.16 * u, _light);
    canvas.draw_circle(at(0.44, -0.3), 0.1 * u, EmblemPaint::alpha(_light, 0.7));
  } else if (school_id == "shadow") {
    // Sweeping from -2.0 to 2.25 radians leaves about 2 radians open on the left, which makes the
    // crescent.
    canvas.draw_arc(c, 0.78 * u, -2.0, 2.25, EmblemPaint::arc_points(24), _main, 4.0);
    canvas.draw_arc(at(0.3, 0), 0.6 * u, -2.0, 2.25, EmblemPaint::arc_points(24), EmblemPaint::alpha(_light, 0.55), 1.2);
    canvas.draw_circle(at(-0.25, -0.15), 0.12 * u, _light);
    canvas.draw_line(at(-0.55, 0.55), at(0.55, -0.55), EmblemPaint::alpha(_main, 0.25), 1.0);
  } else if (school_id == "light") {
    canvas.draw_circle(c, 0.47 * u, _main);
    canvas.draw_circle(c, 0.26 * u, _light);
    for (int k = 0; k < 8; ++k) {
      const Vec2 ray = polar(k * PI / 4, 1.0);
      canvas.draw_line(c + ray * (0.65 * u), c + ray * (1.24 * u), EmblemPaint::alpha(_main, 0.88), 1.6);
    }
  } else if (school_id == "lightning") {
    const auto bolt = shape({{0.22, -1.25}, {-0.68, 0.06}, {-0.08, 0.02}, {-0.3, 1.22}, {0.76, -0.2}, {0.16, -0.14}});
    canvas.draw_polygon(bolt, _main);
    canvas.draw_polyline(bolt, EmblemPaint::alpha(_light, 0.85), 1.1);
  } else if (school_id == "necro") {
    canvas.draw_circle(at(0, -0.16), 0.78 * u, _main);
    canvas.draw_rect(engine::Rect2(at(-0.34, 0.45), Vec2(0.68 * u, 0.44 * u)), _main);
    // Eyes, nose and teeth are painted in the dark colour over the skull, so they must come after
    // the two main shapes.
    canvas.draw_circle(at(-0.3, -0.12), 0.17 * u, _dark);
    canvas.draw_circle(at(0.3, -0.12), 0.17 * u, _dark);
    canvas.draw_polygon(shape({{0, 0.1}, {0.12, 0.3}, {-0.12, 0.3}}), _dark);
    canvas.draw_line(at(-0.18, 0.6), at(-0.18, 1.0), _dark, 1.5);
    canvas.draw_line(at(0.18, 0.6), at(0.18, 1.0), _dark, 1.5);
  } else if (school_id == "blood") {
    canvas.draw_polygon(shape({{0, -1.25}, {0.72, 0.06}, {0.35, 0.86}, {0, 1.05}, {-0.38, 0.82}, {-0.72, 0.02}}),
                        _main);
    canvas.draw_circle(at(-0.16, 0.12), 0.17 * u, BLOOD_SHINE);
  } else if (school_id == "velkor") {
    std::vector<Vec2> star;
    // Even steps go out to 1.25 u and odd ones to 0.38 u, giving four long points with notches
    // between them, starting at -PI / 2.
    for (int k = 0; k < 8; ++k) star.push_back(c + polar(-PI / 2 + k * PI / 4, (k % 2 == 0 ? 1.25 : 0.38) * u));
    canvas.draw_polygon(star, _main);
    canvas.draw_circle(c, 0.2 * u, _light);
    canvas.draw_circle(at(1.25, 0.65), 0.1 * u, EmblemPaint::alpha(_light, 0.7));
  } else if (school_id == "tactics") {
    canvas.draw_polygon(
        shape({{0, -1.12}, {0.92, -0.62}, {0.68, 0.56}, {0, 1.18}, {-0.68, 0.56}, {-0.92, -0.62}}), _main);
    canvas.draw_polyline(shape({{-0.46, -0.1}, {0, -0.55}, {0.46, -0.1}}), _dark, 2.0);
    canvas.draw_line(at(0, -0.35), at(0, 0.55), _dark, 2.0);
  } else {
    canvas.draw_circle(c, 0.6 * u, _main);
  }
}

}  // namespace velkor
