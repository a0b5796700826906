/*
 * Draws a hero's round emblem from an id, a size and a frame flag. configure() resolves the accent
 * and light colours from the game database and stores them; draw() uses the stored colours and
 * works out centre and radius from the current size. Painting goes back to front: glow, rings,
 * then either the portrait, which ends the draw, or the bust with its head-piece. Pen carries
 * canvas, centre and radius through these steps, so most shapes are written in units of the radius
 * and scale with the icon.
 */
#include "kit/hero_icon.h"

#include <cmath>
#include <numbers>
#include <span>
#include <vector>

#include "catalog/game_database.h"
#include "engine/canvas.h"
#include "engine/clock.h"
#include "engine/scene_tree.h"
#include "kit/asset_loader.h"
#include "kit/emblem_paint.h"
#include "kit/ui_kit.h"

namespace velkor {

using engine::Canvas;
using engine::Color;
using engine::Vec2;

namespace {

constexpr double PI = EmblemPaint::PI;
constexpr Color BACKING(0.035f, 0.027f, 0.07f, 1);
constexpr Color NECK = Color::hex(0x8b6f65ff);
constexpr Color SKIN = Color::hex(0xb89383ff);
constexpr Color EYE = Color::hex(0x1b1518ff);
constexpr Color MOUTH = Color::hex(0x714c47ff);

// The painting's disc, in units of r: inside the backing, so that no corner
// of the square picture shows past the rings.
constexpr double PORTRAIT_RADIUS = 0.84;
constexpr int PORTRAIT_SEGMENTS = 72;

// The square picture cut to the disc of `radius` around `c` that it fills
// edge to edge: a fan of textured triangles.
void draw_round_portrait(Canvas& canvas, const std::shared_ptr<const engine::Texture>& portrait, Vec2 c,
                         double radius) {
  // Point 0 is the centre and the rim takes points 1 to 72; points and uvs must grow together
  // because one index addresses both.
  std::vector<Vec2> points{c};
  std::vector<Vec2> uvs{Vec2(0.5, 0.5)};
  std::vector<int> indices;
  for (int i = 0; i < PORTRAIT_SEGMENTS; ++i) {
    const double a = 2 * PI * i / PORTRAIT_SEGMENTS;
    const Vec2 dir(std::cos(a), std::sin(a));
    points.push_back(c + dir * radius);
    // Texture coordinates run from 0 to 1, so half a unit from the middle reaches the picture's
    // edge: angle 0 samples (1, 0.5).
    uvs.push_back(Vec2(0.5, 0.5) + dir * 0.5);
    // The first triangle is (0, 1, 2); the last, at i = 71, wraps back to rim point 1 as (0, 72,
    // 1) and closes the disc.
    const int next = i + 1 < PORTRAIT_SEGMENTS ? i + 2 : 1;
    indices.insert(indices.end(), {0, i + 1, next});
  }
  const Color white = Color::white();
  canvas.draw_triangles(portrait, points, uvs, std::span<const Color>(&white, 1), indices);
}

}  // namespace

// Points and lengths in units of r around the centre c.
struct HeroIcon::Pen {
  // Held by reference, so a Pen must not outlive the draw call that builds it.
  Canvas& canvas;
  Vec2 c;
  double r;

