/*
 * Times, lays out and places a hover note. Controls carry their note as metadata; `step` looks up
 * the tagged control under the pointer, adds up its resting time and calls `_present` once the
 * delay is reached. `_present` rebuilds the rows with `_cursor` as the running y inside the note,
 * then `_place` turns the finished size into a position on the canvas. `reset` is the way back to
 * idle, and a change of anchor goes through it.
 */
#include "shop/quick_hover.h"

#include <algorithm>
#include <cmath>

#include "engine/gui_router.h"
#include "engine/input_event.h"
#include "engine/label.h"
#include "engine/scene_tree.h"
#include "engine/tween.h"
#include "engine/text_layout.h"
#include "kit/skill_card.h"
#include "kit/ui_kit.h"
#include "shop/quick_hover_card.h"

namespace velkor {

using engine::Control;
using engine::Rect2;
using engine::Vec2;

namespace {

constexpr double CANVAS_W = 1920.0;
constexpr double CANVAS_H = 1080.0;
constexpr double MARGIN = 12.0;
// `wrap` splits at the plain space byte, so this two-byte UTF-8 no-break space keeps a number and
// its unit on one line.
constexpr std::string_view NO_BREAK = "\xC2\xA0";

QuickHover::Words& installed_words() {
  static QuickHover::Words words;
  return words;
}

}  // namespace

void QuickHover::install(Words words) { installed_words() = std::move(words); }
const QuickHover::Words& QuickHover::words() { return installed_words(); }

QuickHover::QuickHover() = default;

QuickHover::~QuickHover() {
  // The note's node belongs to the parent and can outlive this object, so it must drop its back
  // pointer before that dangles.
  if (QuickHoverCard* shown = _card.get()) shown->forget_owner();
}

void QuickHover::setup(Control& parent, const std::vector<std::string>& blocked, bool picker, Gate gate,
                       Forecast p_forecast) {
  _owner = &parent;
  _blocked = blocked;
  _picker = picker;
  _can_show = std::move(gate);
  forecast = std::move(p_forecast);
  // The node keeps a pointer to this object, so the object must stay at its address; copying is
  // deleted for the class.
  auto made = std::make_unique<QuickHoverCard>(*this);
  made->set_name("QuickHover");
  made->set_z_index(DRAW_ORDER);
  made->hide();
  _card = engine::NodeRef<QuickHoverCard>(parent.add_child(std::move(made)));
  _text_font = UiKit::label("")->theme_font();
  _heading_font = UiKit::display("")->theme_font();
}

void QuickHover::hero(Control& node, std::string_view id, std::string_view caption) {
  Value note = make_dict();
  note["hero"] = std::string(id);
  note["caption"] = std::string(caption);
  node.set_meta(TAG, note);
  node.set_tooltip_text("");
}

void QuickHover::skill(SkillCard& node, std::string_view id, const Participant& player, Control* marker,
                       std::string_view switch_hint) {
  if (!enabled) return;
  Value note = make_dict();
  note["skill"] = std::string(id);
  // The player is stored as a value made at tagging time, so a note reflects later changes only
  // after the card is tagged again.
  note["player"] = player.to_value();
  note["switch_hint"] = std::string(switch_hint);
  node.set_meta(TAG, note);
  node.set_meta_node(MARKER, marker);
  node.set_tooltip_text("");
  if (auto* details = node.find_child_as<Control>("Details", true)) details->set_tooltip_text("");
}

// Stores the school, rarity and cost but not the skill id, so nothing in the tag reveals which
// card is sealed.
void QuickHover::mystery(SkillCard& node, const ShopOffer& offer, const Participant& player) {
  if (!enabled) return;
  Value note = make_dict();
  note["mystery"] = true;
  note["school"] = offer.school;
  note["rarity"] = offer.rarity;
  note["cost"] = offer.cost;
  note["gold"] = player.gold;
  note["level"] = player.level;
  note["reason"] = node.disabled_reason;
  node.set_meta(TAG, note);
  node.set_tooltip_text("");
}

void QuickHover::reset() {
  _anchor = {};
  _mark = {};
  _dismissed = false;
  _wait = 0;
  if (_fade) _fade->stop();
  if (QuickHoverCard* shown = _card.get()) shown->hide();
}

bool QuickHover::shown() const {
  const QuickHoverCard* shown = _card.get();
  return shown != nullptr && shown->is_visible();
}

// A press or a key while a note is pending or shown dismisses it for its
// control; the event goes on to the controls.
void QuickHover::saw_input(const engine::InputEvent& event) {
  const bool press = (event.kind == engine::InputEvent::Kind::mouse_button || event.kind == engine::InputEvent::Kind::key) &&
                     event.pressed;
  if (!press || _anchor.get() == nullptr) return;
  // The anchor is kept on purpose: while the pointer stays on it, `step` finds the same control
  // and stops at the dismissed flag. Moving to another control or to none goes through `reset`,
  // which lifts the flag.
  _dismissed = true;
  if (QuickHoverCard* shown = _card.get()) shown->hide();
}

Control* QuickHover::_find_tagged() const {
  const QuickHoverCard* shown = _card.get();
  if (shown == nullptr || shown->tree() == nullptr) return nullptr;
  const engine::GuiRouter* gui = engine::GuiRouter::of(*shown->tree());
  if (gui == nullptr) return nullptr;
  for (Control* c = gui->control_at(gui->pointer_position()); c != nullptr; c = Control::cast(c->parent())) {
    if (!c->has_meta(TAG)) continue;
    // The nearest tagged ancestor decides, and the search does not go on past it. The tag key is
    // common to all instances, so the owner test keeps this note off controls tagged on another
    // screen.
    const bool inside = _owner != nullptr && (_owner == c || _owner->is_ancestor_of(*c));
    return inside && c->is_visible_in_tree() ? c : nullptr;
  }
  return nullptr;
}

void QuickHover::step(double delta) {
  if (!enabled || _owner == nullptr || !_owner->is_visible_in_tree() || (_can_show && !_can_show())) {
    if (shown() || _wait > 0) reset();
    return;
  }
  Control* found = _find_tagged();
  if (_anchor.get() == nullptr || _anchor.get() != found) {
    // Nothing is pending or shown and nothing is under the pointer, so the idle frame skips the
    // full reset.
    if (found == nullptr && !shown() && _wait <= 0) {
      _anchor = {};
      return;
    }
    reset();
    _anchor = engine::NodeRef<Control>(found);
  }
  if (_anchor.get() == nullptr || _dismissed || shown()) return;
  // The cap keeps one long frame from opening the note: a stall of 1 s adds just 0.06 s of the 0.3
  // s wait.
  _wait += std::min(delta, MAX_STEP);
  if (_wait >= DELAY) _present();
}

// ---- text layout

std::string QuickHover::bind_units(std::string_view text) {
  std::string out;
  out.reserve(text.size() + 8);
  for (size_t i = 0; i < text.size(); ++i) {
    const std::string_view rest = text.substr(i + 1);
    // The Cyrillic "с" takes two bytes, hence the 2s: the unit must end the text or be followed by
    // a space, dot or comma. So "5 с." is bound, while "5 сек" keeps its plain space.
    const bool before_unit =
        text[i] == ' ' && (rest.starts_with("HP") || rest.starts_with("урона/с") ||
                           (rest.starts_with("с") && (rest.size() == 2 || rest.substr(2).starts_with(" ") ||
                                                       rest.substr(2).starts_with(".") || rest.substr(2).starts_with(","))));
    if (before_unit) {
      out += NO_BREAK;
    } else {
      out += text[i];
    }
  }
  return out;
}

// Adds words while the line fits and starts a new line at the first that does not. If "aa bb" fits
// but "aa bb cc" is too wide, the result is "aa bb" and "cc". An empty paragraph yields an empty
// line, so "a\n\nb" gives three lines.
std::vector<std::string> QuickHover::wrap(std::string_view text, const engine::Font& font, int size, double width) {
  std::vector<std::string> lines;
  const std::string bound = bind_units(text);
  // `rest` and the words cut from it are views into `bound`, which must stay alive for the whole
  // loop.
  std::string_view rest = bound;
  while (true) {
    const size_t end = rest.find('\n');
    const std::string_view paragraph = rest.substr(0, end);
    std::string line;
    size_t at = 0;
    while (at <= paragraph.size()) {
      size_t space = paragraph.find(' ', at);
      if (space == std::string_view::npos) space = paragraph.size();
      const std::string_view word = paragraph.substr(at, space - at);
      const std::string candidate = line.empty() ? std::string(word) : line + " " + std::string(word);
      // A word wider than `width` on its own is kept whole and overflows, because an empty line is
      // not pushed ahead of it.
      if (!line.empty() && font.width(candidate, size) > width) {
        lines.push_back(line);
        line = std::string(word);
      } else {
        line = candidate;
      }
      at = space + 1;
    }
    lines.push_back(line);
    if (end == std::string_view::npos) break;
    rest = rest.substr(end + 1);
  }
  return lines;
}

void QuickHover::_text(std::string_view text, int size, engine::Color tint, bool heading, double x) {
  const auto& font = heading ? _heading_font : _text_font;
  if (!font) return;
  const engine::FontMetrics m = font->metrics(size);
  // The wrap width leaves PAD free on the right: on a 414 px card, text at x 20 gets 374 px and
  // text beside the icon at x 96 gets 298.
  for (const std::string& line : wrap(text, *font, size, _width - x - PAD)) {
    rows.push_back({line, font, size, tint, Vec2(x, _cursor + m.ascent)});
    _cursor += std::ceil(m.height) + 2;
  }
}

void QuickHover::_rule() {
  // The null font is what tells the painter this is a rule; an empty text line also has no text
  // but carries its font. The cursor stays put.
  rows.push_back({"", nullptr, 0, _accent, Vec2(PAD, _cursor)});
}

// The icon at (20, 14), the title fitted from 28 down to 19 px, the subtitle
// in the accent, then a rule at 92 or below.
void QuickHover::_header(std::unique_ptr<Control> icon, const std::string& title, const std::string& subtitle,
                         int title_size) {
  icon->set_rect(Rect2(20, 14, 64, 64));
  icon->set_mouse_filter(Control::MouseFilter::ignore);
  if (QuickHoverCard* shown = _card.get()) shown->add_child(std::move(icon));
  _cursor = 13;
  int size = title_size;
  // The title starts at 96, so taking off 117 leaves 21 px free at the right edge.
  if (_heading_font) size = engine::TextLayout::fit_size(*_heading_font, title, size, 19, _width - 117);
  if (_heading_font) {
    rows.push_back({title, _heading_font, size, UiKit::GOLD_2, Vec2(96, _cursor + _heading_font->metrics(size).ascent)});
    _cursor += std::ceil(_heading_font->metrics(size).height) + 2;
  }
  _text(subtitle, 20, _accent, false, 96);
  // The icon ends at 14 + 64 = 78, so 92 clears it even under a short subtitle; the body then
  // starts at 105.
  _cursor = std::max(_cursor, 92.0);
  _rule();
  _cursor += 13;
}

// Must come last, as it fixes the note's height. From a cursor of 300 the band starts at 312 and
// its text at 324; one line advancing 27 px ends at 351, giving a height of 369.
void QuickHover::_finish(const std::string& text) {
  _foot = _cursor + 12;
  _cursor = _foot + 12;
  _text(text, 21, _footer);
  _height = std::ceil(_cursor + 18);
}

void QuickHover::_present() {
  Control* anchor = _anchor.get();
  QuickHoverCard* shown = _card.get();
  if (anchor == nullptr || shown == nullptr) return;
  const Value note = anchor->get_meta(TAG);
  rows.clear();
  _focus_rect = Rect2();
  _impact_rect = Rect2();
  _foot = -1;
  UiKit::clear_children(*shown);
  _mark = engine::NodeRef<Control>(Control::cast(anchor->get_meta_node(MARKER)));
  _footer = UiKit::GREEN;
  auto* card = dynamic_cast<SkillCard*>(anchor);
  const bool hero_form = has_member(note, "hero");
  if (hero_form) {
    // The width has to be known before any row is laid out, since `_header` and `_text` fit and
    // wrap against it.
    _width = HERO_WIDTH;
    _hero_note(note);
  } else if (has_member(note, "mystery")) {
    _width = CARD_WIDTH;
    _mystery_note(note);
  } else if (card != nullptr && has_member(note, "skill")) {
    _width = CARD_WIDTH;
    _skill_note(*card, note);
  } else {
    return;
  }
  // Placement comes after the content because it needs the finished `_height`.
  _place(hero_form, card != nullptr && !card->shop());
  if (_fade) _fade->stop();
  shown->set_modulate(engine::Color(1, 1, 1, 0.45f));
  shown->show();
  shown->request_redraw();
  _fade = shown->create_tween();
  if (_fade) {
    _fade->tween_property(*shown, &Control::modulate, &Control::set_modulate, engine::Color(1, 1, 1, 1), 0.1);
  }
}

void QuickHover::_place(bool hero_form, bool owned) {
  QuickHoverCard* shown = _card.get();
  const Control* anchor = _anchor.get();
  const Rect2 at = anchor->global_rect();
  Vec2 corner;
  if (hero_form && _picker) {
    // Centred on the hero but kept between 125 and 950. The inner `max` keeps the clamp's bounds
    // in order for a tall note: at height 900 the upper bound would be 50, below the lower one.
    corner = Vec2(at.position.x - 18 - _width,
                  std::clamp(at.position.y + at.size.y / 2 - _height / 2, 125.0, std::max(125.0, 950.0 - _height)));
  } else if (hero_form) {
    const double right = at.position.x + at.size.x;
    // Goes right of the hero while that fits, else left: a right edge at 1300 gives 1890 and x
    // 1316, one at 1400 gives 1990 and flips sides.
    corner = Vec2(right + HERO_WIDTH + 30 < CANVAS_W ? right + 16 : at.position.x - 16 - _width, 115);
  } else {
    // An owned card's note grows upwards from a fixed bottom at 910, an offer's downwards from
    // 107.
    corner = owned ? Vec2(22, 910 - _height) : Vec2(22, 107);
    _focus_rect = at;
  }
  corner.x = std::round(std::clamp(corner.x, MARGIN, CANVAS_W - MARGIN - _width));
  corner.y = std::round(std::clamp(corner.y, MARGIN, std::max(MARGIN, CANVAS_H - MARGIN - _height)));
  // The note is a child of the owner: place it in the owner's own frame.
  const Vec2 origin = _owner != nullptr ? _owner->global_position() : Vec2();
  shown->set_rect(Rect2(corner - origin, Vec2(_width, _height)));
  // The painter works in the note's own coordinates: an anchor at x 600 with the note at 22
  // becomes 578. Heroes leave the rectangle empty and get no outline.
  if (_focus_rect.size.x > 0) _focus_rect.position -= corner;
}

}  // namespace velkor
