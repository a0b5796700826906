/*
 * Fills the explanation panel under the page and marks the item it speaks of. _watch ties a button
 * to an action, which ends in _explain; that moves the highlight, draws the emblem, splits the
 * text with _paginate and lets _flip_tip print the first page. The arrows call _flip_tip again on
 * the same stored pages. _build_tip must run before the first _explain, which uses the panel's
 * nodes unchecked, and the hover timer must exist before items are bound, as _watch reads it at
 * once.
 */
#include <memory>
#include <string>
#include <vector>

#include "engine/flat_box.h"
#include "engine/font.h"
#include "engine/text_layout.h"
#include "kit/forge_art.h"
#include "kit/shop_touch.h"
#include "kit/ui_kit.h"
#include "screens/hero_abilities.h"

namespace velkor {

namespace {

using engine::Color;
using engine::Control;

// _paginate measures against the same box that _build_tip gives the text label; changing one size
// without the other would let pages overflow.
constexpr double TIP_WIDTH = 1024;
constexpr double TIP_HEIGHT = 106;
constexpr int TIP_SIZE = 24;
constexpr double TITLE_WIDTH = 720;
constexpr std::string_view NOTHING = "Нет дополнительных источников.";

// Line breaks to blanks and runs of blanks to one.
std::string one_line(std::string_view text) {
  // "a\n\n b" becomes "a b". Going byte by byte is fine for UTF-8, where blank and newline bytes
  // never occur inside a longer character.
  std::string out;
  for (char c : text) {
    const char ch = c == '\n' ? ' ' : c;
    if (ch == ' ' && (out.empty() || out.back() == ' ')) continue;
    out += ch;
  }
  while (!out.empty() && out.back() == ' ') out.pop_back();
  return out;
}

std::vector<std::string> words_of(std::string_view text) {
  std::vector<std::string> words;
  std::string word;
  for (char c : text) {
    if (c == ' ' || c == '\n') {
      if (!word.empty()) words.push_back(std::move(word));
      // A moved-from string has an unspecified value, so it is cleared before the next word is
      // built.
      word.clear();
    } else {
      word += c;
    }
  }
  if (!word.empty()) words.push_back(std::move(word));
  return words;
}

}  // namespace

// Fills an open page greedily and closes it when the next piece no longer fits. The items "a b"
// and "c" become "a b c" as a paragraph and "a b\nc" in list mode.
std::vector<std::string> HeroAbilities::_paginate(const engine::Font& font, const std::vector<std::string>& lines,
                                                  bool list_mode) {
  const auto fits = [&font](std::string_view text) {
    return engine::TextLayout::height_at(font, TIP_SIZE, text, TIP_WIDTH) <= TIP_HEIGHT;
  };
  std::vector<std::string> pages;
  std::string page;
  const auto close = [&] {
    if (!page.empty()) pages.push_back(std::move(page));
    page.clear();
  };
  for (const std::string& line : lines) {
    const std::string item = one_line(line);
    if (item.empty()) continue;
    // A list item stays whole on one page if it can; one too tall for a page by itself falls
    // through to the split by words.
    if (list_mode && fits(item)) {
      const std::string joined = page.empty() ? item : page + "\n" + item;
      if (fits(joined)) {
        page = joined;
      } else {
        close();
        page = item;
      }
      continue;
    }
    for (const std::string& word : words_of(item)) {
      const std::string joined = page.empty() ? word : page + " " + word;
      // A word too large for the box still gets a page of its own, so no text is dropped.
      if (!page.empty() && !fits(joined)) {
        close();
        page = word;
      } else {
        page = joined;
      }
    }
  }
  close();
  // Guarantees at least one page, so the panel is never left blank.
  if (pages.empty()) pages.emplace_back(NOTHING);
  return pages;
}

void HeroAbilities::_build_tip() {
  Control* panel = box(*_frame, "Tip", {{620, 820}, {1140, 160}}, UiKit::darkened(UiKit::ABILITY_GOLD, 0.85),
                       UiKit::ABILITY_GOLD.with_alpha(0.45f));
  auto emblem = std::make_unique<Control>("TipEmblem");
  // Sits left of the panel, ending 8 px before its edge. It is only a holder whose children
  // _explain replaces.
  emblem->set_position({-64, 40});
  emblem->set_size({56, 56});
  emblem->set_mouse_filter(Control::MouseFilter::ignore);
  _tip_emblem = panel->add_child(std::move(emblem));
  _tip_title = label(*panel, "", {{24, 6}, {TITLE_WIDTH, 40}}, 30, UiKit::ABILITY_GOLD);
  _tip_title->set_name("TipTitle");
  auto text = UiKit::label("", TIP_SIZE, SMOKE, engine::HAlign::left, true);
  text->set_name("TipText");
  text->set_position({24, 48});
  text->set_size({TIP_WIDTH, TIP_HEIGHT});
  text->set_mouse_filter(Control::MouseFilter::ignore);
  _tip_text = panel->add_child(std::move(text));
  _tip_counter = label(*panel, "", {{880, 6}, {120, 40}}, 20, SMOKE, engine::HAlign::center);
  _tip_counter->set_name("TipPage");
  const struct { std::string_view text, name, accessible; int step; double x; } arrows[] = {
      {"‹", "TipPrevious", "Предыдущее пояснение", -1, 830},
      {"›", "TipNext", "Следующее пояснение", 1, 1010},
  };
  for (const auto& arrow : arrows) {
    auto button = UiKit::quiet_button(arrow.text, UiKit::ABILITY_GOLD, 40, 24);
    button->set_name(std::string(arrow.name));
    button->set_accessible_name(std::string(arrow.accessible));
    button->set_position({arrow.x, 4});
    button->set_size({48, 40});
    // Copied because the handler outlives the local array; its sign also picks the member that
    // keeps the button.
    const int step = arrow.step;
    button->pressed.connect(*this, [this, step] { _flip_tip(step); });
    (step < 0 ? _tip_previous : _tip_next) = panel->add_child(std::move(button));
  }
}

void HeroAbilities::_watch(engine::Button& button, std::function<void()> action) {
  ShopTouch::bind(button, action);
  if (_hover == nullptr) return;
  button.mouse_entered.connect(*this, [this, action] {
    _pending = action;
    _hover->start(HOVER_DELAY);
  });
  button.mouse_exited.connect(*this, [this] { _hover->stop(); });
  button.focus_entered.connect(*this, action);
}

void HeroAbilities::_highlight(engine::Button* button) {
  // The reference yields null once the old button is gone, so nothing is restored on a freed node.
  if (engine::Button* old = _highlighted.get(); old != nullptr && old != button) {
    if (old->has_meta(ENGRAVED)) {
      UiKit::engrave(old, false);
    } else if (_highlight_base) {
      old->set_style_box_override("normal", _highlight_base);
    }
  }
  // Explaining the same button twice must stop here: going on would save the gold box as its rest
  // box, and the highlight could no longer be taken off.
  if (button == _highlighted.get() && button != nullptr) return;
  _highlighted = button;
  _highlight_base.reset();
  if (button == nullptr) return;
  if (button->has_meta(ENGRAVED)) {
    UiKit::engrave(button, true);
    return;
  }
  // The rest box is copied before the override below hides it; a box of another type is replaced
  // by a transparent one on restore.
  if (const auto* own = dynamic_cast<const engine::FlatBox*>(&button->theme_style_box("normal"))) {
    _highlight_base = std::make_shared<engine::FlatBox>(*own);
  } else {
    _highlight_base = UiKit::style(Color::transparent());
  }
  button->set_style_box_override("normal", UiKit::style(UiKit::ABILITY_GOLD.with_alpha(0.11f),
                                                        UiKit::ABILITY_GOLD.with_alpha(0.52f), 8, 1));
}

void HeroAbilities::_explain(std::string_view title, const std::vector<std::string>& lines, engine::Button* button,
                             std::string_view emblem, bool list_mode) {
  _highlight(button);
  UiKit::clear_children(*_tip_emblem);
  if (emblem == "mana" || emblem == "health") {
    jewel(*_tip_emblem, emblem, {{0, 0}, {56, 56}});
  } else {
    ForgeArt::picture(*_tip_emblem, emblem, {{0, 0}, {56, 56}});
  }
  _tip_title->set_text(std::string(title));
  std::shared_ptr<const engine::Font> font = _tip_text->theme_font();
  if (font) _tip_title->set_font_size(engine::TextLayout::fit_size(*font, title, 30, 18, TITLE_WIDTH));
  _tip_pages = font ? _paginate(*font, lines, list_mode) : std::vector<std::string>{std::string(NOTHING)};
  const bool paged = _tip_pages.size() > 1;
  _tip_previous->set_visible(paged);
  _tip_next->set_visible(paged);
  _tip_counter->set_visible(paged);
  // Reset first, since the new text may have fewer pages; a step of 0 then just prints page one.
  _tip_page = 0;
  _flip_tip(0);
}

void HeroAbilities::_flip_tip(int step) {
  const int count = static_cast<int>(_tip_pages.size());
  if (count == 0) return;
  // In C++ the remainder keeps the sign, hence the added count: from page 0 of 3, step -1 gives
  // (-1 + 3) % 3 = 2.
  _tip_page = ((_tip_page + step) % count + count) % count;
  const std::string& text = _tip_pages[static_cast<std::size_t>(_tip_page)];
  _tip_text->set_text(text);
  if (std::shared_ptr<const engine::Font> font = _tip_text->theme_font()) {
    // Pages were split at size 24, so a short one may grow to 26, and an oversized word may shrink
    // to 18.
    _tip_text->set_font_size(engine::TextLayout::fit_size_in_box(*font, text, 26, 18, {TIP_WIDTH, TIP_HEIGHT}));
  }
  _tip_counter->set_text(std::to_string(_tip_page + 1) + " / " + std::to_string(count));
}

}  // namespace velkor
