/*
 * Shows a panel about one hero, either the one under the pointer or focus, or the selected one.
 * Hover, focus and selection all end in _show_hero, which sets `current` and asks for a layout.
 * The layout picks a form from the panel's size, then tries text sizes, rebuilding the list of
 * placed lines for each. Drawing just paints those stored lines, so a change of hero or of closed
 * schools has to pass through the layout to become visible.
 */
#include "screens/hero_pick_hint.h"

#include <algorithm>
#include <cmath>

#include "battle/team_sim.h"
#include "catalog/game_database.h"
#include "core/text_format.h"
#include "engine/font.h"
#include "engine/text_layout.h"
#include "kit/asset_loader.h"
#include "kit/shop_touch.h"
#include "kit/ui_kit.h"
#include "screens/hero_notes.h"
#include "screens/hero_scroll_card.h"
#include "screens/hero_stories.h"

namespace velkor {

using engine::Color;
using engine::Rect2;
using engine::Vec2;

namespace {

constexpr std::string_view LEVEL_THREE_MARK = " С ур. 3";
constexpr Color FILL = Color::hex(0x100f21ff);
constexpr double ART_W = 140;
constexpr double ART_H = 130;

}  // namespace

HeroPickHint::HeroPickHint() {
  set_name("HeroPickHint");
  set_mouse_filter(MouseFilter::ignore);
}

// Height is tested first: 600 by 600 is large, 800 by 400 is wide and 790 by 400 is narrow, since
// the width must exceed 790.
HeroPickHint::Form HeroPickHint::form_for(Vec2 size) {
  if (size.y >= 570) return Form::large;
  if (size.x > 790) return Form::wide;
  return Form::narrow;
}

int HeroPickHint::base_size(Form form) {
  switch (form) {
    case Form::large:
      return 28;
    case Form::wide:
      return 22;
    case Form::narrow:
      break;
  }
  return 21;
}

std::string HeroPickHint::passive_text(std::string_view desc, Form form) {
  if (form == Form::large) return std::string(desc);
  // The smaller forms drop the text from the mark on. The mark begins with a space, so none is
  // left at the end; a text without the mark stays whole.
  return std::string(desc.substr(0, desc.find(LEVEL_THREE_MARK)));
}

void HeroPickHint::on_enter_tree() {
  engine::Control::on_enter_tree();
  // The tree can be entered again, and the initial hiding must not repeat then and close a hint
  // already on show.
  if (_entered_once) return;
  _entered_once = true;
  if (transient) hide();
  _layout();
}

// The id is copied into the handlers, because the view passed in may not outlive this call. Under
// touch nothing is connected.
void HeroPickHint::bind(engine::Button& card, std::string_view id) {
  if (ShopTouch::active()) return;
  const std::string hero(id);
  engine::Button* target = &card;
  card.mouse_entered.connect(*this, [this, target, hero] { _preview(*target, hero); });
  card.focus_entered.connect(*this, [this, target, hero] { _preview(*target, hero); });
  card.mouse_exited.connect(*this, [this, target] { _leave(*target); });
  card.focus_exited.connect(*this, [this, target] { _leave(*target); });
  // A card can be hidden while it is being previewed, so this also ends the preview; when a card
  // that is not the anchor changes visibility, _leave does nothing.
  card.visibility_changed.connect(*this, [this, target] { _leave(*target); });
}

void HeroPickHint::_preview(engine::Button& card, std::string_view id) {
  if (!card.is_visible_in_tree()) return;
  _anchor = &card;
  _show_hero(id);
}

void HeroPickHint::_leave(engine::Button& card) {
  // If the next card is entered before the old one reports its exit, the anchor has already moved
  // on and the late exit must not close the new preview.
  if (_anchor == &card) reset();
}

void HeroPickHint::select(std::string_view id, const std::vector<std::string>& banned) {
  // Compared before the fields are overwritten. Repeating the same selection leaves a running
  // hover preview alone, unless nothing is shown.
  const bool changed = id != selected || banned != blocked || current.empty();
  selected = std::string(id);
  blocked = banned;
  if (changed) reset();
}

// Ends a preview: a transient hint, or one with no selection, disappears, and any other returns to
// the selected hero.
void HeroPickHint::reset() {
  _anchor.reset();
  if (transient || selected.empty()) {
    current.clear();
    hide();
    return;
  }
  _show_hero(selected);
}

void HeroPickHint::_show_hero(std::string_view id) {
  current = std::string(id);
  if (!GameDatabase::has_hero(id)) {
    // Nothing to say about a hero the catalog does not know.
    _lines.clear();
    _art = nullptr;
    request_redraw();
    return;
  }
  const HeroRecord& hero = GameDatabase::hero(id);
  const Color own = Color::from_html(hero.color).value_or(UiKit::GOLD);
  _accent = UiKit::mixed(own, UiKit::GOLD, 0.26);
  _art = AssetLoader::hero_art(id);
  show();
  _layout();
}

double HeroPickHint::text_width(std::string_view text, int px) const {
  return theme_font()->width(text, px);
}

// Wraps greedily at ordinary spaces and returns the y below the last line: two lines at size 22
// from y 0 stand at 0 and 26, and the result is 52. Runs of spaces shrink to one. A word wider
// than `width` is not broken, and an empty text still takes one line.
double HeroPickHint::_row(std::string_view value, double x, double y, double width, int px, Color tint) {
  std::string line;
  size_t start = 0;
  while (start <= value.size()) {
    size_t end = value.find(' ', start);
    if (end == std::string_view::npos) end = value.size();
    const std::string_view word = value.substr(start, end - start);
    start = end + 1;
    if (word.empty()) continue;
    const std::string longer = line.empty() ? std::string(word) : line + " " + std::string(word);
    if (!line.empty() && text_width(longer, px) > width) {
      _lines.push_back({Vec2(x, y), line, px, tint});
      y += px + 4;
      line = std::string(word);
    } else {
      line = longer;
    }
  }
  _lines.push_back({Vec2(x, y), line, px, tint});
  return y + px + 4;
}

// Places all rows from y 0 at the given size and returns their total height; draw later adds the
// shift that centres them. It starts by clearing the lines, since it runs again for each size
// tried.
double HeroPickHint::_lay_out_at(int px) {
  _lines.clear();
  _art_box = Rect2();
  const HeroRecord& hero = GameDatabase::hero(current);
  const HeroPresentation& look = GameDatabase::hero_presentation(current);
  const bool large = _form == Form::large;
  const double pad = large ? 28 : 16;
  const double gap = large ? 16 : 7;
  const double w = size().x - 2 * pad;
  const std::string combat = look.combat == "melee" ? "Ближний бой" : "Дальний бой";
  // Each number stays on the line of its word when the row wraps.
  const std::string nbsp(TextFormat::NO_BREAK_SPACE);
  const std::string stats = std::to_string(std::lround(hero.hp)) + nbsp + "HP   ·   Атака" + nbsp +
                            std::to_string(std::lround(hero.attack)) + "   ·   Броня" + nbsp +
                            std::to_string(std::lround(hero.armor));
  const std::string passive = passive_text(hero.passive.desc, _form);

  double y = 0;
  if (large) {
    _art_box = Rect2(Vec2(size().x - pad - ART_W, 0), Vec2(ART_W, ART_H));
    // The art takes 140 of these 154 units, which leaves 14 between it and the text.
    const double text_w = w - 154;
    y = _row(hero.name, pad, y, text_w, px + 14, UiKit::GOLD_2);
    y = _row(combat + "   ·   " + hero.title, pad, y, text_w, px - 2, ICE);
    y = _row(stats, pad, y + 4, text_w, px, UiKit::TEXT);
    // When the three rows are shorter than the art, the next block still starts below its 130
    // units.
    y = std::max(y, ART_H);
  } else {
    const int name_px = px + 7;
    const double name_w = text_width(hero.name, name_px);
    const double name_bottom = _row(hero.name, pad, 0, w, name_px, UiKit::GOLD_2);
    if (_form == Form::wide) {
      const double x = pad + name_w + 22;
      const double side = _row(combat + "   ·   " + stats, x, 5, w - (name_w + 22), px, ICE);
      y = std::max(name_bottom, side);
    } else {
      const double room = w - (name_w + 16);
      // The combat kind shares the name's line and is left out when it does not fit; its returned
      // y is not needed, as the stats start under the name.
      if (text_width(combat, px) < room) _row(combat, pad + name_w + 16, 5, room, px, ICE);
      y = _row(stats, pad, name_bottom, w, px, UiKit::MUTED);
    }
  }

  y += gap;
  // A hero without a bond, or a game without teams, gets the strength text in this place.
  const TeamBond* bond = teams ? TeamSim::bond(current) : nullptr;
  if (bond) {
    y = _row("Союзнику  ·  " + std::string(bond->text), pad, y, w, px, BOND);
  } else {
    y = _row(HeroStories::describe(current).strength, pad, y, w, px, UiKit::TEXT);
  }

  y += gap;
  const std::string passive_caption = "Пассивно  ·  " + hero.passive.name;
  const std::string ult_caption = "Ульта  ·  " + hero.ult.name;
  if (_form == Form::wide) {
    // At a panel width of 832, w is 800 and a column 389, so the right one starts at 16 + 389 + 22
    // = 427. The next row goes below the taller column.
    const double column = (w - 22) / 2;
    double left = _row(passive_caption, pad, y, column, px, UiKit::GOLD_2);
    left = _row(passive, pad, left, column, px, UiKit::TEXT);
    double right = _row(ult_caption, pad + column + 22, y, column, px, ICE);
    right = _row(hero.ult.desc, pad + column + 22, right, column, px, UiKit::TEXT);
    y = std::max(left, right);
  } else {
    y = _row(passive_caption, pad, y, w, px, UiKit::GOLD_2);
    y = _row(passive, pad, y, w, px, UiKit::TEXT);
    y = _row(ult_caption, pad, y + gap, w, px, ICE);
    y = _row(hero.ult.desc, pad, y, w, px, UiKit::TEXT);
  }

  y += gap;
  const std::string tip = HeroNotes::describe(current, blocked).upgrade;
  if (large) {
    y = _row("Что собирать", pad, y, w, px, UiKit::GREEN);
    y = _row(tip, pad, y, w, px, UiKit::TEXT);
  } else {
    y = _row("Сборка  ·  " + tip, pad, y, w, px, UiKit::GREEN);
  }

  y += gap;
  y = _row("«" + HeroStories::describe(current).story + "»", pad, y, w, px - 1, PAPER);
  return y;
}

void HeroPickHint::_layout() {
  // _lay_out_at reads the hero's record without a check of its own, so an unknown id has to stop
  // here.
  if (current.empty() || !GameDatabase::has_hero(current)) return;
  if (size().x < MIN_WIDTH || size().y < MIN_HEIGHT || !is_inside_tree()) return;
  _form = form_for(size());
  // The trial stores its lines and total as it measures. A size fits when at least 22 units of
  // height stay free: a panel 400 high accepts a total up to 378.
  _px = engine::TextLayout::largest_fitting(base_size(_form), 16, [&](int px) {
    _total = _lay_out_at(px);
    return _total <= size().y - 22;
  });
  request_redraw();
}

void HeroPickHint::draw(engine::Canvas& canvas) {
  if (current.empty() || _lines.empty()) return;
  const Rect2 whole(Vec2(), size());
  UiKit::style_no_pad(UiKit::mixed(FILL, _accent, 0.06), _accent, 15, 2)->draw(canvas, whole);
  UiKit::style_no_pad(Color::transparent(), UiKit::soft_color(_accent, 0.22), 11, 1)->draw(canvas, whole.grow(-6));
  // Centres the block: with height 400 and total 360 all lines and the art move down by 20,
  // rounded down to whole units.
  const double shift = std::floor((size().y - _total) / 2);
  if (_art && _art_box.size.x > 0) {
    const Vec2 centre = _art_box.position + _art_box.size * 0.5 + Vec2(0, shift);
    canvas.draw_texture_rect(_art, HeroScrollCard::_fit(*_art, _art_box.size, centre));
  }
  const auto font = theme_font();
  for (const Line& line : _lines) {
    // Stored positions are the tops of lines, while the text is drawn from its baseline, so the
    // font's ascent is added.
    const Vec2 baseline = line.position + Vec2(0, shift + font->metrics(line.px).ascent);
    canvas.draw_text(font, baseline, line.text, line.px, line.tint);
  }
}

}  // namespace velkor
