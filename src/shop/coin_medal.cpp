/*
 * Paints a small coin from stacked canvas shapes, back to front, measured from the control's
 * centre. The radii are fixed, so a larger control centres the coin without enlarging it.
 */
#include "shop/coin_medal.h"

#include <array>
#include <numbers>

#include "engine/canvas.h"
#include "kit/ui_kit.h"

namespace velkor {

using engine::Color;
using engine::Vec2;

namespace {

constexpr Vec2 SIZE(39, 44);
// The full ring takes twice this many points, because the highlight covers only 0.73π of the
// circle.
constexpr int ARC_POINTS = 24;

}  // namespace

CoinMedal::CoinMedal() : Control("CoinMedal") {
  set_custom_minimum_size(SIZE);
  set_mouse_filter(MouseFilter::ignore);
  set_v_size_flags(engine::SizeFlags::shrink_center);
}

void CoinMedal::draw(engine::Canvas& canvas) {
  const Vec2 c = size() * 0.5;
  canvas.draw_circle(c + Vec2(0, 2), 18, Color::hex(0x9d5a28ff));
  canvas.draw_circle(c, 17, UiKit::GOLD);
  canvas.draw_arc(c, 13, 0.0, 2.0 * std::numbers::pi, ARC_POINTS * 2, Color::hex(0xad6726ff), 1.8);
  const std::array<Vec2, 4> lozenge = {c + Vec2(0, -10), c + Vec2(6, 0), c + Vec2(0, 10), c + Vec2(-6, 0)};
  canvas.draw_polygon(lozenge, Color::hex(0x925321ff));
  canvas.draw_arc(c, 16, std::numbers::pi, 1.73 * std::numbers::pi, ARC_POINTS, Color::hex(0xfff1bcff), 2.6);
}

}  // namespace velkor
