/*
 * Draws the shop's small glyphs from plain canvas shapes. The kind given to configure picks one
 * drawing routine each time draw runs, and those routines only read the sign. They state their
 * points in sign units and turn them into canvas points through at, while radii and line widths
 * are multiplied by unit. No pixel geometry is stored, so a new size needs nothing but a redraw.
 * Later shapes cover earlier ones, which makes the order of the calls part of each picture.
 */
#include "shop/tavern_sign.h"

#include <array>
#include <cmath>
#include <numbers>

#include "engine/canvas.h"
#include "kit/ui_kit.h"

namespace velkor {

using engine::Color;
using engine::Vec2;

TavernSign::TavernSign() : Control("TavernSign") { set_mouse_filter(MouseFilter::ignore); }

// The kind is stored unchecked. One that draw does not know leaves the sign blank, without an
// error.
void TavernSign::configure(std::string_view kind, int diameter) {
  _sign_id = std::string(kind);
  set_size(Vec2(diameter, diameter));
  request_redraw();
}

// On an 80 pixel control a unit is 2 pixels, so at(0, -10) is (40, 40) + (0, -20) = (40, 20).
Vec2 TavernSign::at(double x, double y) const { return size() * 0.5 + Vec2(x, y) * unit(); }

void TavernSign::draw(engine::Canvas& canvas) {
  // At zero width unit() is 0 and every shape would shrink to a single point.
  if (size().x <= 0.0) return;
  if (_sign_id == "ice") draw_ice(canvas);
  else if (_sign_id == "refresh") draw_refresh(canvas);
  else if (_sign_id == "level") draw_level(canvas);
  else if (_sign_id == "book") draw_book(canvas);
  else if (_sign_id == "coin") draw_coin(canvas);
}

void TavernSign::draw_ice(engine::Canvas& canvas) const {
  const double u = unit();
  for (int k = 0; k < 6; ++k) {
    // The first spoke points straight up; y grows downward.
    const double angle = -std::numbers::pi / 2.0 + k * std::numbers::pi / 3.0;
    const Vec2 dir(std::cos(angle), std::sin(angle));
    // The spoke's direction turned a quarter, so a barb can lean to either side by the sign of s.
    const Vec2 side(-dir.y, dir.x);
    canvas.draw_line(at(0, 0), at(dir.x * 18, dir.y * 18), SKY, 3 * u);
    const Vec2 root = dir * 8.0;
    for (const double s : {-1.0, 1.0}) {
      const Vec2 tip = dir * 14.0 + side * (5.0 * s);
      canvas.draw_line(at(root.x, root.y), at(tip.x, tip.y), SKY, 2.4 * u);
    }
  }
  // Drawn last, to cover the joint where the six spokes meet.
  canvas.draw_circle(at(0, 0), 4 * u, UiKit::WARM_IVORY);
}

void TavernSign::draw_refresh(engine::Canvas& canvas) const {
  const double u = unit();
  // Radians, about -162 to -27 degrees: with y downward this arc passes over the top. The second
  // turn adds half a circle and gives its mirror through the centre below.
  constexpr double FROM = -2.83;
  constexpr double TO = -0.47;
  for (const double turn : {0.0, std::numbers::pi}) {
    canvas.draw_arc(at(0, 0), 14 * u, FROM + turn, TO + turn, 24, UiKit::SIGN_GOLD, 3.8 * u);
    // The arrowhead at the arc's end, pointing along the arc.
    const double end = TO + turn;
    const Vec2 tip(std::cos(end) * 14.0, std::sin(end) * 14.0);
    // The derivative of (cos, sin), which points the way the angle grows, so the head continues
    // the arc's sweep.
    const Vec2 along(-std::sin(end), std::cos(end));
    const Vec2 out(std::cos(end), std::sin(end));
    const std::array<Vec2, 3> head = {at(tip.x + along.x * 6, tip.y + along.y * 6),
                                      at(tip.x + out.x * 5, tip.y + out.y * 5),
                                      at(tip.x - out.x * 5, tip.y - out.y * 5)};
    canvas.draw_polygon(head, UiKit::SIGN_GOLD);
  }
}

void TavernSign::draw_level(engine::Canvas& canvas) const {
  const double u = unit();
  for (const double top : {-10.5, 1.5}) {
    const std::array<Vec2, 3> chevron = {at(-13, top + 9), at(0, top), at(13, top + 9)};
    canvas.draw_polyline(chevron, UiKit::WARM_IVORY, 5 * u);
  }
}

void TavernSign::draw_book(engine::Canvas& canvas) const {
  const double u = unit();
  constexpr Color PAGE = Color::hex(0x705235ff);
  // s mirrors the x values about the spine at x = 0, so both pages share one set of numbers.
  for (const double s : {-1.0, 1.0}) {
    const std::array<Vec2, 6> page = {at(0, -10),      at(s * 8, -13), at(s * 17, -11),
                                      at(s * 17, 12),  at(s * 8, 10),  at(0, 15)};
    canvas.draw_polygon(page, PAGE);
    std::array<Vec2, 7> outline{};
    for (std::size_t i = 0; i < page.size(); ++i) outline[i] = page[i];
    // The seventh point repeats the first, so the gold line returns to its start.
    outline[6] = page[0];
    canvas.draw_polyline(outline, UiKit::SIGN_GOLD, 2.4 * u);
    for (int row = 0; row < 3; ++row) {
      const double y = -4.0 + row * 6.0;
      canvas.draw_line(at(s * 4, y), at(s * 14, y - 2), UiKit::WARM_IVORY, 1.8 * u);
    }
  }
}

void TavernSign::draw_coin(engine::Canvas& canvas) const {
  const double u = unit();
  // The dark disc sits 1.5 lower and is one unit larger: it reaches 19.5 below the centre against
  // the gold's 17, but 16.5 above it, so its rim shows at the bottom and is hidden at the top.
  canvas.draw_circle(at(0, 1.5), 18 * u, Color::hex(0x734319ff));
  canvas.draw_circle(at(0, 0), 17 * u, UiKit::SIGN_GOLD);
  canvas.draw_circle(at(0, 0), 13 * u, Color::hex(0xad641cff));
  canvas.draw_arc(at(0, 0), 16 * u, -2.9, -1.2, 16, UiKit::WARM_IVORY, 2.8 * u);
  const std::array<Vec2, 4> diamond = {at(0, -11), at(7, 0), at(0, 11), at(-7, 0)};
  canvas.draw_polygon(diamond, UiKit::SIGN_GOLD);
  // The upper left quarter of the diamond, on the same side as the highlight arc.
  const std::array<Vec2, 3> facet = {at(0, -11), at(0, 0), at(-7, 0)};
  canvas.draw_polygon(facet, UiKit::WARM_IVORY);
}

}  // namespace velkor
