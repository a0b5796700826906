/*
 * Paints a sky look without storing any star. configure() keeps the id, index and lock state and
 * asks for a redraw. draw() then derives each position from the id's hash and the current size, so
 * resizing scales the same layout.
 */
#include "online/sky_view.h"

#include <array>
#include <vector>

#include "core/value_hash.h"
#include "engine/canvas.h"
#include "kit/ui_kit.h"
#include "online/season_view.h"

namespace velkor {

using engine::Vec2;

namespace {

constexpr int STARS = 40;
constexpr int FIGURE = 6;
constexpr std::array<engine::Color, 3> SKY_TINTS = {UiKit::BLUE, UiKit::PURPLE, UiKit::GOLD};

// A fraction 0..1 of the look's hash for one draw of one star.
double fraction(const std::string& id, int star, int axis) {
  const int64_t h = ValueHash::of({id, "sky", star, axis});
  return static_cast<double>(h % 10007) / 10007.0;
}

}  // namespace

void SkyView::try_on(SeasonView& view, int64_t index, const std::string& id) {
  // Both preview fields are set before choose(), so the section it opens can already read them.
  view._preview_index = index;
  view._preview_sky = id;
  view.choose("constellation");
}

SkyView::SkyView() : Control("SkyView") { set_mouse_filter(MouseFilter::ignore); }

void SkyView::configure(std::string_view id, int64_t index, bool unlocked) {
  _id = std::string(id);
  _index = index;
  _unlocked = unlocked;
  request_redraw();
}

void SkyView::draw(engine::Canvas& canvas) {
  const Vec2 s = size();
  // The second modulo keeps a negative index in range: -1 gives -1, then 2, then tint 2.
  const engine::Color tint = SKY_TINTS[static_cast<std::size_t>((_index % 3 + 3) % 3)];
  const float alpha = _unlocked ? 1.0f : 0.4f;
  canvas.draw_rect(engine::Rect2(Vec2(), s), UiKit::mixed(UiKit::INK, tint, 0.12));
  canvas.draw_rect(engine::Rect2(Vec2(), s), UiKit::darkened(tint, 0.3), false, 2.0);
  for (int i = 0; i < STARS; ++i) {
    const Vec2 at(fraction(_id, i, 0) * s.x, fraction(_id, i, 1) * s.y);
    engine::Color star = UiKit::WHITE;
    star.a = alpha * static_cast<float>(0.35 + 0.6 * fraction(_id, i, 2));
    canvas.draw_circle(at, 1.0 + 1.6 * fraction(_id, i, 3), star);
  }
  std::vector<Vec2> figure;
  for (int i = 0; i < FIGURE; ++i) {
    // Points run left to right from 0.12 to 0.88 of the width. Draw numbers from 100 up stay apart
    // from the background stars' 0 to 39.
    figure.emplace_back(s.x * (0.12 + 0.76 * i / (FIGURE - 1)), s.y * (0.2 + 0.6 * fraction(_id, 100 + i, 1)));
  }
  engine::Color line = tint;
  line.a = alpha * 0.8f;
  canvas.draw_polyline(figure, line, 2.0);
  for (const Vec2& point : figure) canvas.draw_circle(point, 4.0, UiKit::lightened(tint, 0.5) * engine::Color(1, 1, 1, alpha));
}

}  // namespace velkor
