/*
 * Draws the gem from back to front: disc, ring, stone, facet lines and a small glint, so each
 * layer covers the one before. All measures derive from the control's shorter side, so the gem
 * scales with it and stays centred in a rectangle that is not square.
 */
#include "screens/hero_jewel.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>

#include "engine/canvas.h"
#include "kit/ui_kit.h"

namespace velkor {

namespace {

using engine::Color;
using engine::Vec2;

constexpr Color DISC = Color::hex(0x140f1cff);
constexpr Color MANA_STONE = Color::hex(0x3f9de8ff);
constexpr Color HEALTH_STONE = Color::hex(0xd8404eff);

}  // namespace

HeroJewel::HeroJewel(std::string_view kind) : engine::Control("Jewel"), _mana(kind == "mana") {
  set_mouse_filter(MouseFilter::ignore);
}

void HeroJewel::draw(engine::Canvas& canvas) {
  const Vec2 s = size();
  const double r = std::min(s.x, s.y) / 2;
  const Vec2 c{s.x / 2, s.y / 2};
  canvas.draw_circle(c, r, DISC);
  // At radius r - 1 a stroke 2 wide reaches exactly to the disc's edge.
  canvas.draw_arc(c, r - 1, 0, 2 * std::numbers::pi, 40, UiKit::ABILITY_GOLD, 2.0);
  const Color stone = _mana ? MANA_STONE : HEALTH_STONE;
  // Scale of the stone. At 64 by 64, r is 32 and u is 17.6; the farthest corner, the drop's tip,
  // lies 1.15 u or about 20 from the centre, well inside the ring.
  const double u = r * 0.55;
  // Both shapes list eight corners in order round the outline, since the polygon joins neighbours.
  std::array<Vec2, 8> outline{};
  if (_mana) {
    // A drop: a point above, a round belly below.
    outline = {Vec2{c.x, c.y - u * 1.15}, Vec2{c.x + u * 0.55, c.y - u * 0.2}, Vec2{c.x + u * 0.8, c.y + u * 0.35},
               Vec2{c.x + u * 0.5, c.y + u * 0.85}, Vec2{c.x, c.y + u},  Vec2{c.x - u * 0.5, c.y + u * 0.85},
               Vec2{c.x - u * 0.8, c.y + u * 0.35}, Vec2{c.x - u * 0.55, c.y - u * 0.2}};
  } else {
    // A heart: two lobes above, a point below.
    outline = {Vec2{c.x, c.y - u * 0.45},        Vec2{c.x + u * 0.45, c.y - u * 0.9}, Vec2{c.x + u * 0.95, c.y - u * 0.5},
               Vec2{c.x + u * 0.75, c.y + u * 0.2}, Vec2{c.x, c.y + u},              Vec2{c.x - u * 0.75, c.y + u * 0.2},
               Vec2{c.x - u * 0.95, c.y - u * 0.5}, Vec2{c.x - u * 0.45, c.y - u * 0.9}};
  }
  canvas.draw_polygon(outline, stone);
  // Facets: lines from a light centre to every corner.
  const Color facet = stone.lerp(Color::white(), 0.45).with_alpha(0.8f);
  const Vec2 light{c.x - u * 0.1, c.y - u * 0.05};
  for (const Vec2& corner : outline) canvas.draw_line(light, corner, facet, 1.0);
  canvas.draw_circle(Vec2{c.x - u * 0.3, c.y - u * 0.35}, u * 0.14, Color(1, 1, 1, 0.7f));
}

}  // namespace velkor
