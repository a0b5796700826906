/*
 * Paints a round emblem with two crossed swords from flat polygons, discs and rings in fixed
 * units. draw() fits those units to the control's present size through DesignSpace, then works
 * from back to front, so later shapes cover earlier ones. Parts of a sword are given upright
 * around the centre and turned together by one angle.
 */
#include "screens/duel_blades.h"

#include <array>
#include <cmath>
#include <numbers>
#include <vector>

#include "kit/ui_kit.h"
#include "screens/design_space.h"

namespace velkor {

namespace {

using engine::Color;
using engine::Vec2;

constexpr Color BRASS = Color::hex(0xae7639ff);
constexpr Vec2 CENTER{100, 100};

// Points given upright around the centre (y down, the blade's point at −y),
// turned by `angle` and placed in the 200-unit space.
std::vector<Vec2> turned(std::initializer_list<Vec2> points, double angle) {
  // With y pointing down, a positive angle turns clockwise. The sword's point {0, -95} at a
  // quarter of pi lands near (167, 33), in the upper right.
  const double c = std::cos(angle), s = std::sin(angle);
  std::vector<Vec2> out;
  for (const Vec2& p : points) out.push_back({CENTER.x + p.x * c - p.y * s, CENTER.y + p.x * s + p.y * c});
  return out;
}

// Every polygon is filled and outlined in its own colour at opacity 0.6.
void shape(DesignSpace& space, const std::vector<Vec2>& points, Color color) {
  space.polygon(points, color);
  space.polyline(points, 1.0, color.with_alpha(color.a * 0.6f), true);
}

// The widest place lies halfway between the two ends: -100 and -77 put it at -88.5.
void diamond(DesignSpace& space, double angle, double y_from, double y_to, double half_width, Color color) {
  const double middle = (y_from + y_to) / 2.0;
  shape(space, turned({{0, y_from}, {half_width, middle}, {0, y_to}, {-half_width, middle}}, angle), color);
}

// A gold setting, a stone half its size, and a small glint up and to the left that turns with the
// sword.
void jewel(DesignSpace& space, double angle, double y, Color stone) {
  shape(space, turned({{0, y - 10}, {10, y}, {0, y + 10}, {-10, y}}, angle), UiKit::BLADE_GOLD);
  shape(space, turned({{0, y - 5}, {5, y}, {0, y + 5}, {-5, y}}, angle), stone);
  shape(space, turned({{-1.5, y - 3}, {0, y - 4.2}, {1.2, y - 2.6}}, angle), UiKit::WARM_IVORY);
}

void blade(DesignSpace& space, double angle, Color stone) {
  // The ink silhouette: point at −95, guard ±31 between 30 and 52, pommel at 97.
  shape(space, turned({{0, -95}, {11, -86}, {11, 30}, {31, 30}, {31, 52}, {9, 52}, {9, 88}, {0, 97},
                       {-9, 88}, {-9, 52}, {-31, 52}, {-31, 30}, {-11, 30}, {-11, -86}},
                      angle),
        UiKit::BLADE_INK);
  // The full blade comes first; the next two shapes repaint its left half and a narrow strip right
  // of the middle, and the groove goes on top. The blade runs down to 40 so that the guard, drawn
  // later from 32, hides its end.
  shape(space, turned({{0, -87}, {9, -76}, {9, 40}, {-9, 40}, {-9, -76}}, angle), Color::hex(0x89abc6ff));
  shape(space, turned({{0, -87}, {-9, -76}, {-9, 40}, {0, 40}}, angle), Color::hex(0xfff2cfff));
  shape(space, turned({{0, -87}, {1.6, -85}, {1.6, 40}, {0, 40}}, angle), Color::hex(0xcbe2f4ff));
  shape(space, turned({{0, -71}, {2.2, -67}, {2.2, 24}, {-2.2, 24}, {-2.2, -67}}, angle), Color::hex(0x55748dff));
  shape(space, turned({{-6, 42}, {6, 42}, {6, 85}, {-6, 85}}, angle), Color::hex(0x522a1eff));
  // Four slanted bands, 3 units thick and 9 apart, start at 49, 58, 67 and 76. The jewel at 84
  // later covers part of the last.
  for (int wrap = 0; wrap < 4; ++wrap) {
    const double y = 49.0 + wrap * 9.0;
    shape(space, turned({{-6, y + 2}, {6, y - 2}, {6, y + 1}, {-6, y + 5}}, angle), BRASS);
  }
  shape(space, turned({{-30, 32}, {30, 32}, {28, 44}, {-28, 44}}, angle), BRASS);
  shape(space, turned({{-30, 32}, {30, 32}, {29, 37}, {-29, 37}}, angle), UiKit::WARM_IVORY);
  jewel(space, angle, 43, stone);
  jewel(space, angle, 84, stone);
}

}  // namespace

DuelBlades::DuelBlades() : engine::Control("DuelBlades") {
  set_mouse_filter(MouseFilter::ignore);
  resized.connect(*this, [this] { request_redraw(); });
}

void DuelBlades::configure(double diameter) {
  set_custom_minimum_size({diameter, diameter});
  set_size({diameter, diameter});
  request_redraw();
}

void DuelBlades::draw(engine::Canvas& canvas) {
  DesignSpace space(canvas, size(), UNITS);
  space.disc(CENTER, 87, Color::hex(0x090d1cff));
  space.disc(CENTER, 81, Color::hex(0x192239ff));
  space.ring(CENTER, 80, 1.4, UiKit::BLADE_GOLD.with_alpha(0.48f));
  space.ring(CENTER, 87, 2.0, UiKit::BLADE_GOLD.with_alpha(0.85f));
  space.ring(CENTER, 93, 1.4, UiKit::BLADE_GOLD.with_alpha(0.48f));
  for (int tick = 0; tick < 24; ++tick) {
    const double angle = tick * std::numbers::pi / 12.0;
    // Marks stand 15 degrees apart, clockwise from the top; every second one is longer, reaching
    // 75 instead of 71.
    const double outer = tick % 2 == 0 ? 75.0 : 71.0;
    const Vec2 direction(std::sin(angle), -std::cos(angle));
    space.line({CENTER.x + direction.x * 68, CENTER.y + direction.y * 68},
               {CENTER.x + direction.x * outer, CENTER.y + direction.y * outer}, 1.6,
               UiKit::BLADE_GOLD.with_alpha(0.42f));
  }
  for (int quarter = 0; quarter < 4; ++quarter) {
    const double angle = quarter * std::numbers::pi / 2.0;
    diamond(space, angle, -100, -77, 5.0, BRASS);
    diamond(space, angle, -96, -81, 2.6, UiKit::WARM_IVORY);
  }
  blade(space, std::numbers::pi / 4.0, Color::hex(0x3d918fff));
  // Drawn second, so the red-stoned sword, pointing to the upper left, lies over the other where
  // they cross.
  blade(space, -std::numbers::pi / 4.0, Color::hex(0xc4374eff));
}

}  // namespace velkor
