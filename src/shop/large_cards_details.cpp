/*
 * Fills the shop's detail strip and decides which card it describes. _details stores a card's
 * texts and ids as metadata on its widget; reveal later reads them back, fits them to the strip
 * and lights the related tiles. With a mouse or keyboard, input records the pointer and process
 * runs _follow_hover, which waits before it reveals; on touch, _tap_card reveals on the first tap
 * and opens the guide on the second. _reset_heading returns the strip to its resting message.
 * These paths share _hint_target, _tapped, _rune and _linger, so the order in which they are set
 * matters.
 */
#include <algorithm>

#include "battle/team_sim.h"
#include "catalog/fork_paths.h"
#include "catalog/game_database.h"
#include "engine/button.h"
#include "engine/font.h"
#include "engine/gui_router.h"
#include "engine/input_event.h"
#include "engine/label.h"
#include "engine/panel.h"
#include "engine/scene_tree.h"
#include "engine/texture_rect.h"
#include "kit/asset_loader.h"
#include "kit/hero_icon.h"
#include "kit/shop_touch.h"
#include "kit/ui_kit.h"
#include "run/game_session.h"
#include "run/player_profile.h"
#include "run/tournament_seat.h"
#include "shop/large_cards.h"
#include "shop/market_schools.h"
#include "shop/ports/card_impact_port.h"
#include "shop/ports/skill_guide_port.h"
#include "shop/quick_hover.h"
#include "shop/shop_context.h"
#include "shop/shop_services.h"
#include "shop/shop_screen.h"

