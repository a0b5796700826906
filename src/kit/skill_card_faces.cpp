// Where the skill card's children go on each face, and the fitting of its labels.
#include <algorithm>
#include <cmath>

#include "core/utf8.h"
#include "catalog/game_database.h"
#include "engine/font.h"
#include "engine/text_layout.h"
#include "kit/inlay.h"
#include "kit/skill_card.h"
#include "kit/skill_card_layout.h"

namespace velkor {

using engine::Label;
using engine::Rect2;
using engine::Vec2;

namespace {

constexpr int SMALLEST = 11;

// The text's height at `size` for `lines` lines.
double text_height(const Label& label, int size, int lines) {
  const auto font = label.theme_font();
  const double line = font ? font->metrics(size).height : size;
  // Spacing counts only between lines: three 20 px lines with a spacing of 2 take 64 px.
  return lines * line + (lines - 1) * label.theme_constant("line_spacing");
}

}  // namespace

void SkillCard::_place(engine::Control& node, double x, double y, double w, double h) {
  // Positions are rounded but sizes are rounded down, so a child lands on whole pixels and does
  // not grow past the size asked for: x = 12.6 and w = 30.9 become 13 and 30.
  node.set_position(Vec2(std::round(x), std::round(y)));
  node.set_size(Vec2(std::floor(w), std::floor(h)));
}

void SkillCard::_fit(Label& label, const Rect2& rect, int top, bool wrap) {
  const double width = std::floor(rect.size.x);
  const double height = std::floor(rect.size.y);
  label.set_clip_text(true);
  label.set_autowrap(wrap);
  // The label gets its box and wrap mode before the search, because the line count read below
  // depends on the width and on the font size being tried.
  _place(label, rect.position.x, rect.position.y, width, height);
  const auto font = label.theme_font();
  const int size = engine::TextLayout::largest_fitting(std::max(top, SMALLEST), SMALLEST, [&](int tried) {
    label.set_font_size(tried);
    if (!font) return text_height(label, tried, 1) <= height;
    // A word wider than the box would be broken inside: measure words whole.
    const double measured =
        wrap ? engine::TextLayout::widest_word(*font, tried, label.text()) : font->width(label.text(), tried);
    if (measured > width) return false;
    return text_height(label, tried, wrap ? std::max(1, label.line_count()) : 1) <= height;
  });
  // The search leaves the label at whichever size it tried last, so the chosen one is set again.
  label.set_font_size(size);
}

void SkillCard::_layout() {
  // The face layouts dereference many of their children without a null check, so those have to
  // exist by the time Inlay does; until then a call here does nothing.
  if (!is_inside_tree() || find_child("Inlay", false) == nullptr) return;
  if (!shop()) {
    layout_owned();
  } else if (split_face()) {
    layout_wood();
  } else {
    layout_plain();
  }
}

void SkillCard::layout_owned() {
  const Vec2 size(std::floor(this->size().x), std::floor(this->size().y));
  const bool flag = find_child("FirstFlag", false) != nullptr;
  const SkillCardLayout::OwnedFace face = SkillCardLayout::owned(size, star, temper, flag);
  _place(*find_child_as<engine::Control>("SchoolIcon", false), 7, 4, face.diameter, face.diameter);
  auto* school = find_child_as<Label>("School", false);
  // The text is rebuilt from the skill's data on each layout, so a name that was cut or dropped
  // returns when the card widens. This must come before _fit(), which measures the label's text.
  school->set_text(owned_school_caption(*school, face.room));
  _fit(*school, face.school, 16);
  _fit(*find_child_as<Label>("Stars", false), face.stars, 16);
  _fit(*find_child_as<Label>("Title", false), face.title, 20, true);
  _fit(*find_child_as<Label>("Count", false), face.count, 15);
  _place(*find_child_as<engine::Control>("Inlay", false), 0, 0, size.x, size.y);
}

// The school's name, cut to four letters and "." when too wide for the room
// at 12 px; nothing when even that does not fit at 11 px.
std::string SkillCard::owned_school_caption(const Label& school, double room) const {
  std::string caption = GameDatabase::school_name(data.skill.school);
  const auto font = school.theme_font();
  if (!font) return caption;
  // The name is cut if it is too wide at 12 px but dropped only if the result is too wide at 11
  // px. Names of up to five letters stay whole, since four letters and a dot would be no shorter;
  // a name of eight becomes five characters.
  if (font->width(caption, 12) > room && Utf8::length(caption) > 5) caption = Utf8::substr(caption, 0, 4).append(".");
  return font->width(caption, SMALLEST) <= room ? caption : std::string();
}

void SkillCard::layout_plain() {
  const double w = std::floor(size().x);
  const double h = std::floor(size().y);
  const SkillCardLayout::ShopFace face = SkillCardLayout::plain(size());
  // Has to match the art height computed in SkillCardLayout::plain(): the rarity label starts at
  // art - 25 and is 24 high, which ends it 1 px above the title.
  const double art = std::floor(0.421 * h);
  place_rect("Illustration", face.illustration);
  _place(*find_child_as<engine::Control>("SchoolIcon", false), 12, 10, 32, 32);
  _fit(*find_child_as<Label>("School", false), Rect2(49, 10, w - 102, 32), 19);
  _place(*find_child_as<engine::Control>("Details", false), w - 43, 11, 30, 30);
  _fit(*find_child_as<Label>("Rarity", false), Rect2(13, art - 25, w - 26, 24), 16);
  fit_shop_texts(face);
  place_rect("Inlay", face.inlay);
  place_bookmark(w);
}

void SkillCard::layout_wood() {
  const double w = std::floor(size().x);
  const double h = std::floor(size().y);
  const SkillCardLayout::ShopFace face = SkillCardLayout::split(size());
  const double f = face.inlay.size.y;
  // The same rounding as in SkillCardLayout::split(), so that the labels placed here line up with
  // the rectangles from there.
  const double base = std::round(f * SkillCardLayout::ARCH);
  const double paper = std::round(f * SkillCardLayout::PAPER);
  place_rect("Inlay", face.inlay);
  place_rect("Illustration", face.illustration);
  const double stamp = std::min(40.0, std::floor(0.118 * w));
  _place(*find_child_as<engine::Control>("Details", false), w - stamp - 5, 4, stamp, stamp);
  _fit(*find_child_as<Label>("Stars", false), Rect2(5, 4, stamp + 18 * (star - 1), stamp), 22);
  const double icon = std::clamp(0.067 * h, 23.0, 31.0);
  auto* school = find_child_as<Label>("School", false);
  // First pass: a provisional box settles the font size. The text is then measured at that size so
  // that icon, gap and name can be centred as one group: w = 300, icon 28 and text 120 give start
  // = floor(147 / 2) = 73 and a label at 106.
  _fit(*school, Rect2(0, base - icon - 3, std::floor(0.72 * w - icon - 5), icon), 20);
  const auto font = school->theme_font();
  const double text_width = font ? font->width(school->text(), school->font_size()) : 0;
  const double start = std::floor((w - text_width - icon - 5) / 2);
  _place(*find_child_as<engine::Control>("SchoolIcon", false), start, base - icon - 3, icon, icon);
  // The 2 px extra make up for _place() rounding the width down; the label keeps the font size
  // found above.
  _place(*school, start + icon + 5, base - icon - 3, text_width + 2, icon);
  _fit(*find_child_as<Label>("Rarity", false),
       Rect2(0.19 * w, base + 0.13 * (paper - base), 0.62 * w, 0.69 * (paper - base)), 17);
  fit_shop_texts(face);
  place_bookmark(w);
}

void SkillCard::fit_shop_texts(const SkillCardLayout::ShopFace& face) {
  _fit(*find_child_as<Label>("Title", false), face.title, 25);
  _fit(*find_child_as<Label>("Timing", false), face.timing, 18);
  _fit(*find_child_as<Label>("Effect", false), face.effect, 19, true);
  _fit(*find_child_as<Label>("Outcome", false), face.outcome, 18);
  place_rect("PurchaseArea", face.purchase);
  if (_buy != nullptr) _place(*_buy, 0, 0, face.purchase.size.x, face.purchase.size.y);
}

void SkillCard::place_rect(std::string_view name, const Rect2& rect) {
  if (auto* node = find_child_as<engine::Control>(name, false)) {
    _place(*node, rect.position.x, rect.position.y, rect.size.x, rect.size.y);
  }
}

void SkillCard::place_bookmark(double width) {
  // 30 by 46 is the room that Bookmark::draw() assumes: its fixed coordinates reach 28 across and
  // 43 down.
  if (auto* mark = find_child_as<engine::Control>("PlanBookmark", false)) _place(*mark, 0.68 * width, 0, 30, 46);
}

}  // namespace velkor