  Vec2 at(double x, double y) const { return EmblemPaint::at(c, r, x, y); }
  Vec2 at(Vec2 p) const { return at(p.x, p.y); }
  void disc(Vec2 centre, double radius, Color color) const { canvas.draw_circle(at(centre), radius * r, color); }
  // The ends are in units but the width is in pixels, so a line keeps its thickness at every icon
  // size.
  void line(Vec2 from, Vec2 to, Color color, double width_px) const {
    canvas.draw_line(at(from), at(to), color, width_px);
  }
  void polygon(std::initializer_list<Vec2> shape, Color color) const {
    canvas.draw_polygon(EmblemPaint::points(c, r, shape), color);
  }
  // A polygon given relative to `origin` (both in units).
  void polygon_at(Vec2 origin, const std::vector<Vec2>& shape, Color color) const {
    std::vector<Vec2> points;
    for (const Vec2 p : shape) points.push_back(at(origin + p));
    canvas.draw_polygon(points, color);
  }
  // A hood around the head: an oval from `top` above to `bottom` below the
  // head centre, the face left open.
  void hood(Vec2 head, double top, double bottom, double half_width, Color color) const {
    std::vector<Vec2> outline;
    constexpr int STEPS = 28;
    for (int i = 0; i < STEPS; ++i) {
      const double a = 2 * PI * i / STEPS;
      // y grows downwards, so a negative sine lies above the head centre. With top 0.48 and bottom
      // 0.42, step 21 gives (0, -0.48) and step 7 gives (0, 0.42).
      const double reach = std::sin(a) < 0 ? top : bottom;
      outline.emplace_back(std::cos(a) * half_width, std::sin(a) * reach);
    }
    polygon_at(head, outline, color);
    // Painted over the filled oval, this skin disc is what opens the face.
    disc(head + Vec2(0, 0.03), 0.21, SKIN);
  }
  // Hair over the top of the head, its fringe `fringe` above the head centre.
  void hair(Vec2 head, double fringe, Color color, int spikes = 0) const {
    std::vector<Vec2> outline;
    constexpr int STEPS = 14;
    for (int i = 0; i <= STEPS; ++i) {
      const double a = PI + PI * i / STEPS;
      // The divisions are between integers, so `spikes` must not exceed 14 or the divisor becomes
      // zero. With 3 the test is i % 4 == 2, so point 2, for instance, reaches 0.48 instead of
      // 0.32.
      const bool spike = spikes > 0 && i % (STEPS / spikes) == STEPS / (2 * spikes);
      const double reach = spike ? 0.48 : 0.32;
      outline.emplace_back(std::cos(a) * reach * (spike ? 0.7 : 1.0), std::sin(a) * reach);
    }
    // The arc ended on the right, so these points run back to the left and close the outline along
    // the fringe. A fringe of 0.17 puts them at y -0.11, -0.17 and -0.11.
    outline.emplace_back(0.22, -fringe + 0.06);
    outline.emplace_back(0.0, -fringe);
    outline.emplace_back(-0.22, -fringe + 0.06);
    polygon_at(head, outline, color);
  }
};

HeroIcon::HeroIcon() { set_mouse_filter(MouseFilter::ignore); }

void HeroIcon::configure(std::string_view p_hero_id, double p_size, bool p_frame) {
  hero_id = std::string(p_hero_id);
  icon_size = p_size;
  show_frame = p_frame;
  const bool known = GameDatabase::has_hero(hero_id);
  const HeroRecord* record = known ? &GameDatabase::hero(hero_id) : nullptr;
  // An unknown hero and an unreadable colour both end in DEFAULT_ACCENT; the record is fetched
  // only after has_hero() has confirmed the id.
  _accent = EmblemPaint::parse(record ? std::string_view(record->color) : "", DEFAULT_ACCENT);
  const std::string school = record && !record->school.empty() ? record->school : "fire";
  _light = EmblemPaint::parse(GameDatabase::school_light(school), Color::white());
  _configured = true;
  set_custom_minimum_size(Vec2(p_size, p_size));
  set_mouse_filter(MouseFilter::ignore);
  request_redraw();
}

void HeroIcon::on_enter_tree() {
  set_mouse_filter(MouseFilter::ignore);
  set_custom_minimum_size(Vec2(icon_size, icon_size));
  // An icon configured before it was added keeps its colours; otherwise the public fields, as they
  // stand now, supply the arguments.
  if (!_configured) {
    configure(hero_id, icon_size, show_frame);
  } else {
    request_redraw();
  }
}

double HeroIcon::clock_ms() const {
  engine::SceneTree* owner = tree();
  // Outside a tree the time is 0, which leaves the mote at its middle height.
  return owner ? static_cast<double>(owner->clock().ticks_msec()) : 0.0;
}

void HeroIcon::draw(Canvas& canvas) {
  const double smaller = std::min(size().x, size().y);
  // A size of 100 by 64 gives s = 64, centre (50, 32) and r = 32. While either side is zero,
  // icon_size stands in for both radius and centre.
  const double s = smaller > 0.0 ? smaller : icon_size;
  const Vec2 c = smaller > 0.0 ? size() / 2.0 : Vec2(s / 2, s / 2);
  const double r = s / 2.0;
  if (r <= 0.0) return;
  const Pen pen{canvas, c, r};

  pen.disc({0, 0}, 0.98, EmblemPaint::alpha(_accent, 0.055));
  pen.disc({0, -0.08}, 0.58, EmblemPaint::alpha(_accent, 0.075));
  if (show_frame) {
    canvas.draw_arc(c, r - 1.0, 0.0, 2 * PI, 64, EmblemPaint::alpha(_accent, 0.58), 1.3);
    canvas.draw_arc(c, 0.91 * r, -0.8, 1.6, EmblemPaint::arc_points(24), EmblemPaint::alpha(_light, 0.22), 1.0);
  }
  if (const auto portrait = AssetLoader::hero_portrait(hero_id)) {
    pen.disc({0, 0}, 0.86, EmblemPaint::alpha(BACKING, 0.96));
    draw_round_portrait(canvas, portrait, c, PORTRAIT_RADIUS * r);
    if (show_frame) {
      canvas.draw_arc(c, r - 1.4, 0.0, 2 * PI, 64, EmblemPaint::alpha(_light, 0.34), 1.0);
      pen.disc({0.67, -0.64}, 0.055, EmblemPaint::alpha(_light, 0.7));
    }
    // The bust would cover the portrait, so the two never share a draw.
    return;
  }
  draw_bust(pen);
}

void HeroIcon::draw_bust(const Pen& pen) const {
  const double r = pen.r;
  pen.disc({0, 0}, 0.84, EmblemPaint::alpha(BACKING, 0.94));
  pen.disc({0, 0.18}, 0.64, EmblemPaint::alpha(_accent, 0.09));

  pen.polygon({{-0.74, 0.8}, {-0.52, 0.22}, {-0.18, 0.08}, {0.18, 0.08}, {0.52, 0.22}, {0.74, 0.8}, {0, 0.94}},
              EmblemPaint::alpha(UiKit::darkened(_accent, 0.72), 0.95));
  const auto edge = EmblemPaint::points(pen.c, r, {{-0.52, 0.22}, {-0.18, 0.08}, {0.18, 0.08}, {0.52, 0.22}});
  pen.canvas.draw_polyline(edge, EmblemPaint::alpha(_accent, 0.6), 1.0);

  // The neck spans y 0.05 to 0.27. The head disc drawn next reaches down to 0.08 and hides its
  // upper edge.
  pen.canvas.draw_rect(engine::Rect2(pen.at(-0.16, 0.05), Vec2(0.32 * r, 0.22 * r)), NECK);
  const Vec2 head(0, -0.2);
  pen.disc(head, 0.28, SKIN);
  // This must come before the face: a hood paints its own skin disc where the eyes go and would
  // cover them.
  draw_head_piece(pen, head);

  // The face.
  for (const double side : {-1.0, 1.0}) {
    // The pixel minimum keeps the eyes visible on small icons: at r = 32 the scaled radius is
    // 1.12, so 1.2 is used.
    pen.canvas.draw_circle(pen.at(head + Vec2(side * 0.12, 0.03)), std::max(1.2, 0.035 * r), EYE);
  }
  const double catch_light = std::max(0.8, 0.012 * r);
  // Both glints sit 0.015 left of their eye's centre and slightly above it, as if lit from one
  // side, so the two x values are not mirror images.
  pen.canvas.draw_circle(pen.at(head + Vec2(0.105, 0.024)), catch_light, _light);
  pen.canvas.draw_circle(pen.at(head + Vec2(-0.135, 0.024)), catch_light, _light);
  pen.canvas.draw_arc(pen.at(head + Vec2(0, 0.11)), 0.08 * r, 0.16, PI - 0.16, EmblemPaint::arc_points(10),
                      EmblemPaint::alpha(MOUTH, 0.7), std::max(0.7, 0.009 * r));

  // The collar and the chest gem.
  for (const double side : {-1.0, 1.0}) {
    pen.line({side * 0.34, 0.23}, {side * 0.12, 0.6}, EmblemPaint::alpha(_accent, 0.28), 1.0);
  }
  pen.disc({0, 0.38}, 0.14, EmblemPaint::alpha(_accent, 0.08));
  pen.disc({0, 0.38}, 0.065, EmblemPaint::alpha(_accent, 0.55));
  pen.canvas.draw_arc(pen.at(0, 0.38), 0.2 * r, 0.2, PI - 0.2, EmblemPaint::arc_points(12), EmblemPaint::alpha(_light, 0.16),
                      0.8);

  // The floating mote, on the tree's clock.
  const Vec2 mote(0.57, -0.5 + 0.02 * std::sin(0.002 * clock_ms()));
  pen.disc(mote, 0.16, EmblemPaint::alpha(_accent, 0.08));
  pen.disc(mote, 0.075, EmblemPaint::alpha(_accent, 0.85));
}

void HeroIcon::draw_head_piece(const Pen& pen, Vec2 head) const {
  // Points passed through h are offsets from the head centre; bare points in the branches below
  // are measured from the icon's centre. An id that matches no branch leaves the head bare.
  const auto h = [head](double x, double y) { return head + Vec2(x, y); };
  if (hero_id == "ignis") {
    pen.hair(head, 0.17, Color::hex(0x3b1b1fff));
    pen.polygon_at(head, {{-0.11, -0.24}, {-0.04, -0.5}, {0, -0.65}, {0.05, -0.5}, {0.12, -0.24}},
                   Color::hex(0x472125ff));
    pen.canvas.draw_arc(pen.at(h(0, -0.4)), 0.09 * pen.r, 0, 2 * PI, 20, _accent, 2.0);
    pen.line(h(-0.55, 0.42), h(-0.72, 0.05), _accent, 2.2);
    pen.polygon_at(h(-0.72, 0.05), {{-0.05, 0.02}, {-0.02, -0.08}, {0.0, -0.15}, {0.04, -0.07}, {0.05, 0.02}},
                   EmblemPaint::alpha(_light, 0.9));
  } else if (hero_id == "slyva") {
    pen.hood(head, 0.48, 0.42, 0.4, Color::hex(0xcfefffff));
    pen.line(h(0.55, -0.85), h(0.78, 0.6), Color::hex(0xd7e7eeff), 2.4);
    pen.polygon_at(h(0.55, -0.85), {{0, -0.14}, {0.06, 0}, {0, 0.1}, {-0.06, 0}}, _accent);
  } else if (hero_id == "morwen") {
    pen.hood(head, 0.46, 0.4, 0.39, Color::hex(0x283120ff));
    pen.polygon_at(head, {{0.04, -0.12}, {0.55, 0.02}, {0.04, 0.12}, {-0.02, 0}}, Color::hex(0xd9dba2ff));
    pen.disc(h(0.24, -0.09), 0.07, Color::hex(0x1b1813ff));
    pen.line(h(-0.2, -0.03), h(-0.1, -0.03), _accent, 1.5);
    pen.line(h(-0.2, 0.06), h(-0.1, 0.06), _accent, 1.5);
  } else if (hero_id == "kage") {
    pen.hood(head, 0.47, 0.41, 0.39, Color::hex(0x231b37ff));
    pen.canvas.draw_rect(engine::Rect2(pen.at(h(-0.28, -0.04)), Vec2(0.56 * pen.r, 0.14 * pen.r)),
                         Color::hex(0x161321ff));
    // The eyes are drawn later at these same centres. At r = 32 a light disc of 1.44 px lies under
    // an eye of 1.2 px, which leaves a thin bright rim.
    pen.disc(h(-0.12, 0.03), 0.045, _light);
    pen.disc(h(0.12, 0.03), 0.045, _light);
    pen.line({-0.58, 0.7}, {-0.18, 0.2}, _light, 2.0);
    pen.line({0.58, 0.7}, {0.18, 0.2}, _light, 2.0);
  } else if (hero_id == "aurea") {
    pen.hair(head, 0.16, Color::hex(0xf6e8c0ff));
    pen.canvas.draw_arc(pen.at(h(0, -0.06)), 0.57 * pen.r, PI, 2 * PI, EmblemPaint::arc_points(24),
                        EmblemPaint::alpha(_light, 0.9), 2.2);
    pen.disc(h(0, -0.7), 0.05, _light);
    pen.line(h(-0.58, -0.45), h(-0.76, 0.78), Color::hex(0xe8dcc0ff), 2.2);
  } else if (hero_id == "volt") {
    pen.hair(head, 0.16, Color::hex(0xe9f5daff), 3);
    pen.line({-0.78, 0.3}, {-0.44, 0.07}, _light, 1.8);
    pen.line({0.74, -0.26}, {0.49, -0.51}, _light, 1.8);
    pen.disc({0.73, -0.26}, 0.055, _light);
  }
}

}  // namespace velkor
