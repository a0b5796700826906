/*
 * Draws a StatQuote as a panel of labels at computed pixel positions. draw_quote picks the height
 * from the mode and content, adds the plate to the parent, then the title, tag and rule, and fills
 * the rest with one of three bodies: upgrade paths, stat rows or a centred note. Text goes through
 * _text, which fits the font to the width, and place gives each control its box. Each call adds a
 * new panel.
 */
#include <algorithm>
#include <memory>
#include <string>

#include "catalog/game_database.h"
#include "core/utf8.h"
#include "engine/color_rect.h"
#include "engine/font.h"
#include "engine/panel.h"
#include "engine/text_layout.h"
#include "engine/theme.h"
#include "guide/stat_forecast.h"
#include "kit/ui_kit.h"
#include "screens/hero_ledger.h"

namespace velkor {

using engine::Color;
using engine::Control;
using engine::Vec2;

namespace {

// Text that does not parse as a colour gives opaque white.
Color html(std::string_view text) { return Color::from_html(text).value_or(Color(1, 1, 1, 1)); }

// Widths are estimated from characters, not bytes, since a Cyrillic letter takes two bytes in
// UTF-8.
int characters(std::string_view text) { return static_cast<int>(Utf8::length(text)); }

// Ownership moves to the parent; the returned pointer is only for further set-up.
template <typename T>
T* place(Control& parent, std::unique_ptr<T> child, int x, int y, int w, int h) {
  child->set_position(Vec2(x, y));
  child->set_size(Vec2(w, h));
  child->set_mouse_filter(Control::MouseFilter::ignore);
  return parent.add_child(std::move(child));
}

// Empty text gives one empty line, and a trailing newline adds another, so the result is never
// empty.
std::vector<std::string> lines_of(std::string_view text) {
  std::vector<std::string> lines;
  std::size_t start = 0;
  while (true) {
    const std::size_t end = text.find('\n', start);
    lines.emplace_back(text.substr(start, end == std::string_view::npos ? std::string_view::npos : end - start));
    if (end == std::string_view::npos) break;
    start = end + 1;
  }
  return lines;
}

}  // namespace

engine::Label* StatForecast::_text(Control& parent, std::string_view value, int x, int y, int w, int h, int px,
                                   Color tint, engine::HAlign align) {
  std::unique_ptr<engine::Label> made = UiKit::label(value, px, tint, align);
  made->set_v_align(engine::VAlign::center);
  made->set_clip_text(true);
  engine::Label* label = place(parent, std::move(made), x, y, w, h);
  std::shared_ptr<const engine::Font> font = label->theme_font();
  if (!font) font = engine::Theme::fallback_font();
  // The lower bound is min(px, 15) so that a requested size under 15 does not exceed its own
  // maximum. Without a font the label keeps px.
  if (font) label->set_font_size(engine::TextLayout::fit_size(*font, value, px, std::min(px, 15), w - 1));
  return label;
}

// At w = 400 the cap is 220: 4 characters give 88, raised to 130, and 20 give 248, cut to 220.
int StatForecast::_value_width(std::string_view value, int w) {
  // Not std::clamp: below w = 237 the upper bound falls under 130.
  return std::min(std::max(48 + 10 * characters(value), 130), static_cast<int>(w * 0.55));
}

void StatForecast::_row(Control& parent, const StatChange& row, int w, int y, int h, int px) {
  // The value column is sized first and the label takes what is left: at w = 400 and vw = 130 the
  // label spans 16 to 255 and the value 256 to 386.
  const int vw = _value_width(row.value, w);
  _text(parent, row.label, 16, y, w - vw - 31, h, px - 2, UiKit::FORECAST_DIM);
  const bool loss = row.tint == HeroLedger::ROSE;
  _text(parent, row.value, w - vw - 14, y, vw, h, px, html(loss ? HeroLedger::ROSE : MINT), engine::HAlign::right);
}

void StatForecast::_routes(Control& panel, const StatQuote& data, int w, int h) {
  for (std::size_t i = 0; i < data.routes.size() && i < 2; ++i) {
    const StatQuote& route = data.routes[i];
    // Each route gets half the space under the header: at h = 202 they start at 46 and 123, and
    // each uses 75 pixels.
    const int y = 46 + static_cast<int>(i) * ((h - 48) / 2);
    std::string hint = route.tag;
    if (hint.empty() && !route.school.empty()) hint = "+ " + GameDatabase::school_name(route.school);
    const int hw = std::min(165, 15 + 11 * characters(hint));
    _text(panel, route.title, 15, y, w - hw - 31, 37, 23, html(i == 0 ? MINT : SKY));
    _text(panel, hint, w - hw - 14, y, hw, 37, 19, UiKit::FORECAST_GOLD, engine::HAlign::right);
    if (route.rows.empty()) {
      _text(panel, "Сравнить эффекты в выборе пути", 15, y + 36, w - 30, 39, 20, UiKit::FORECAST_DIM);
      continue;
    }
    // Prefers the first row caused by the card itself; front() is valid because empty routes were
    // skipped above.
    const auto own = std::ranges::find(route.rows, route.id, &StatChange::source);
    _row(panel, own != route.rows.end() ? *own : route.rows.front(), w, y + 36, 39, 23);
  }
}

Control* StatForecast::draw_quote(Control& parent, const StatQuote& data, int w, bool compact) {
  const int n = std::min(compact ? 4 : 3, static_cast<int>(data.rows.size()));
  const bool paths = !data.routes.empty();
  // A plain quote without rows is as tall as two rows, 118, to leave room for its note; three rows
  // give 153.
  const int h = compact ? 232 : paths ? 202 : 48 + 35 * (n == 0 ? 2 : n);
  // A box, not a container: the rows below sit where they are placed.
  auto plate = std::make_unique<engine::Panel>("StatForecast");
  plate->set_style_box_override(
      "panel", UiKit::style_no_pad(html(compact ? "#121d24" : "#11202b"), html("#b3915b"), 12, 2));
  Control& panel = *place(parent, std::move(plate), 0, 0, w, h);

  // The tag's width is taken from the title's, so a long tag, capped at 185, shrinks the title
  // instead of overlapping it.
  const int tail = data.tag.empty() ? 0 : std::min(185, 15 + 12 * characters(data.tag));
  _text(panel, data.title, 15, 2, w - 31 - tail, 42, compact ? 25 : 22, UiKit::FORECAST_GOLD)
      ->set_name("QuoteTitle");
  if (tail > 0) _text(panel, data.tag, w - 15 - tail, 2, tail, 42, 21, html(SKY), engine::HAlign::right);
  place(panel, UiKit::rule(html("#836e50"), 1), 12, 44, w - 24, 1);

  // Tested before the rows because a quote with paths keeps its rows inside the routes.
  if (paths) {
    _routes(panel, data, w, h);
  } else if (n > 0) {
    const int step = std::min(52, (h - 48) / n);
    for (int i = 0; i < n; ++i) _row(panel, data.rows[static_cast<std::size_t>(i)], w, 47 + i * step, step, compact ? 25 : 22);
    // The footnote needs 32 free pixels. In the 232-pixel panel two rows end at 151 and leave
    // room; three end at 203 and do not.
    if (compact && h - (47 + n * step) >= 32) {
      const bool damage = std::ranges::any_of(data.rows, [](const StatChange& c) { return c.id.starts_with("damage:"); });
      _text(panel, damage ? "Урон до защиты и критов" : "С учётом героя и бонусов школ", 15, h - 40, w - 30, 36, 19,
            html("#b8c5c6"));
    }
  } else {
    const std::vector<std::string> lines = lines_of(data.note);
    // Centres the lines between the rule at 44 and the bottom: for h = 118 and two lines, top is
    // 50 and the text ends at 112.
    const int top = (h + 44 - 31 * static_cast<int>(lines.size())) / 2;
    for (std::size_t i = 0; i < lines.size(); ++i) {
      _text(panel, lines[i], 15, top + 31 * static_cast<int>(i), w - 30, 31, 21, UiKit::FORECAST_DIM,
            engine::HAlign::center);
    }
  }
  return &panel;
}

}  // namespace velkor
