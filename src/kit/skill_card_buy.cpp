// The skill card's own drawings: the buy button's caption, coin, sheen and
// hotkey box, and the plan bookmark.
#include <array>
#include <cmath>

#include "engine/canvas.h"
#include "engine/flat_box.h"
#include "engine/font.h"
#include "engine/text_layout.h"
#include "kit/skill_card.h"
#include "kit/ui_kit.h"
#include "run/game_session.h"

namespace velkor {

using engine::Color;
using engine::Vec2;

namespace {

// The space between caption and price: draw() puts the coin's centre 19 px after the caption and
// the price 17 px after that centre, 19 + 17 = 36. The three numbers change together, or the
// measured width stops matching the drawn one.
constexpr double PRICE_ROOM = 36;
// With 16 px of side room, a caption group that passes the fit test ends at most at w - 31 - 8 = w
// - 39, so it stays 3 px left of the hotkey box, which starts at w - 36.
constexpr double DIGIT_ROOM = 31;
constexpr double SIDE_ROOM = 16;

}  // namespace

// The base colour is taken from the card's state once, here; draw() asks for the state again on
// each call but leaves these style boxes alone.
SkillCard::BuyButton::BuyButton(SkillCard& card) : _card(card) {
  const Color base = card.state().mint_button() ? UiKit::GREEN : BRONZE;
  set_style_box_override("normal", UiKit::style_no_pad(base, UiKit::GOLD_2, 8, 1));
  set_style_box_override("hover", UiKit::style_no_pad(UiKit::lightened(base, 0.18), Color::white(), 8, 2));
  auto pushed = UiKit::style_no_pad(UiKit::darkened(base, 0.18), UiKit::GOLD, 8, 2);
  set_style_box_override("pressed", pushed);
  set_style_box_override("hover_pressed", pushed);
  set_style_box_override("focus", UiKit::style_no_pad(Color::transparent(), Color::white(), 8, 3));
  set_style_box_override("disabled",
                         UiKit::style_no_pad(Color::hex(0x1e3048ff), Color::hex(0x435774ff), 8, 1));
  set_focus_mode(FocusMode::all);
}

// Caption + price (+ the coin's room) + the digit's room + the sides.
double SkillCard::BuyButton::content_width(int size) const {
  const SkillCardState now = _card.state();
  const auto& font = _card._title_font;
  if (!font) return 0;
  // Has to add up the same strings and gaps that draw() lays out, because the size chosen from
  // this sum is the one drawn.
  double width = font->width(now.caption(), size) + SIDE_ROOM;
  if (now.shows_price()) width += font->width(GameSession::coins(_card.cost), size) + PRICE_ROOM;
  if (now.hotkey(_card.slot_number) > 0) width += DIGIT_ROOM;
  return width;
}

int SkillCard::BuyButton::caption_size() const {
  const double width = size().x;
  return engine::TextLayout::largest_fitting(SkillCardLayout::buy_caption_start(width), 11,
                                             [&](int px) { return content_width(px) <= width; });
}

void SkillCard::BuyButton::draw(engine::Canvas& canvas) {
  Button::draw(canvas);
  const SkillCardState now = _card.state();
  const bool enabled = !is_disabled();
  const double w = size().x;
  const double h = size().y;
  const Color ink = enabled ? Color::hex(0x172238ff) : Color::hex(0xc3ccdcff);
  if (enabled) {
    // Corners and shades pair up by index: the two top corners get the warm tint, the two bottom
    // ones the same tint at alpha 0, which makes the sheen fade downwards.
    const std::array<Vec2, 4> band = {Vec2(7, 2), Vec2(w - 7, 2), Vec2(w - 7, h - 4), Vec2(7, h - 4)};
    const Color warm(1.0f, 0.97f, 0.8f, 0.24f);
    const std::array<Color, 4> shades = {warm, warm, warm.with_alpha(0), warm.with_alpha(0)};
    canvas.draw_polygon(band, shades);
    canvas.draw_line(Vec2(6, h - 3), Vec2(w - 6, h - 3), Color::hex(0x5d340c55), 2);
  }
  const auto& font = _card._title_font;
  if (!font) return;
  const int size = caption_size();
  const int digit = now.hotkey(_card.slot_number);
  const std::string caption = now.caption();
  const std::string price = now.shows_price() ? GameSession::coins(_card.cost) : std::string();
  const double caption_width = font->width(caption, size);
  double group = caption_width;
  if (now.shows_price()) group += PRICE_ROOM + font->width(price, size);
  const double free_width = w - (digit > 0 ? DIGIT_ROOM : 0);
  const engine::FontMetrics metrics = font->metrics(size);
  // Centres the text by its metrics: with h = 40, ascent 16 and descent 4 the baseline is 20 + 6 =
  // 26, and the text runs from 10 to 30.
  const double baseline = h / 2 + (metrics.ascent - metrics.descent) / 2;
  const double x = std::floor((free_width - group) / 2);
  canvas.draw_text(font, Vec2(x, baseline), caption, size, ink);
  if (now.shows_price()) {
    const Vec2 coin(x + caption_width + 19, h / 2);
    draw_coin(canvas, coin);
    canvas.draw_text(font, Vec2(coin.x + 17, baseline), price, size, ink);
  }
  if (digit > 0) {
    const engine::Rect2 box(w - 36, std::floor((h - 24) / 2), 24, 24);
    UiKit::style_no_pad(UiKit::PANEL.with_alpha(0.08f), UiKit::PANEL.with_alpha(0.44f), 5, 1)->draw(canvas, box);
    const auto& hint = _card._hint_font;
    const std::string text = std::to_string(digit);
    // The hint font is optional: without it the box is still drawn, just with no digit inside.
    const double tw = hint ? hint->width(text, 16) : 0;
    const engine::FontMetrics m = hint ? hint->metrics(16) : engine::FontMetrics{};
    if (hint) {
      canvas.draw_text(hint, Vec2(box.position.x + (24 - tw) / 2, box.position.y + 12 + (m.ascent - m.descent) / 2),
                       text, 16, UiKit::PANEL.with_alpha(0.83f));
    }
  }
}

void SkillCard::BuyButton::draw_coin(engine::Canvas& canvas, Vec2 centre) const {
  canvas.draw_circle(centre, 10, Color::hex(0x805021ff));
  // The two inner discs sit 1 px higher than the rim, which leaves 0.4 px of rim above and 2.4 px
  // below, so the coin looks thick at its foot.
  canvas.draw_circle(centre - Vec2(0, 1), 8.6, Color::hex(0xfff2acff));
  canvas.draw_circle(centre - Vec2(0, 1), 6.6, Color::hex(0xe99522ff));
  // Spans -6 to +4 and so centres on -1, like the raised discs.
  const std::array<Vec2, 4> diamond = {centre + Vec2(0, -6), centre + Vec2(3, 0), centre + Vec2(0, 4),
                                       centre + Vec2(-3, 0)};
  canvas.draw_polygon(diamond, Color::hex(0xffe998ff));
}

void SkillCard::Bookmark::draw(engine::Canvas& canvas) {
  const std::array<Vec2, 5> ribbon = {Vec2(2, 2), Vec2(28, 2), Vec2(28, 43), Vec2(15, 35), Vec2(2, 43)};
  const Color bronze = Color::hex(0xcd7320ff);
  const Color gold = Color::hex(0xffc44dff);
  const std::array<Color, 5> shades = {bronze, bronze, gold, UiKit::GOLD_2, gold};
  canvas.draw_polygon(ribbon, shades);
  const std::array<Vec2, 6> ring = {ribbon[0], ribbon[1], ribbon[2], ribbon[3], ribbon[4], ribbon[0]};
  // The wide dark stroke goes first; the 1.6 px light one on top leaves 1.1 px of it showing on
  // either side.
  canvas.draw_polyline(ring, UMBER, 3.8);
  canvas.draw_polyline(ring, Color::hex(0xffe6a1ff), 1.6);
  canvas.draw_line(Vec2(4, 6), Vec2(26, 6), Color::hex(0x8b4219ff), 2);
  if (_owned) {
    const std::array<Vec2, 3> check = {Vec2(7, 20), Vec2(13, 26), Vec2(23, 14)};
    canvas.draw_polyline(check, UMBER, 4);
  } else {
    const std::array<Vec2, 4> diamond = {Vec2(15, 12), Vec2(21, 20), Vec2(15, 28), Vec2(9, 20)};
    canvas.draw_polygon(diamond, UMBER);
    canvas.draw_circle(Vec2(15, 20), 2.2, UiKit::GOLD_2);
  }
}

}  // namespace velkor
