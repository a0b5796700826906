/*
 * Paints a starter hero's card from back to front: frame, pennants, halo, figure and foot, all
 * measured from the current size. The card stores no chosen state but asks its owner on each draw,
 * so it must be redrawn whenever the owner's selection changes.
 */
#include "screens/hero_style_card.h"

#include <algorithm>
#include <array>

#include "kit/asset_loader.h"
#include "kit/ui_kit.h"
#include "screens/hero_scroll_card.h"
#include "screens/hero_styles.h"

namespace velkor {

using engine::Color;
using engine::Rect2;
using engine::Vec2;

namespace {

constexpr Color SHADOW = Color(0.04f, 0.03f, 0.06f, 0.6f);
constexpr Color SEAL_GREEN = Color::hex(0x1d5a45ff);

// `r` reaches from the centre to a corner, so a radius of 5 gives a diamond 10 wide and 10 high.
void diamond(engine::Canvas& canvas, Vec2 c, double r, Color color) {
  const std::array<Vec2, 4> points = {c + Vec2(0, -r), c + Vec2(r, 0), c + Vec2(0, r), c + Vec2(-r, 0)};
  canvas.draw_polygon(points, color);
}

}  // namespace

// The owner is kept by reference and must outlive the card. The id is copied, since the view
// passed in may not last.
HeroStyleCard::HeroStyleCard(const HeroStyles& owner, std::string_view id, Color accent)
    : engine::Button({}, std::string(id)), _owner(owner), _id(id), _accent(accent), _art(AssetLoader::hero_art(id)) {
  set_h_size_flags(engine::SizeFlags::expand_fill);
  set_v_size_flags(engine::SizeFlags::expand_fill);
  set_focus_mode(FocusMode::all);
  set_cursor_shape(engine::CursorShape::pointing_hand);
  HeroScrollCard::_frameless(*this);
}

bool HeroStyleCard::chosen() const { return _owner.selected_id() == _id; }

// A disabled card is never hot, so a locked row shows no highlight under the pointer or on focus.
bool HeroStyleCard::hot() const { return !is_disabled() && (is_hovered() || has_focus()); }

void HeroStyleCard::draw(engine::Canvas& canvas) {
  const bool is_chosen = chosen();
  const bool is_hot = hot();
  // Chosen wins over hot, so pointing at the chosen card does not change its gold line.
  const Color line = is_chosen ? UiKit::GOLD_2 : is_hot ? _accent : UiKit::darkened(_accent, 0.4);
  const Rect2 whole(Vec2(), size());

  const Color fill = UiKit::mixed(UiKit::BG, _accent, is_chosen || is_hot ? 0.2 : 0.08);
  auto frame = UiKit::with_shadow(UiKit::style(fill, line, 16, is_chosen ? 3 : 2, 0),
                                  UiKit::soft_color(line, is_chosen ? 0.55 : 0.25), is_chosen ? 14 : 8);
  frame->draw(canvas, whole);
  UiKit::style_no_pad(Color::transparent(), UiKit::soft_color(line, 0.35), 12, 1)->draw(canvas, whole.grow(-6));

  draw_pennants(canvas, line);

  const Vec2 centre(size().x * 0.5, size().y * 0.37);
  // The tighter side decides: a 300 by 500 card gives min(216, 210) = 210.
  const double diameter = std::min(size().x * 0.72, size().y * 0.42);
  HeroStyles::halo(canvas, centre, diameter, _accent);

  if (_art) {
    const Rect2 at = HeroScrollCard::_fit(*_art, Vec2(size().x * 0.8, size().y * 0.46), centre);
    // The shadow is the same picture, tinted and moved down by 6, and has to be painted before the
    // figure that covers it.
    canvas.draw_texture_rect(_art, Rect2(at.position + Vec2(0, 6), at.size), SHADOW);
    canvas.draw_texture_rect(_art, at);
  }
  draw_foot(canvas, line);
}

void HeroStyleCard::draw_pennants(engine::Canvas& canvas, Color line) const {
  const Color cloth = UiKit::mixed(UiKit::PANEL, _accent, chosen() ? 0.55 : 0.3);
  const double w = std::max(18.0, size().x * 0.09);
  const double h = std::max(40.0, size().y * 0.14);
  for (int side : {-1, 1}) {
    const double x = size().x * 0.5 + side * size().x * 0.3;
    // The fourth point lies above the two lower corners, which cuts a notch into the cloth's lower
    // edge.
    const std::array<Vec2, 5> pennant = {Vec2(x - w * 0.5, 0), Vec2(x + w * 0.5, 0), Vec2(x + w * 0.5, h),
                                         Vec2(x, h - w * 0.5), Vec2(x - w * 0.5, h)};
    canvas.draw_polygon(pennant, cloth);
  }
  diamond(canvas, Vec2(16, 16), 5, line);
  diamond(canvas, Vec2(size().x - 16, 16), 5, line);
}

void HeroStyleCard::draw_foot(engine::Canvas& canvas, Color line) const {
  const double foot = size().y - 30;
  if (auto divider = UiKit::Forge::texture("divider")) {
    const double w = size().x * 0.8;
    // Keeps the picture's proportions until the height reaches 28; beyond that only the width
    // grows. The lower bound of 1 avoids dividing by zero.
    const double h = std::min(28.0, w * divider->height() / std::max(1, divider->width()));
    const Color tint = chosen() ? Color::white() : Color(1, 1, 1, 0.5f);
    canvas.draw_texture_rect(divider, Rect2(Vec2((size().x - w) * 0.5, foot - h * 0.5), Vec2(w, h)), tint);
  }
  const Vec2 c(size().x * 0.5, foot);
  if (!chosen()) {
    diamond(canvas, c, 7, line);
    return;
  }
  // The green disc covers all but a gold ring 3 wide, and the tick goes on top.
  canvas.draw_circle(c, 14, UiKit::GOLD_2);
  canvas.draw_circle(c, 11, SEAL_GREEN);
  const std::array<Vec2, 3> tick = {c + Vec2(-5, 0), c + Vec2(-1.5, 4.5), c + Vec2(5.5, -4.5)};
  canvas.draw_polyline(tick, UiKit::GOLD_2, 2.5);
}

}  // namespace velkor
