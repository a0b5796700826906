/*
 * Builds a school's button in one pass from the school id, the count and the form, and then only
 * shows or hides its two lower labels as the height changes. The count is fixed at construction,
 * so a changed count needs a new row. next_tier() picks the tier that both the subtitle and the
 * longer text describe, and the build ends by running the resize handler.
 */
#include "shop/school_row.h"

#include <algorithm>
#include <memory>

#include "catalog/game_database.h"
#include "engine/box_container.h"
#include "engine/color_rect.h"
#include "engine/label.h"
#include "engine/margin_container.h"
#include "kit/school_sigil.h"
#include "kit/ui_kit.h"
#include "shop/shop_text.h"

namespace velkor {

using engine::Color;
using engine::HAlign;
using engine::SizeFlags;
using engine::Vec2;

namespace {

constexpr Color EMPTY_TICK = Color::hex(0x38475bff);
constexpr int TICKS = 6;

Color tint(std::string_view school, bool light) {
  const std::string_view html = light ? GameDatabase::school_light(school) : GameDatabase::school_color(school);
  // A colour string that does not parse falls back to the kit's gold, so the row still gets a
  // usable tint.
  return Color::from_html(html).value_or(UiKit::GOLD);
}

}  // namespace

SchoolRow::SchoolRow(std::string school, int count, bool small) : _school(std::move(school)), _count(count) {
  set_name("School_" + _school);
  const Color main = tint(_school, false);
  const bool points = count > 0;
  set_custom_minimum_size(Vec2(0, 49));
  set_h_size_flags(SizeFlags::expand_fill);
  set_v_size_flags(SizeFlags::expand_fill);
  set_style_box_override("normal", UiKit::style(main.with_alpha(points ? 0.105f : 0.035f),
                                                main.with_alpha(points ? 0.38f : 0.15f), 10, 1, 3));
  set_style_box_override("hover", UiKit::style(main.with_alpha(0.2f), main.with_alpha(0.6f), 10, 1, 3));
  set_accessible_name(GameDatabase::school_name(_school));
  _build(small);
}

// Integer division drops the odd card: 0 and 1 give 2, 2 and 3 give 4, 4 and 5 give 6. The cap
// holds 6 at 6 instead of 8.
int SchoolRow::next_tier(int count) { return std::min(6, 2 + 2 * (count / 2)); }

std::string SchoolRow::subtitle(std::string_view school, int count) {
  const SchoolRecord& record = GameDatabase::school(school);
  // A full school has to leave here: next_tier(6) is still 6, so the line below would announce 0
  // more cards. With 3 cards it announces 1 more and the title of tier 4.
  if (count >= 6) return "Открыто  ·  " + record.tier(6).title;
  const int next = next_tier(count);
  return ShopText::fill("Ещё %d  ·  ", {ShopText::number(next - count)}) + record.tier(next).title;
}

void SchoolRow::_build(bool small) {
  auto content = UiKit::hbox(8);
  content->set_mouse_filter(MouseFilter::ignore);
  if (!small) {
    auto sigil = std::make_unique<SchoolSigil>();
    sigil->configure(_school, 43, _count > 0);
    sigil->set_custom_minimum_size(Vec2(43, 43));
    sigil->set_v_size_flags(SizeFlags::shrink_center);
    content->add_child(std::move(sigil));
  }
  auto column = UiKit::vbox(3);
  column->set_h_size_flags(SizeFlags::expand_fill);
  column->set_v_size_flags(SizeFlags::shrink_center);
  column->set_mouse_filter(MouseFilter::ignore);

  auto head = UiKit::hbox(8);
  head->add_child(UiKit::label(GameDatabase::school_name(_school), small ? 18 : 21, tint(_school, true)))
      ->set_h_size_flags(SizeFlags::expand_fill);
  head->add_child(UiKit::label(ShopText::fill("%d / 6", {ShopText::number(_count)}), 18, UiKit::TEXT));
  column->add_child(std::move(head));

  auto ticks = UiKit::hbox(2);
  ticks->set_name("Ticks");
  for (int i = 0; i < TICKS; ++i) {
    // The extra spacer before the third and fifth ticks splits the six into pairs, so each pair
    // ends at a tier: 2, 4 or 6.
    if (i == 2 || i == 4) ticks->add_child(UiKit::fixed_spacer(2));
    auto tick = std::make_unique<engine::ColorRect>(i < _count ? tint(_school, false) : EMPTY_TICK);
    tick->set_custom_minimum_size(Vec2(0, 8));
    tick->set_h_size_flags(SizeFlags::expand_fill);
    tick->set_mouse_filter(MouseFilter::ignore);
    ticks->add_child(std::move(tick));
  }
  column->add_child(std::move(ticks));

  if (!small) {
    const int tier = next_tier(_count);
    auto sub = UiKit::label(subtitle(_school, _count), 17, UiKit::MUTED);
    sub->set_name("Subtitle");
    // The column owns the label; the member is only a pointer for later resizes. In the small form
    // both pointers stay null.
    _subtitle = column->add_child(std::move(sub));
    auto text = UiKit::label(GameDatabase::school(_school).tier(tier).desc, 19, UiKit::TEXT, HAlign::left, true);
    text->set_name("TierText");
    _text = column->add_child(std::move(text));
  }
  content->add_child(std::move(column));
  auto inset = UiKit::margin(std::move(content), 7, 0, 10, 0);
  inset->set_anchors_and_offsets_preset(LayoutPreset::full_rect);
  inset->set_mouse_filter(MouseFilter::ignore);
  add_child(std::move(inset));
  // The labels were made after the size was last handled, so their visibility is settled here.
  // Called during construction, this runs SchoolRow's own version.
  on_resized();
}

void SchoolRow::on_resized() {
  engine::Button::on_resized();
  const double height = size().y;
  // Both limits are inclusive: a height of 100 shows the subtitle and hides the text, 190 shows
  // both. The null checks cover the small form and a resize that comes before the labels exist.
  if (_subtitle != nullptr) _subtitle->set_visible(height >= SUBTITLE_HEIGHT);
  if (_text != nullptr) _text->set_visible(height >= TEXT_HEIGHT);
}

}  // namespace velkor