namespace velkor {

using engine::Button;
using engine::Color;
using engine::Control;
using engine::Label;
using engine::Panel;
using engine::Vec2;

namespace {

constexpr Color SHOWN_INK = Color::hex(0xffebc9ff);
constexpr engine::Rect2 LINGER_AREA = {803.0, 209.0, 1090.0, 577.0};
constexpr Color RUNE_FILL = Color::hex(0x152c39ff);
constexpr Color GROUP_FILL = Color::hex(0x206851ff);
constexpr Color GROUP_EDGE = Color::hex(0x84ffe2ff);
constexpr Color FRAME_LIT = Color(1.38f, 1.42f, 1.38f, 1.0f);
constexpr Color FRAME_DIM = Color(0.68f, 0.68f, 0.78f, 1.0f);
constexpr std::string_view ACTING = "Действует   ·   ";

std::string repeated(std::string_view piece, int times) {
  std::string out;
  for (int i = 0; i < times; ++i) out += piece;
  return out;
}

// Without a font the width is 0, so every fit test that uses it passes.
double text_width(const Label& label, std::string_view text, int px) {
  const auto font = label.theme_font();
  return font ? font->width(text, px) : 0.0;
}

}  // namespace

// The array order is fixed: heading, note, extra. reveal reads the entries by index.
void LargeCards::set_detail(engine::Node& widget, std::string heading_text, std::string note, std::string extra) {
  widget.set_meta(DETAIL, Value::array({std::move(heading_text), std::move(note), std::move(extra)}));
}

// Climbs from the widget itself to the nearest node with detail data, so pointing at an icon or
// label inside a card finds the card. A null widget gives null.
Control* LargeCards::detailed(Control* widget) {
  for (engine::Node* node = widget; node != nullptr; node = node->parent()) {
    if (node->has_meta(DETAIL)) return dynamic_cast<Control*>(node);
  }
  return nullptr;
}

// A slot of 0 or more is a shop offer; -1 is an owned tile. An unknown id returns before any
// metadata is set, so such a widget is never picked up through this call.
void LargeCards::_details(Control& widget, const std::string& id, int slot) {
  if (!GameDatabase::has_skill(id)) return;
  const TournamentSeat& p = session->get_player();
  const auto owned = std::find_if(p.build.begin(), p.build.end(), [&](const BuildEntry& e) { return e.id == id; });
  const bool own = owned != p.build.end();
  const int star = own ? owned->star : 1;
  const int branch = own ? owned->branch.value_or(0) : 0;
  // An owned card on a path is shown as its path and temper made it.
  const SkillRecord card = own && owned->branch.has_value() ? ForkPaths::skill(id, star, branch, owned->temper)
                                                             : GameDatabase::skill(id);
  const std::string school_name = GameDatabase::school_name(card.school);
  std::string heading_text =
      card.name + "   ·   " + school_name + "   ·   " + std::string(GameDatabase::rarity_name(card.rarity));
  widget.set_meta("skill", id);
  widget.set_meta("forecast_slot", slot);
  const bool buyable = slot >= 0 && session->offer_state(slot).available;
  if (buyable) widget.set_meta("offer", slot);

  const QuickHover::Words& words = QuickHover::words();
  const auto& guide = ShopServices::get().skill_guide;
  std::string note;
  const HeadlineMetric readout = host->card_readout(id);
  if (!readout.empty()) {
    note = words.metrics ? words.metrics(readout) : readout.label + " " + readout.value;
  } else if (guide) {
    note = guide->detail(id, star, branch);
    // The strip's line is a single row, so each newline becomes two spaces. The inserted text
    // holds no newline, which lets the search go on from the same position and still end.
    for (std::size_t at = note.find('\n'); at != std::string::npos; at = note.find('\n', at)) note.replace(at, 1, "  ");
  }
  // The trigger goes first, before the separator. reveal cuts the note at its first separator to
  // get this part back when space is short.
  if (!card.actions.empty() && words.trigger) note = words.trigger(id, star, branch) + "   ·   " + note;

  // The purchase benefit is preferred for an available offer of a card not yet owned. If it is
  // empty, a school with no points yet shows its two-point bonus, and any other school shows its
  // current wording.
  std::string extra = buyable && !own ? _benefit(slot) : "";
  if (extra.empty()) {
    if (GameSession::school_counts(p).of(card.school) == 0) {
      extra = "Два очка школы  →  " + (guide ? guide->bonus(card.school, 2) : std::string());
    } else if (words.card) {
      extra = words.card(id, p.build, slot >= 0, p.relics).school;
    }
  }
  widget.set_meta("school", card.school);
  // Owned tiles replace the offer heading: three stars and temper 2 give the name, then ★★★ +2,
  // then the school. The echo school is added only from three stars, the same limit _school_row
  // uses.
  if (slot < 0 && own) {
    heading_text = card.name + "   " + repeated("★", star);
    if (owned->temper > 0) heading_text += " +" + std::to_string(owned->temper);
    heading_text += "    ·    " + school_name;
    if (star >= 3 && !owned->echo.empty()) {
      heading_text += " + " + GameDatabase::school_name(owned->echo);
      widget.set_meta("echo", owned->echo);
    }
    if (p.first_move == id) heading_text += "   ·   Первый ход";
    if (p.first_ritual == id) heading_text += "   ·   Первый ритуал";
    if (const auto trace = _traces.find(id); trace != _traces.end() && !trace->second.empty()) {
      widget.set_meta("trace", trace->second);
      const auto& impact = ShopServices::get().card_impact;
      const std::string step = impact ? impact->step(*session, id, readout) : std::string();
      if (!step.empty()) heading_text += "    ·    " + step;
      widget.set_tooltip_text(trace->second + "\n" + note);
    }
  }
  set_detail(widget, heading_text, note, extra);
  widget.set_cursor_shape(engine::CursorShape::pointing_hand);
  widget.set_mouse_filter(MouseFilter::stop);

  if (_touch) {
    // Returning here keeps the mouse handler below from being connected as well, so a tap has one
    // route, through _tap_card.
    ShopTouch::face(widget, [this, &widget] { _tap_card(widget); });
    return;
  }
  const bool path_card = slot < 0 && own && star >= 3 && branch > 0;
  // The id and slot are captured by value because the handler runs long after this call. path_card
  // is also settled now, so a card that gains a path needs _details to run again on a new tile.
  widget.gui_input.connect([this, id, slot, path_card](engine::InputEvent& event) {
    if (event.kind != engine::InputEvent::Kind::mouse_button || !event.pressed) return;
    if (event.button != engine::MouseButton::left && event.button != engine::MouseButton::right) return;
    event.accept();
    if (path_card && event.button == engine::MouseButton::left) {
      host->_preview_skill(id);
    } else {
      host->_open_guide("detail", id, slot);
    }
  });
}

// The details button and, in team mode, the combo-link rune beside the
// strip's text; answers the width left to the text.
double LargeCards::_link_marker(Control& widget, const std::string& id) {
  if (Button* old = _rune.get()) old->queue_free();
  // Cleared at once, so an early return below leaves no reference to the rune being removed.
  _rune = {};
  _hint_target = engine::NodeRef<Control>(&widget);
  const int slot = static_cast<int>(as_int(widget.get_meta("forecast_slot", -1), -1));
  // On touch the details button belongs to the tapped card only, so _tap_card must set _tapped
  // before it calls reveal. An id of "?" gets neither the button nor a rune.
  const bool inspect = slot >= 0 && !id.empty() && id != "?" && (!_touch || _tapped.get() == &widget);
  if (_details_button != nullptr) _details_button->set_visible(inspect);
  if (inspect) _linger = LINGER_SHOWN;
  // The details button takes 252 from the text and the rune another 168, so with both the text has
  // STRIP_WIDTH - 420. The rune is 155 wide, which leaves 13 of its share as a gap.
  double width = STRIP_WIDTH - (inspect ? 252 : 0);
  if (!widget.has_meta("forecast_slot") || id.empty() || id == "?" || _seals) return width;
  const ComboLink link = ShopContext::link(*session, id, slot);
  if (link.empty()) return width;
  width -= 168;
  Button* rune = _button(*this, "", 823 + width, 703, 155, 75, [this] { _explain_link(); });
  rune->set_name("LinkRune");
  for (const std::string_view state : {"normal", "hover", "pressed", "focus"}) {
    rune->set_style_box_override(state, UiKit::style_no_pad(RUNE_FILL, TEAL, 12, 2));
  }
  rune->set_tooltip_text(link.hint);
  rune->set_accessible_name(link.hint);
  auto ally = std::make_unique<HeroIcon>();
  ally->configure(link.hero, 59);
  _at(*rune, std::move(ally), 6, 8, 59, 59);
  const std::string own_school = as_string(widget.get_meta("school", ""), "");
  _img(*rune, AssetLoader::school_icon(link.school), 70, 4, 38, 38);
  _img(*rune, AssetLoader::school_icon(own_school), 110, 4, 38, 38);
  _txt(*rune, "Связка", 66, 43, 86, 28, 19, TEAL, HAlign::center);
  _rune = engine::NodeRef<Button>(rune);
  _linger = LINGER_SHOWN;
  return width;
}

void LargeCards::_explain_link() {
  Control* target = _hint_target.get();
  const std::string id = target != nullptr ? as_string(target->get_meta("skill", ""), "") : "";
  const int slot = target != nullptr ? static_cast<int>(as_int(target->get_meta("forecast_slot", -1), -1)) : -1;
  // The link is worked out afresh from the widget's metadata, and before the reset below, which
  // clears _hint_target. If it no longer holds, the strip returns to its resting text.
  const ComboLink link = id.empty() ? ComboLink{} : ShopContext::link(*session, id, slot);
  if (link.empty()) {
    _reset_heading();
    return;
  }
  // Forgetting the hovered card makes _follow_hover start a new wait, so the explanation stays
  // until a card is revealed again. On touch the tapped card and its rim are left in place.
  if (!_touch) {
    _reset_heading();
    _hovered = {};
    _delay = 0;
  }
  if (heading == nullptr || line == nullptr) return;
  heading->set_text(link.name + "   ·   " + PlayerProfile::display_name(session->get_participant(link.pid)));
  const std::string card = GameDatabase::has_skill(link.skill) ? GameDatabase::skill(link.skill).name : link.skill;
  line->set_text("Попадите в одного героя за " + UiKit::fmt_float(TeamSim::LINK_WINDOW) +
                 " с. У союзника был навык «" + card + "».");
  line->set_font_color(SHOWN_INK);
  _fit(*heading, 31, 18);
  _fit(*line, 23, 17);
}

// A school row of the rail lights its cards' frames and gathers the owned
// cards of that school; answers true when the strip is already fitted.
bool LargeCards::_school_row(const Control& widget, const std::string& title, const std::string& note,
                             const std::string& extra, double width) {
  // Runs after _highlight in reveal, which has already undone the previous group. Called earlier,
  // its lit frames and tiles would be reset at once.
  const std::string school = as_string(widget.get_meta("school", ""), "");
  heading->set_text(title + "   ·   " + extra);
  for (auto& frame : _frames) {
    engine::TextureRect* picture = frame.get();
    if (picture == nullptr) continue;
    const bool own = as_string(picture->get_meta("school", ""), "") == school;
    picture->set_modulate(own ? FRAME_LIT : FRAME_DIM);
  }
  std::vector<std::string> names;
  for (const BuildEntry& entry : session->get_player().build) {
    if (!GameDatabase::has_skill(entry.id)) continue;
    const bool native = GameDatabase::skill(entry.id).school == school;
    // A card joins through its own school, or through its echo from three stars on. One whose echo
    // equals its own school counts once, as native.
    const bool second = !native && entry.star >= 3 && entry.echo == school;
    if (!native && !second) continue;
    const auto tile = _tiles.find(entry.id);
    if (tile != _tiles.end()) {
      Panel* shown = tile->second;
      if (auto* origin = dynamic_cast<Control*>(shown->find_child("SchoolOrigin", false))) {
        if (auto* tag = dynamic_cast<Label*>(origin->child_count() > 0 ? origin->child(0) : nullptr)) {
          tag->set_text(native ? "Своя" : "Вторая");
        }
        origin->set_visible(true);
      }
      shown->set_style_box_override("panel", UiKit::style_no_pad(GROUP_FILL, GROUP_EDGE, 10, 4));
      // Remembered so that the next _highlight can hide the tag and restore the tile's style.
      _group.emplace_back(shown);
    }
    names.push_back(GameDatabase::skill(entry.id).name + (second ? " ★★★" : ""));
  }
  bool joined_note = false;
  if (!names.empty()) {
    std::string list;
    for (const std::string& name : names) list += (list.empty() ? "" : " + ") + name;
    const std::string together = list + "    ·    " + note;
    // With two or more cards the note shares the line if it fits at size 18. Otherwise the line
    // lists the cards alone, and the note may move to the heading below.
    if (names.size() >= 2 && text_width(*line, together, 18) <= width) {
      line->set_text(together);
      joined_note = true;
    } else {
      line->set_text("В сборке   ·   " + list);
    }
  }
  const bool counted = schools != nullptr && schools->counts.of(school) >= 2;
  if (counted && !joined_note) {
    std::string acting = note;
    // The heading drops the leading "acting" label from the note, leaving more width for the
    // effect itself.
    if (acting.starts_with(ACTING)) acting.erase(0, ACTING.size());
    const std::string fuller = title + "    ·    " + acting + "    ·    " + extra;
    if (text_width(*heading, fuller, 19) <= width) heading->set_text(fuller);
  }
  // False means the line fits on one row at size 17 and reveal goes on with its usual fitting.
  // True means it was wrapped to two rows here, and reveal must stop, or its one-row fitting would
  // undo that.
  if (text_width(*line, line->text(), 17) <= width) return false;
  _fit(*heading, 30, 17);
  _fit(*line, 18, 14, 2);
  return true;
}

void LargeCards::reveal(Control& widget) {
  if (heading == nullptr || line == nullptr) return;
  // A school row may have left the line fitted to two rows, while the checks below measure a
  // single one.
  line->set_autowrap(false);
  const Value detail = widget.get_meta(DETAIL);
  const std::string head = detail.is_array() && detail.size() > 0 ? as_string(detail[0], "") : "";
  const std::string note = detail.is_array() && detail.size() > 1 ? as_string(detail[1], "") : "";
  const std::string extra = detail.is_array() && detail.size() > 2 ? as_string(detail[2], "") : "";
  const std::string id = as_string(widget.get_meta("skill", ""), "");
  const bool locked = host->_ready_lock || host->_pending_server;

  // Comes first because the buttons it shows decide how much width is left, and every later
  // measurement depends on that.
  const double width = _link_marker(widget, id);
  heading->set_size(Vec2(width, heading->size().y));
  line->set_size(Vec2(width, line->size().y));
  _preview_stats(widget);
  _light_schools(widget);
  _highlight(id);
  heading->set_text(head);
  line->set_text(note);
  const bool traced = widget.has_meta("trace");
  // A recorded trace takes the note's place, and the extra text is then left out.
  if (traced) line->set_text(as_string(widget.get_meta("trace"), ""));
  _stat_line(widget, width);

  const bool school_row = widget.has_meta("school") && id.empty() && widget.name().starts_with("School_");
  if (school_row) {
    if (_school_row(widget, head, note, extra, width)) return;
  } else if (!extra.empty() && !traced) {
    std::string joined = note + "    ·    " + extra;
    std::replace(joined.begin(), joined.end(), '\n', ' ');
    // Note and extra share the line if they fit at size 20. Otherwise an offer with a benefit
    // moves the extra into the heading, in place of the school and rarity; for other widgets the
    // extra is dropped.
    if (text_width(*line, joined, 20) <= width) {
      line->set_text(joined);
    } else if (widget.has_meta("offer") && GameDatabase::has_skill(id) &&
               !_benefit(static_cast<int>(as_int(widget.get_meta("offer"), -1))).empty()) {
      heading->set_text(GameDatabase::skill(id).name + "    ·    " + extra);
    }
  }
  const Value close = widget.get_meta("finish_goal", Value());
  // A purchase that completes a goal overrides the heading chosen above, but not while the seat is
  // locked or a server answer is pending.
  if (close.is_object() && !locked && GameDatabase::has_skill(id)) {
    std::string closing = GameDatabase::skill(id).name + "   ·   Откроется «" + as_string(close.value("title", Value("")), "") + "»";
    const std::string other = as_string(close.value("other", Value("")), "");
    if (!other.empty()) closing += "   ·   В бою «" + other + "»";
    heading->set_text(closing);
    if (schools != nullptr) schools->show_close(as_string(close.value("step", Value("")), ""));
  }
  line->set_font_color(SHOWN_INK);
  _fit(*heading, 33, 19);
  _fit(*line, 23, 16);
  // Size 16 is the smallest the line may take. Text still too wide at that size is replaced by a
  // shorter version instead of being cut.
  if (text_width(*line, line->text(), 16) <= width) return;
  const std::string lead = note.substr(0, note.find("   ·   "));
  const HeadlineMetric readout = id.empty() || id == "?" ? HeadlineMetric{} : host->card_readout(id);
  const bool inspect = _details_button != nullptr && _details_button->is_visible();
  if (!inspect || readout.empty()) {
    line->set_text(lead + "    ·    Подробнее по нажатию");
  } else {
    const std::string metric = readout.label + " " + readout.value;
    const std::string both = lead + "   ·   " + metric;
    // For a card with actions the note's first part can be its trigger, so it is kept beside the
    // metric when both fit. Without actions only the metric is shown.
    const bool acts = GameDatabase::has_skill(id) && !GameDatabase::skill(id).actions.empty();
    line->set_text(acts && text_width(*line, both, 16) <= width ? both : metric);
  }
  _fit(*line, 23, 16);
}

// The selection is cleared before the check for missing labels, so it is dropped even when there
// is no text to reset. The rune is only hidden here; the next _link_marker removes it.
void LargeCards::_reset_heading() {
  _tapped = {};
  _hint_target = {};
  if (Node* rim = find_child("TapRim", true)) rim->queue_free();
  if (_details_button != nullptr) _details_button->set_visible(false);
  if (Button* rune = _rune.get()) rune->set_visible(false);
  if (schools != nullptr) schools->highlight("", false);
  if (heading == nullptr || line == nullptr) return;
  // reveal may have narrowed both labels for the buttons, so the full width is given back before
  // the resting text is fitted.
  heading->set_size(Vec2(STRIP_WIDTH, heading->size().y));
  line->set_size(Vec2(STRIP_WIDTH, line->size().y));
  line->set_autowrap(false);
  heading->set_text(_message);
  line->set_text(_subtitle);
  _fit(*heading, 37, 25);
  _fit(*line, 24, 18);
  _highlight("");
  _show_current_stats();
  line->set_font_color(UiKit::CARD_LINE_INK);
}

// Undoes the previous look before applying the new one, so at most one card is selected. An empty
// id only clears. Grouped tiles are held by reference and skipped once they are gone.
void LargeCards::_highlight(const std::string& id) {
  for (auto& frame : _frames) {
    if (auto* picture = frame.get()) picture->set_modulate(Color::white());
  }
  for (auto& grouped : _group) {
    if (Panel* tile = grouped.get()) {
      if (Node* origin = tile->find_child("SchoolOrigin", false)) static_cast<Control*>(origin)->set_visible(false);
      if (auto base = _bases.find(tile); base != _bases.end()) tile->set_style_box_override("panel", base->second);
    }
  }
  _group.clear();
  if (auto previous = _tiles.find(_selected_id); previous != _tiles.end()) {
    if (auto base = _bases.find(previous->second); base != _bases.end()) {
      previous->second->set_style_box_override("panel", base->second);
    }
  }
  _selected_id = id;
  if (auto tile = _tiles.find(id); tile != _tiles.end()) {
    tile->second->set_style_box_override("panel", UiKit::style_no_pad(Color::hex(0x16353bff), TEAL, 10, 3));
  }
}

void LargeCards::_tap_card(Control& panel) {
  // Extra children on the host, such as an opened panel, or a pending server answer make taps do
  // nothing.
  if (host->child_count() != host->_base_children || host->_pending_server) return;
  if (!is_ancestor_of(panel)) return;
  const std::string id = as_string(panel.get_meta("skill", ""), "");
  const int slot = static_cast<int>(as_int(panel.get_meta("forecast_slot", -1), -1));
  // An owned card acts on the first tap: a preview normally, or the read-only route through the
  // guide while the seat is locked.
  if (!id.empty() && slot < 0) {
    if (host->_ready_lock) {
      host->_open_guide("detail", id, -1);
    } else {
      host->_preview_skill(id);
    }
    return;
  }
  // A second tap on the same offer opens its guide. Widgets without a skill id never get here and
  // are simply revealed again.
  if (_tapped.get() == &panel && !id.empty()) {
    _inspect_tap();
    return;
  }
  if (Node* rim = find_child("TapRim", true)) rim->queue_free();
  _tapped = engine::NodeRef<Control>(&panel);
  Panel* rim = _plate(panel, -3, -5, panel.size().x + 6, 398, Color::transparent(), TEAL, 16, 4);
  rim->set_name("TapRim");
  reveal(panel);
}

void LargeCards::_inspect_tap() {
  Control* target = _hint_target.get();
  if (target == nullptr || host->child_count() != host->_base_children) return;
  const std::string id = as_string(target->get_meta("skill", ""), "");
  const int slot = static_cast<int>(as_int(target->get_meta("forecast_slot", -1), -1));
  // The offers may have changed since the card was revealed. The guide opens only if the slot
  // still exists and still shows the same public id.
  const std::vector<ShopOffer> offers = session->get_player().shop_offers;
  if (slot < 0 || slot >= static_cast<int>(offers.size()) || id.empty() || id == "?") return;
  if (_public_id(offers[static_cast<std::size_t>(slot)]) != id) return;
  host->_open_guide("detail", id, slot);
}

// Only records the last device and pointer position and leaves the event unaccepted. Key releases
// do not count, so letting go of a key after moving the mouse does not switch back to keyboard
// mode.
void LargeCards::input(engine::InputEvent& event) {
  using Kind = engine::InputEvent::Kind;
  if (!is_visible()) return;
  if (event.kind == Kind::mouse_motion || event.kind == Kind::mouse_button) {
    _keyboard = false;
    _pointer = event.position;
  } else if (event.kind == Kind::key && event.pressed) {
    _keyboard = true;
  }
}

void LargeCards::process(double delta) {
  if (!_touch && is_visible_in_tree() && !_first) _follow_hover(delta);
}

// _delay holds the state: from 0 up it is the time waited on the current card, and -1 means that
// card has been revealed, so each stay on a card reveals it once.
void LargeCards::_follow_hover(double delta) {
  engine::GuiRouter* gui = tree() != nullptr ? engine::GuiRouter::of(*tree()) : nullptr;
  if (gui == nullptr) return;
  Control* candidate = detailed(_keyboard ? gui->focus_owner() : gui->control_at(_pointer));
  // Nothing counts as hovered while the host has extra children or when the widget lies outside
  // this view.
  if (candidate != nullptr && (host->child_count() != host->_base_children || !is_ancestor_of(*candidate))) {
    candidate = nullptr;
  }
  const bool inspect_shown = _details_button != nullptr && _details_button->is_visible();
  const bool rune_shown = _rune.get() != nullptr && _rune.get()->is_visible();
  if (inspect_shown || rune_shown) {
    Control* focus = gui->focus_owner();
    if (focus != nullptr && (focus == _details_button || focus == _rune.get())) {
      // While focus is on the details button or the rune, the card stays shown and the linger time
      // is refilled, so the button cannot vanish under the user.
      _linger = LINGER_FOCUS;
      return;
    }
    Control* under = gui->control_at(_pointer);
    const bool other_buy = under != nullptr && under->name() == "Buy" && detailed(under) != _hovered.get();
    const bool inside = !inspect_shown || LINGER_AREA.has_point(_pointer);
    // Gives the pointer time to cross empty space, or another card's Buy button, on its way to the
    // strip. With the details button shown this holds only inside LINGER_AREA, which spans x 803
    // to 1893 and y 209 to 786.
    if (_linger > 0 && !_keyboard && inside && (candidate == nullptr || other_buy)) {
      _linger -= delta;
      return;
    }
  }
  if (candidate != _hovered.get()) {
    // Leaving for empty space resets the strip. Moving straight to another card while the details
    // button is shown keeps the old text until the new card is due, when the reset below runs just
    // before reveal.
    if ((_delay < 0 || inspect_shown) && (candidate == nullptr || !inspect_shown)) _reset_heading();
    _delay = 0;
    _hovered = engine::NodeRef<Control>(candidate);
  }
  if (candidate == nullptr || _delay < 0) return;
  _delay += delta;
  // Keyboard focus reveals at once; the pointer has to rest for HOVER_DELAY first.
  if (_keyboard || _delay >= HOVER_DELAY) {
    _delay = -1;
    if (_details_button != nullptr && _details_button->is_visible()) _reset_heading();
    reveal(*candidate);
  }
}

}  // namespace velkor
