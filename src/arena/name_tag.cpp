/*
 * Lays out and draws the heroes' name plates, doing the costly work once and reusing it. Shown
 * names are kept by row, fitted captions and duel widths by that name, and boxes by colour and
 * flags. `ready` fills the caption and box stores ahead of drawing; its font size and name width
 * must agree with those `label` works out, or the first frame builds the caption again. `mark`
 * takes its band off the top of a rect and returns the rest as the plate.
 */
#include "arena/name_tag.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "arena/velkor_hud_ink.h"
#include "base/features.h"
#include "base/user_args.h"
#include "core/text_trim.h"
#include "core/utf8.h"
#include "engine/theme.h"
#include "kit/ui_kit.h"
#include "run/player_profile.h"

namespace velkor {

using engine::Color;
using engine::Rect2;
using engine::Vec2;
using Ink = VelkorHudInk;

namespace {

constexpr Color OWN_FILL = Color::hex(0x06242dfc);
constexpr Color RIVAL_FILL = Color::hex(0x240f1cfa);
constexpr Color OTHER_FILL = Color::hex(0x081a32fa);
constexpr Color QUIET_SHADOW = Color::hex(0x05091a99);
constexpr Color TICK = Color::hex(0x040e2085);
constexpr Color LOW_TEXT = Color::hex(0xff9594ff);
constexpr Color HEALTH_TEXT = Color::hex(0xedfff9ff);

double width_at(std::string_view text, int px) { return VelkorHud::text_width(text, px); }

}  // namespace

NameTag::NameTag()
    : _phone(phone_for(Features::has("android"), Features::has("velkor_mobile"), Features::has("editor"),
                       UserArgs::all())) {}

bool NameTag::phone_for(bool android, bool mobile, bool editor, const std::vector<std::string>& args) {
  const bool touch_match = std::find(args.begin(), args.end(), "--touch-match") != args.end();
  return android || mobile || (editor && touch_match);
}

// The boxes stay: they depend on colours and flags, not on a row.
void NameTag::clear() {
  _names.clear();
  _captions.clear();
  _duel_widths.clear();
}

// Rows are compared by content in a plain scan. The reference points into a vector that a new row
// may move or empty, so use it before asking for another row.
const std::string& NameTag::shown_name(const Value& row) {
  for (const auto& [kept, name] : _names) {
    if (kept == row) return name;
  }
  // A handful of rows per battle; a view whose names keep changing starts over.
  if (_names.size() >= NAME_MEMO) _names.clear();
  return _names.emplace_back(row, PlayerProfile::display_name(row)).second;
}

const std::string& NameTag::caption(const Value& row, bool, double width, int px) {
  const std::string& name = shown_name(row);
  // Looked up by a key of references: a hit copies no name.
  if (const auto cached = _captions.find(std::forward_as_tuple(name, width, px)); cached != _captions.end())
    return cached->second;

  std::string value =
      PlayerProfile::fitted(row, width, [px](std::string_view text) { return width_at(text, px); });
  const std::string tag = get_string(row, "nick_tag", "");
  const size_t length = Utf8::length(name);
  if (!tag.empty()) {
    // A tagged name must keep its tag: the fitted text is tried first, then one character with an
    // ellipsis and the tag, and at last the tag alone, whatever its width.
    if (width_at(value, px) > width) {
      value = Utf8::substr(name, 0, 1).append("\u2026#").append(tag);
      if (width_at(value, px) > width) value = std::string("#").append(tag);
    }
  } else if (value != name && length > 4) {
    // Cuts the middle and keeps the last two characters. With a name of 11 characters and a fitted
    // text of 8, n runs from min(8, 7) = 7 down to 1; if no candidate fits, the fitted text stays.
    // Requiring a length above 4 also keeps the unsigned subtractions from wrapping.
    const std::string tail = Utf8::substr(name, length - 2);
    const size_t longest = std::min(length - 3, std::max<size_t>(Utf8::length(value), 1) - 1);
    for (size_t n = longest; n >= 1; --n) {
      std::string candidate(TextTrim::edges(Utf8::substr(name, 0, n), " "));
      candidate.append("\u2026").append(tail);
      if (width_at(candidate, px) <= width) {
        value = std::move(candidate);
        break;
      }
    }
  }
  // Map entries do not move when others are added, which keeps earlier references good until
  // `clear`.
  return _captions.emplace(std::make_tuple(name, width, px), std::move(value)).first->second;
}

double NameTag::duel_width(const Value& row, bool, double available) {
  const std::string& name = shown_name(row);
  auto cached = _duel_widths.find(name);
  if (cached == _duel_widths.end()) {
    // A text of 200 px gives 312; one of 100 px gives 212 and is raised to 242. `available` is
    // applied outside the store, so one narrow call does not fix the width for later ones.
    const double w = std::clamp(width_at(name, DUEL_FONT) + 112, DUEL_MIN_WIDTH, DUEL_MAX_WIDTH);
    cached = _duel_widths.emplace(name, w).first;
  }
  return std::min(available, cached->second);
}

double NameTag::band(bool own, bool focused) { return own ? OWN_BAND : focused ? FOCUS_BAND : 0.0; }

Rect2 NameTag::mark(engine::Canvas& canvas, const Rect2& rect, bool own, Color ink, bool focused) {
  const double h = band(own, focused);
  if (h == 0) return rect;
  const Vec2 c(std::round(rect.position.x + rect.size.x / 2), std::round(rect.position.y + h / 2));
  if (own) {
    const Color rule = Ink::at_alpha(UiKit::GOLD, 0.88);
    canvas.draw_line(c - Vec2(24, 0), c - Vec2(10, 0), rule, 1.7);
    canvas.draw_line(c + Vec2(10, 0), c + Vec2(24, 0), rule, 1.7);
    const std::array<Vec2, 4> diamond = {c + Vec2(0, -11), c + Vec2(9, 0), c + Vec2(0, 11), c + Vec2(-9, 0)};
    canvas.draw_polygon(diamond, UiKit::INK);
    VelkorHud::gem(canvas, c, 9, UiKit::GOLD);
  } else {
    const std::array<Vec2, 3> chevron = {c + Vec2(-9, -4), c + Vec2(0, 2), c + Vec2(9, -4)};
    canvas.draw_polyline(chevron, UiKit::INK, 5);
    canvas.draw_polyline(chevron, Ink::lightened(ink, 0.5), 2.6);
  }
  // The bottom edge stays where it was: an own plate starts 23 px lower and is 23 px shorter.
  return Rect2(rect.position.x, rect.position.y + h, rect.size.x, rect.size.y - h);
}

engine::FlatBox& NameTag::style(Color ink, bool own, bool glow) {
  // Every input of the look is part of the key, so a kept box never needs recolouring.
  const StyleKey key{ink.r, ink.g, ink.b, ink.a, own, glow};
  auto style = _styles.find(key);
  if (style == _styles.end()) {
    const Color fill = own ? OWN_FILL : ink == RIVAL ? RIVAL_FILL : OTHER_FILL;
    auto made = UiKit::style_no_pad(fill, Ink::at_alpha(ink, own ? 0.98 : 0.86), 10, 2);
    made->set_shadow_color(glow ? Ink::at_alpha(ink, 0.55) : QUIET_SHADOW);
    made->set_shadow_size(glow ? 8 : 3);
    style = _styles.emplace(key, std::move(made)).first;
  }
  return *style->second;
}

void NameTag::box(engine::Canvas& canvas, const Rect2& rect, Color ink, bool own, bool reduced) {
  style(ink, own, own && !reduced).draw(canvas, rect);
}

std::string NameTag::health_text(double ratio) {
  // The negated test also sends NaN to 0%.
  if (!(ratio > 0)) return "0%";
  if (ratio >= 1) return "100%";
  // 99.6 would round to 100 and 0.2 to 0; the clamp turns them into 99 and 1, so a wounded hero
  // never reads as full or fallen.
  const long long percent = std::clamp(VelkorHud::round_half_away(ratio * 100), 1LL, 99LL);
  return std::to_string(percent).append("%");
}

double NameTag::name_width(const Rect2& rect, bool team) const {
  // What is left over holds a 10 px inset, a 6 px gap and the percent: a desktop team plate of 242
  // px leaves 156 for the name.
  return rect.size.x - (team && !_phone ? 86 : 104);
}

void NameTag::ready(const Value& row, const Rect2& rect, bool own, bool team, Color ink) {
  // The glow comes and goes with the view's detail, which may drop mid-duel.
  style(ink, own, false);
  if (own) style(ink, own, true);
  const double h = band(own);
  const Rect2 plate(rect.position.x, rect.position.y + h, rect.size.x, rect.size.y - h);
  const int px = team ? (_phone ? PHONE_FONT : TEAM_FONT) : DUEL_FONT;
  const std::string& text = caption(row, own, name_width(plate, team), px);
  const auto& font = engine::Theme::fallback_font();
  if (!font) return;
  engine::Canvas::cache_text(*font, text, px, 0);
  // The health's percent, drawn digit by digit beside the name.
  engine::Canvas::cache_text(*font, "0123456789%", px - 2, 0);
}

void NameTag::label(engine::Canvas& canvas, const Value& row, const Rect2& rect, bool own, Color ink, bool team,
                    const Vitals& unit, const std::optional<VelkorHud::LossTrace>& trace, bool reduced) {
  const int px = team ? (_phone ? PHONE_FONT : TEAM_FONT) : DUEL_FONT;
  const bool small = team && !_phone;
  const double width = name_width(rect, team);
  const double x = rect.position.x + 10;
  const double y = rect.position.y + (small ? 22 : 28);
  const Vec2 at(std::round(x), std::round(y));
  const double ratio = std::clamp(unit.hp / std::max(1.0, unit.max_hp), 0.0, 1.0);
  const bool low = ratio < VelkorHud::LOW_RATIO;
  const double split = std::round(x + width + 6);

  canvas.draw_line(Vec2(split, rect.position.y + 6), Vec2(split, y), Ink::at_alpha(ink, 0.33), 1.5, false);
  engine::Canvas::TextStyle centred;
  centred.align = engine::HAlign::center;
  centred.width = width;
  canvas.draw_text(engine::Theme::fallback_font(), at, caption(row, own, width, px), px, Ink::lightened(ink, 0.22),
                   centred);
  centred.width = rect.right() - split - 10;
  canvas.draw_text(engine::Theme::fallback_font(), Vec2(split + 4, y), health_text(ratio), px - 2,
                   low ? LOW_TEXT : HEALTH_TEXT, centred);

  const double hb = small ? 9 : 12;
  const Rect2 bar(rect.position.x + 9, rect.bottom() - hb - (small ? 5 : 7), rect.size.x - 18, hb);
  // A living hero keeps at least 2 px of bar: on a bar of 224 px that is about 0.9%, so 0.2%
  // health still shows. The fracture takes the true ratio instead.
  const double fill = ratio > 0 ? std::max(ratio, 2.0 / std::max(1.0, bar.size.x)) : 0.0;
  VelkorHud::bar(canvas, bar, fill, low ? VelkorHud::LOW : VelkorHud::VITAL);
  VelkorHud::fracture(canvas, bar, ratio, trace, reduced);
  for (int k = 1; k <= 3; ++k) {
    canvas.draw_rect(Rect2(std::round(bar.position.x + bar.size.x * 0.25 * k), bar.position.y, 2, hb), TICK);
  }
  if (unit.shield > 0) {
    // With 200 maximum health, a shield of 50 covers a quarter of the bar. The inner max keeps the
    // upper bound at 3 or more, since std::clamp needs it no lower than the minimum.
    const double length =
        std::clamp(bar.size.x * unit.shield / std::max(unit.max_hp, 1.0), 3.0, std::max(3.0, bar.size.x));
    canvas.draw_rect(Rect2(bar.position.x, bar.position.y, length, 3), VelkorHud::WARD);
  }
}

}  // namespace velkor
