/*
 * Paints a skill card's frame in one of two ways, chosen at each draw from the public fields. With
 * `divided` set and a texture present, the picture goes down first, cell by cell, and the plate
 * and ribbon are laid over it; without either, four mirrored corner brackets are drawn instead.
 * All positions derive from the current size, and the band heights come from SkillCardLayout.
 */
#include "kit/inlay.h"

#include <array>
#include <cmath>

#include "engine/canvas.h"
#include "engine/flat_box.h"
#include "engine/texture.h"
#include "kit/emblem_paint.h"
#include "kit/skill_card_layout.h"
#include "kit/ui_kit.h"

namespace velkor {

using engine::Color;
using engine::Rect2;
using engine::Vec2;

namespace {

using Layout = SkillCardLayout;

// Entry i of a SOURCE table maps to entry i of its FRAME table, so each pair needs equal lengths
// and rising values. The middle column, 0.39 to 0.61 of the picture, fills 0.4 to 0.6 of the card.
constexpr std::array<double, 6> SOURCE_COLUMNS = {0, 0.193, 0.39, 0.61, 0.807, 1};
constexpr std::array<double, 6> FRAME_COLUMNS = {0, Layout::POST, 0.4, 0.6, 1 - Layout::POST, 1};
constexpr std::array<double, 5> SOURCE_ROWS = {0, 0.544, 0.666, 0.925, 1};
constexpr std::array<double, 5> FRAME_ROWS = {0, Layout::ARCH, Layout::PAPER, Layout::SILL, 1};
constexpr Color PURCHASED_TINT(0.8f, 0.79f, 0.78f, 1);
constexpr Color PLATE_FILL = Color::hex(0x2e160dc7);
constexpr Color PLATE_EDGE = Color::hex(0xe6b362a1);
constexpr Color RIBBON_EDGE = Color::hex(0xfac877ff);
constexpr Color STUD = Color::hex(0xffdd8fff);


}  // namespace

void Inlay::prepare() {
  set_mouse_filter(MouseFilter::ignore);
  request_redraw();
}

void Inlay::draw(engine::Canvas& canvas) {
  if (divided && texture) {
    draw_picture(canvas);
    draw_plate(canvas);
    // Zero alpha is how a card says it has no ribbon.
    if (ribbon.a > 0.0f) draw_ribbon(canvas);
  } else {
    draw_brackets(canvas);
  }
}

void Inlay::draw_brackets(engine::Canvas& canvas) const {
  const double b = border;
  const Vec2 area = size();
  for (const double sx : {1.0, -1.0}) {
    for (const double sy : {1.0, -1.0}) {
      // Corner points mirrored so that every bracket points into the card.
      const auto at = [&](double x, double y) {
        return Vec2(sx > 0 ? x : area.x - x, sy > 0 ? y : area.y - y);
      };
      // With b = 10 the top-left hook runs (3, 28), (3, 10), (10, 3), (28, 3); on a card 200 wide
      // the right-hand copy starts at x = 197.
      const std::array<Vec2, 4> hook = {at(3, 2.8 * b), at(3, b), at(b, 3), at(2.8 * b, 3)};
      canvas.draw_polyline(hook, EmblemPaint::alpha(metal, 0.88), 1.15, true);
      canvas.draw_line(at(5, 1.6 * b), at(1.6 * b, 5), EmblemPaint::alpha(metal, 0.66), 1.0, true);
      canvas.draw_circle(at(b, b), 0.22 * b, metal, true);
    }
  }
}

void Inlay::draw_picture(engine::Canvas& canvas) const {
  const Vec2 area(std::floor(size().x), std::floor(size().y));
  const double tw = texture->width();
  const double th = texture->height();
  const Color tint = purchased ? PURCHASED_TINT : Color::white();
  for (size_t row = 0; row + 1 < FRAME_ROWS.size(); ++row) {
    for (size_t col = 0; col + 1 < FRAME_COLUMNS.size(); ++col) {
      // Neighbouring cells round the same boundary the same way, so they share whole-pixel edges
      // without gaps or overlaps.
      const Vec2 from(std::round(FRAME_COLUMNS[col] * area.x), std::round(FRAME_ROWS[row] * area.y));
      const Vec2 to(std::round(FRAME_COLUMNS[col + 1] * area.x), std::round(FRAME_ROWS[row + 1] * area.y));
      // On a very small card a cell can round to no width or height, and is skipped.
      if (to.x <= from.x || to.y <= from.y) continue;
      const Rect2 source(Vec2(SOURCE_COLUMNS[col] * tw, SOURCE_ROWS[row] * th),
                         Vec2((SOURCE_COLUMNS[col + 1] - SOURCE_COLUMNS[col]) * tw,
                              (SOURCE_ROWS[row + 1] - SOURCE_ROWS[row]) * th));
      canvas.draw_texture_rect_region(texture, Rect2(from, to - from), source, tint);
    }
  }
}

void Inlay::draw_plate(engine::Canvas& canvas) const {
  const Vec2 area = size();
  const Vec2 plate(0.63 * area.x, 0.068 * area.y);
  const Vec2 centre(0.5 * area.x, (Layout::ARCH + 0.052) * area.y);
  UiKit::style(PLATE_FILL, PLATE_EDGE, 9, 1, 0)->draw(canvas, Rect2(centre - plate / 2.0, plate));
}

void Inlay::draw_ribbon(engine::Canvas& canvas) const {
  const Vec2 area = size();
  const Vec2 c(0.5 * area.x, (Layout::SILL + 0.031) * area.y);
  const Vec2 half(0.464 * area.x, 0.04 * area.y);
  const auto at = [&](double x, double y) { return c + Vec2(x * half.x, y * half.y); };
  const std::array<Vec2, 6> banner = {at(-1, 0), at(-0.938, -1), at(0.938, -1), at(1, 0), at(0.938, 1), at(-0.938, 1)};
  const Color upper = UiKit::lightened(ribbon, 0.11);
  const Color lower = UiKit::darkened(ribbon, 0.22);
  // One shade per banner point, in the same order: tips in the plain colour, top corners lighter,
  // bottom corners darker. Reordering one array means reordering the other.
  const std::array<Color, 6> shades = {ribbon, upper, upper, ribbon, lower, lower};
  canvas.draw_polygon(banner, shades);
  canvas.draw_polyline(banner, RIBBON_EDGE, 1.4, true, true);
  canvas.draw_circle(at(-0.938, 0), 2.0, STUD);
  canvas.draw_circle(at(0.938, 0), 2.0, STUD);
}

}  // namespace velkor
