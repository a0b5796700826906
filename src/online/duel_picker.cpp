/*
 * Shows one of two popups over a dimmed screen: the list of a round's duels, or the player's own
 * tournament result. `pairs` and `own_result` both start from `_open_panel` and fill the column it
 * returns. In the list, `_rows` maps a pair index to its button; `_press` turns a press into
 * `selected` or `closed`, and `sync` retires rows whose duel is over. The picker never removes
 * itself: closing, leaving and choosing a duel are only emitted for the owner to act on.
 */
#include "online/duel_picker.h"

#include <algorithm>
#include <cstdio>
#include <memory>
#include <string>

#include "battle/participant.h"
#include "catalog/game_database.h"
#include "engine/box_container.h"
#include "engine/button.h"
#include "engine/center_container.h"
#include "engine/color_rect.h"
#include "engine/input_event.h"
#include "engine/label.h"
#include "engine/panel_container.h"
#include "kit/hero_icon.h"
#include "kit/profile_label.h"
#include "kit/ui_kit.h"
#include "online/match_mirror.h"
#include "run/game_session.h"
#include "run/player_profile.h"

namespace velkor {

using engine::Button;
using engine::Color;
using engine::Control;
using engine::Label;
using engine::Vec2;

namespace {

constexpr Color DONE_TINT = Color(0.74, 0.76, 0.81, 1.0);
constexpr Vec2 ROW_SIZE = Vec2(1038, 108);

// The pattern must take exactly one %lld, matching the type of `value`. Results longer than 159
// characters are cut off, still with a terminator.
std::string formatted(const char* pattern, long long value) {
  char buffer[160];
  std::snprintf(buffer, sizeof buffer, pattern, value);
  return buffer;
}

// A name carried by the seat wins over the catalog. The catalog is asked only after `has_hero`, so
// an unknown id gives an empty name.
std::string hero_name_of(const Participant& seat) {
  if (!seat.hero_name.empty()) return seat.hero_name;
  return GameDatabase::has_hero(seat.hero_id) ? GameDatabase::hero(seat.hero_id).name : std::string();
}

// One fighter of a row: icon, nickname and hero name, mirrored on the right.
std::unique_ptr<engine::BoxContainer> fighter(const Participant* seat, bool right) {
  auto box = UiKit::hbox(14);
  box->set_h_size_flags(engine::SizeFlags::expand_fill);
  // The row underneath is a Button, so the boxes laid over it ignore the mouse and let the press
  // through.
  box->set_mouse_filter(Control::MouseFilter::ignore);
  box->set_alignment(right ? engine::BoxContainer::Alignment::end : engine::BoxContainer::Alignment::begin);
  auto icon = std::make_unique<HeroIcon>();
  // A missing seat still gets an icon, the "ignis" one, and empty texts, so the row keeps its
  // layout.
  icon->configure(seat != nullptr ? seat->hero_id : "ignis", 84);
  icon->set_custom_minimum_size(Vec2(84, 84));
  auto names = UiKit::vbox(2);
  names->set_h_size_flags(engine::SizeFlags::expand_fill);
  names->set_mouse_filter(Control::MouseFilter::ignore);
  const engine::HAlign align = right ? engine::HAlign::right : engine::HAlign::left;
  Label* nick = names->add_child(UiKit::label("", 22, UiKit::TEXT, align));
  nick->set_h_size_flags(engine::SizeFlags::expand_fill);
  if (seat != nullptr) ProfileLabel::fit_label(*nick, std::make_shared<const Value>(seat->to_value()), "", false);
  names->add_child(UiKit::label(seat != nullptr ? hero_name_of(*seat) : "", 17, UiKit::MUTED, align));
  // The order of adding is the order on screen: the left fighter reads icon then names, the right
  // one names then icon, which puts both icons at the outer edges.
  if (right) {
    box->add_child(std::move(names));
    box->add_child(std::move(icon));
  } else {
    box->add_child(std::move(icon));
    box->add_child(std::move(names));
  }
  return box;
}

}  // namespace

DuelPicker::DuelPicker() : Control("DuelPopup") {
  set_anchors_and_offsets_preset(LayoutPreset::full_rect);
  set_mouse_filter(MouseFilter::stop);
  auto dim = std::make_unique<engine::ColorRect>(Color(0.01, 0.02, 0.05, 0.72), "DuelPopupDim");
  dim->set_anchors_and_offsets_preset(LayoutPreset::full_rect);
  // The dimmer lets the mouse through to the picker itself, whose `on_gui_input` then treats the
  // press as one outside the panel.
  dim->set_mouse_filter(MouseFilter::ignore);
  add_child(std::move(dim));
}

// The full-screen centring container ignores the mouse while the panel stops it, which is what
// lets `on_gui_input` tell outside from inside. Nothing is cleared, so each call adds another
// panel. The returned column belongs to the tree, and `width` is a minimum.
engine::BoxContainer* DuelPicker::_open_panel(double width, std::string_view heading) {
  auto centre = std::make_unique<engine::CenterContainer>();
  centre->set_anchors_and_offsets_preset(LayoutPreset::full_rect);
  centre->set_mouse_filter(MouseFilter::ignore);
  auto panel = UiKit::glass_panel(UiKit::GOLD, 24);
  panel->set_custom_minimum_size(Vec2(width, 0));
  panel->set_mouse_filter(MouseFilter::stop);
  engine::BoxContainer* column = panel->add_child(UiKit::vbox(14));
  column->add_child(UiKit::display(heading, 34, UiKit::GOLD_2, engine::HAlign::center));
  _frame = centre->add_child(std::move(panel));
  add_child(std::move(centre));
  return column;
}

// `indices` are positions in `current_pairs`, and the rows appear in the order given. With {2, 0}
// and `current` 0, pair 2 comes first and pair 0 is highlighted below it.
void DuelPicker::pairs(const GameSession& game, const std::vector<int>& indices, int current) {
  _watch = current;
  engine::BoxContainer* column =
      _open_panel(LIST_WIDTH, "Дуэли в эфире   ·   Раунд " + std::to_string(game.round));
  for (const int index : indices) {
    // Positions outside the list are skipped, since `_row` indexes `current_pairs` unchecked. With
    // four pairs, -1 and 4 are dropped and 3 is kept.
    if (index < 0 || index >= static_cast<int>(game.current_pairs.size())) continue;
    _rows[index] = column->add_child(_row(game, index, index == current));
  }
  Button* close = column->add_child(UiKit::quiet_button("Закрыть"));
  close->set_name("CloseDuelPopup");
  close->set_h_size_flags(engine::SizeFlags::shrink_center);
  close->pressed.connect(*this, [this] { closed.emit(); });
}

std::unique_ptr<Button> DuelPicker::_row(const GameSession& game, int index, bool watched) {
  const PairEntry& pair = game.current_pairs[static_cast<std::size_t>(index)];
  const Participant* a = MatchMirror::seat(game, pair.a);
  const Participant* b = MatchMirror::seat(game, pair.b);
  auto row = std::make_unique<Button>();
  row->set_name("Pair" + std::to_string(index));
  // The visible texts sit in child labels, so the button gets its own spoken name; an absent seat
  // is read as "?".
  row->set_accessible_name((a != nullptr ? PlayerProfile::display_name(*a) : std::string("?")) + " против " +
                           (b != nullptr ? PlayerProfile::display_name(*b) : std::string("?")));
  row->set_custom_minimum_size(ROW_SIZE);
  const Color accent = watched ? UiKit::GOLD : UiKit::BLUE;
  const Color ground = watched ? Color(0.16, 0.09, 0.24, 0.96) : Color(0.05, 0.10, 0.20, 0.96);
  row->set_style_box_override("normal", UiKit::style(ground, accent, 14));
  row->set_style_box_override("hover", UiKit::style(UiKit::lightened(ground, 0.08), accent, 14));
  row->set_style_box_override("pressed", UiKit::style(UiKit::darkened(ground, 0.1), accent, 14));
  // The finished look keeps the row's background but swaps the accent border for a neutral line;
  // `sync` adds its tint on top.
  row->set_style_box_override("disabled", UiKit::style(ground, UiKit::LINE, 14));
  auto line = UiKit::hbox(18);
  line->set_mouse_filter(MouseFilter::ignore);
  line->add_child(fighter(a, false));
  Label* state = line->add_child(UiKit::label(watched ? "На экране" : "Смотреть", 20, accent, engine::HAlign::center));
  // `sync` finds this label by the name "State" to change its text, so the two must agree.
  state->set_name("State");
  state->set_custom_minimum_size(Vec2(170, 0));
  state->set_v_size_flags(engine::SizeFlags::shrink_center);
  line->add_child(fighter(b, true));
  auto inset = UiKit::margin(std::move(line), 12, 10, 12, 10);
  inset->set_anchors_and_offsets_preset(LayoutPreset::full_rect);
  inset->set_mouse_filter(MouseFilter::ignore);
  row->add_child(std::move(inset));
  // The handler captures the pair index, the same key under which `pairs` stores the row in
  // `_rows`.
  row->pressed.connect(*this, [this, index] { _press(index); });
  return row;
}

// Pressing the duel already on screen just closes the list, as there is nothing to switch to.
// Choosing another emits `selected` and leaves `_watch` as it was.
void DuelPicker::_press(int index) {
  const auto found = _rows.find(index);
  if (found == _rows.end() || found->second->is_disabled()) return;
  if (index == _watch) {
    closed.emit();
  } else {
    selected.emit(index);
  }
}

// Goes one way: a row once retired is skipped from then on and never enabled again. With rows 0, 1
// and 2, `live` {0, 1} and an entry for 1 in `ended`, row 0 stays open while 1 and 2 are marked
// finished.
void DuelPicker::sync(const std::vector<int>& live, const std::map<int, bool>& ended) {
  for (auto& [index, row] : _rows) {
    if (row->is_disabled()) continue;
    const bool running = std::find(live.begin(), live.end(), index) != live.end();
    // A row stays open only if it is live and has no entry in `ended`; the presence of the key
    // decides, and its bool is not read.
    if (running && ended.count(index) == 0) continue;
    row->set_disabled(true);
    row->set_modulate(DONE_TINT);
    if (auto* state = row->find_child_as<Label>("State")) state->set_text("Завершена");
  }
}

void DuelPicker::own_result(const GameSession& game) {
  engine::BoxContainer* column = _open_panel(CARD_WIDTH, "Мой итог   ·   Турнир 1×1");
  const Participant* me = MatchMirror::seat(game, game.player_id);
  auto icon = std::make_unique<HeroIcon>();
  icon->configure(me != nullptr ? me->hero_id : "ignis", 120);
  icon->set_custom_minimum_size(Vec2(120, 120));
  icon->set_h_size_flags(engine::SizeFlags::shrink_center);
  column->add_child(std::move(icon));
  const bool technical = me != nullptr && get_bool(me->extra, "technical", false);
  std::string place = "Вы выбыли";
  // A technical defeat hides the place even when one is known. Otherwise placement 5 reads "Ваше
  // место   ·   5", and zero or below keeps the plain "Вы выбыли".
  if (technical) {
    place = "Техническое поражение";
  } else if (me != nullptr && me->placement > 0) {
    place = formatted("Ваше место   ·   %lld", static_cast<long long>(me->placement));
  }
  Label* heading = column->add_child(UiKit::label(place, 28, UiKit::GOLD_2, engine::HAlign::center));
  heading->set_name("OwnPlace");
  char tally[160];
  // The casts are required: snprintf cannot check its variable arguments, and %lld must receive a
  // long long.
  std::snprintf(tally, sizeof tally, "Побед   %lld        ·        Поражений   %lld",
                static_cast<long long>(me != nullptr ? me->wins : 0), static_cast<long long>(me != nullptr ? me->losses : 0));
  Label* record = column->add_child(UiKit::label(tally, 22, UiKit::TEXT, engine::HAlign::center));
  record->set_name("OwnTally");
  column->add_child(UiKit::label(game.filled ? "С ботами   ·   Без рейтинга" : "Начисления появятся после завершения турнира.",
                                 18, UiKit::MUTED, engine::HAlign::center, true));
  auto buttons = UiKit::hbox(18);
  buttons->set_alignment(engine::BoxContainer::Alignment::center);
  Button* exit = buttons->add_child(UiKit::button("В меню", UiKit::RED, 64, 20));
  exit->set_name("OwnResultExit");
  // The two buttons differ in their signal: this one emits `leave`, while the other emits
  // `closed`, the same signal as Escape or a press outside the panel.
  exit->pressed.connect(*this, [this] { leave.emit(); });
  Button* resume = buttons->add_child(UiKit::button("К наблюдению", UiKit::GOLD, 64, 20, true));
  resume->set_name("ResumeWatching");
  resume->pressed.connect(*this, [this] { closed.emit(); });
  column->add_child(std::move(buttons));
}

// Escape is accepted before `closed` goes out, so the event is already consumed whatever the
// handler does with the picker.
void DuelPicker::input(engine::InputEvent& event) {
  if (!event.is_key_press(engine::Key::escape)) return;
  event.accept();
  closed.emit();
}

// Only the press counts; the release that follows it, and the other mouse buttons, are left
// unaccepted.
void DuelPicker::on_gui_input(engine::InputEvent& event) {
  // Presses on the panel stop there; a left press that reaches the dimmer
  // came from outside it.
  if (!event.is_mouse_button() || !event.pressed || event.button != engine::MouseButton::left) return;
  event.accept();
  closed.emit();
}

}  // namespace velkor
