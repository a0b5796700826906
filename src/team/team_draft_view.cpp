/*
 * Runs the hero draft page. Server messages are read into members, and each refresh writes those
 * members to widgets that are built once. `sync` takes a full snapshot, `sync_clock` the lighter
 * updates with the pending flag; both pass the draft through `_read_draft`. The action buttons
 * change nothing here: they emit `command`, and the page follows when a later message brings the
 * new state. Only the selected hero, `_chosen`, is local. Seats count from 0 with three to a team,
 * so `seat / 3` is the team.
 */
#include "team/team_draft_view.h"

#include <algorithm>
#include <cmath>

#include "catalog/game_database.h"
#include "engine/box_container.h"
#include "engine/button.h"
#include "engine/color_rect.h"
#include "engine/grid_container.h"
#include "engine/input_actions.h"
#include "engine/label.h"
#include "engine/scene_tree.h"
#include "kit/audio_fx.h"
#include "kit/ui_kit.h"
#include "screens/hero_pick_hint.h"

namespace velkor {

namespace {

// The grid and the hero panel beside it share the canvas's width, and the
// four rows of cards stand as high as the panel, so the actions under them
// stay put when the panel opens.
constexpr int CARD_COLUMNS = 6;
// With gaps of 8, six columns take 6 × 210 + 5 × 8 = 1300 across, and four rows take 4 × 104 + 3 ×
// 8 = 440 down. Changing a size here shifts the panel beside the grid or the actions below it.
constexpr double CARD_WIDTH = 210;
constexpr double CARD_HEIGHT = 104;
constexpr int CARD_FONT = 19;

// An id the catalog does not know is shown as it is, so a seat that holds such a hero still reads
// as picked.
std::string hero_name(std::string_view id) {
  return GameDatabase::has_hero(id) ? GameDatabase::hero(id).name : std::string(id);
}

}  // namespace

TeamDraftView::TeamDraftView() : engine::Control("TeamDraftView") { _build(); }

TeamDraftView::~TeamDraftView() = default;

void TeamDraftView::_build() {
  set_anchors_and_offsets_preset(LayoutPreset::full_rect);
  set_process_input(true);
  auto ground = std::make_unique<engine::ColorRect>(UiKit::BG);
  ground->set_anchors_and_offsets_preset(LayoutPreset::full_rect);
  add_child(std::move(ground));
  auto column = UiKit::vbox(14);
  column->set_anchors_and_offsets_preset(LayoutPreset::full_rect, 24);

  auto head = UiKit::hbox(16);
  head->add_child(UiKit::display(Texts::TITLE, 30));
  head->add_child(UiKit::hsep_spacer());
  auto timer = UiKit::label(std::string(Texts::WAITING), 20, UiKit::GOLD);
  timer->set_name("Timer");
  _timer = head->add_child(std::move(timer));
  auto back = UiKit::quiet_button(Texts::BACK);
  back->set_name("Back");
  back->pressed.connect(*this, [this] { back_requested.emit(); });
  head->add_child(std::move(back));
  column->add_child(std::move(head));

  auto order = UiKit::hbox(10);
  order->set_name("TurnOrder");
  // These labels are slots of the picking order, not seats; `_refresh_order` decides which seat
  // each one shows.
  for (int i = 0; i < SEATS; ++i) {
    auto label = UiKit::label("", 15, UiKit::MUTED);
    label->set_name("Turn_" + std::to_string(i));
    _order_labels[static_cast<std::size_t>(i)] = order->add_child(std::move(label));
  }
  column->add_child(std::move(order));

  auto body = UiKit::hbox(18);
  auto grid = std::make_unique<engine::GridContainer>();
  grid->set_name("Cards");
  grid->set_columns(CARD_COLUMNS);
  grid->set_separation(8, 8);
  // Made before the cards, because each card is bound to it, but added after the grid so that it
  // stands to its right. The raw pointer stays good when ownership moves to the body.
  auto hint = std::make_unique<HeroPickHint>();
  hint->teams = true;
  hint->set_custom_minimum_size({HINT_WIDTH, HINT_HEIGHT});
  hint->set_size({HINT_WIDTH, HINT_HEIGHT});
  HeroPickHint* hint_ptr = hint.get();
  for (std::string_view id : GameDatabase::HERO_ORDER) {
    auto card = UiKit::button(hero_name(id), UiKit::BLUE, static_cast<int>(CARD_HEIGHT), CARD_FONT);
    card->set_name("Pick_" + std::string(id));
    card->set_custom_minimum_size({CARD_WIDTH, CARD_HEIGHT});
    // The handler outlives this loop, so it holds its own copy of the id.
    const std::string key(id);
    card->pressed.connect(*this, [this, key] { choose(key); });
    engine::Button* placed = grid->add_child(std::move(card));
    hint_ptr->bind(*placed, id);
    _cards.emplace(key, placed);
  }
  body->add_child(std::move(grid));
  _hint = body->add_child(std::move(hint));
  column->add_child(std::move(body));

  auto actions = UiKit::hbox(12);
  auto pick = UiKit::button(Texts::PICK, UiKit::GOLD);
  pick->set_name("PickHero");
  // `_pending` is tested in the handlers as well as in the disabled state, so a press sends
  // nothing while an earlier command is still open.
  pick->pressed.connect(*this, [this] {
    if (!_pending && !_chosen.empty()) command.emit("hero", Value(_chosen));
  });
  _pick = actions->add_child(std::move(pick));
  auto prefer = UiKit::button(Texts::PREFER, UiKit::BLUE);
  prefer->set_name("Prefer");
  prefer->pressed.connect(*this, [this] {
    if (!_pending && !_chosen.empty()) command.emit("prefer", Value(_chosen));
  });
  _prefer = actions->add_child(std::move(prefer));
  auto pledge = UiKit::button(Texts::PLEDGE, UiKit::GREEN);
  pledge->set_name("Pledge");
  pledge->pressed.connect(*this, [this] {
    if (_pending) return;
    const std::string& own = _pledges[static_cast<std::size_t>(_player)];
    // The same hero again withdraws the pledge.
    command.emit("pledge", Value(own == _chosen ? std::string() : _chosen));
  });
  _pledge = actions->add_child(std::move(pledge));
  // One button for each seat, since the player's own seat is not known until the first snapshot;
  // `_refresh_actions` then shows only those of team-mates.
  for (int seat = 0; seat < SEATS; ++seat) {
    auto swap = UiKit::button(Texts::OFFER, UiKit::PURPLE);
    swap->set_name("Swap_" + std::to_string(seat));
    swap->pressed.connect(*this, [this, seat] {
      if (!_pending) command.emit("swap", Value(seat));
    });
    _swaps.emplace(seat, actions->add_child(std::move(swap)));
  }
  column->add_child(std::move(actions));
  auto note = UiKit::caption("");
  note->set_name("OfferNote");
  _offer_note = column->add_child(std::move(note));
  add_child(std::move(column));
  _refresh();
}

// The player's seat is read first, because both the turn sound in `_read_draft` and the default
// selection below depend on it. Seats beyond the end of `participants` get an empty name.
void TeamDraftView::sync(const Value& snapshot) {
  _player = static_cast<int>(get_int(snapshot, "player_id", 0));
  _blocked.clear();
  for (const Value& school : get_array(snapshot, "blocked_schools")) {
    if (school.is_string()) _blocked.push_back(school.get<std::string>());
  }
  const Value& rows = get_array(snapshot, "participants");
  for (int seat = 0; seat < SEATS; ++seat) {
    const Value* row = seat < static_cast<int>(rows.size()) ? &rows[static_cast<std::size_t>(seat)] : nullptr;
    _names[static_cast<std::size_t>(seat)] = row ? get_string(*row, "name", "") : std::string();
  }
  _left = get_real(snapshot, "left", _left);
  _read_draft(member(snapshot, "draft"));
  // With nothing selected yet, the panel opens on the hero the player already holds; a selection
  // made by hand is left alone.
  if (_chosen.empty()) {
    const std::string& own = _heroes[static_cast<std::size_t>(_player)];
    if (!own.empty()) choose(own);
  }
  // Repeated even when the selection is the same, since the blocked schools may have changed.
  _hint->select(_chosen, _blocked);
  _refresh();
}

// A clock message may leave out `left` or `draft`; what was known before then stays. The pending
// flag is set anew each time.
void TeamDraftView::sync_clock(const Value& msg, bool pending) {
  _pending = pending;
  _left = get_real(msg, "left", _left);
  if (has_member(msg, "draft")) _read_draft(member(msg, "draft"));
  _refresh();
}

// Without a draft object the former state is kept. With one, everything is replaced, and an absent
// `seat` becomes -1: nobody is on turn.
void TeamDraftView::_read_draft(const Value& draft) {
  if (!draft.is_object()) return;
  const int before = _on_turn;
  _order.clear();
  for (const Value& seat : get_array(draft, "order")) _order.push_back(static_cast<int>(as_int(seat, -1)));
  _at = static_cast<int>(get_int(draft, "at", 0));
  _on_turn = static_cast<int>(get_int(draft, "seat", -1));
  const Value& heroes = get_array(draft, "heroes");
  const Value& pledges = get_array(draft, "pledges");
  for (int seat = 0; seat < SEATS; ++seat) {
    const auto i = static_cast<std::size_t>(seat);
    // An empty string means "not picked" here and "no pledge" in the line below; entries that are
    // missing or not strings end up as that too.
    _heroes[i] = i < heroes.size() && heroes[i].is_string() ? heroes[i].get<std::string>() : std::string();
    _pledges[i] = i < pledges.size() && pledges[i].is_string() ? pledges[i].get<std::string>() : std::string();
  }
  _auto.clear();
  for (const Value& seat : get_array(draft, "auto")) _auto.push_back(static_cast<int>(as_int(seat, -1)));
  _offers.clear();
  for (const Value& offer : get_array(draft, "offers")) {
    // An offer is a pair of giver and receiver: [1, 0] is seat 1 offering to seat 0. Entries of
    // another shape are skipped.
    if (offer.is_array() && offer.size() == 2) {
      _offers.emplace_back(static_cast<int>(as_int(offer[0], -1)), static_cast<int>(as_int(offer[1], -1)));
    }
  }
  // Sounds only when the turn passes to the player, not on each message that arrives during that
  // turn.
  if (_on_turn == _player && before != _player) AudioFX::play_accent(TURN_ACCENT);
}

// Selects locally and sends nothing. A closed hero is accepted, which `sync` needs to show the
// player's own pick; `_refresh_actions` then keeps the pick button disabled.
void TeamDraftView::choose(std::string_view hero_id) {
  if (!GameDatabase::has_hero(hero_id)) return;
  _chosen = std::string(hero_id);
  _hint->select(_chosen, _blocked);
  _refresh_actions();
}

// A hero is closed once any seat of either team holds it, or when its school is blocked. The
// catalog check has to stand before the lookup of the school.
bool TeamDraftView::hero_closed(std::string_view hero_id) const {
  if (std::find(_heroes.begin(), _heroes.end(), hero_id) != _heroes.end()) return true;
  if (!GameDatabase::has_hero(hero_id)) return true;
  const std::string& school = GameDatabase::hero(hero_id).school;
  return std::find(_blocked.begin(), _blocked.end(), school) != _blocked.end();
}

// For player 4 the allies are seats 3 and 5. The lower bound is needed because integer division
// rounds toward zero: -1 / 3 is 0, which would pass for the first team.
bool TeamDraftView::_ally(int seat) const { return seat != _player && seat / 3 == _player / 3 && seat >= 0 && seat < SEATS; }

// Direction matters: `_offered(1, 0)` is an offer made by seat 1 and says nothing of one made by
// seat 0.
bool TeamDraftView::_offered(int from, int to) const {
  return std::find(_offers.begin(), _offers.end(), std::make_pair(from, to)) != _offers.end();
}

// An unnamed seat 2 reads "#3"; a number outside the table gives an empty name.
std::string TeamDraftView::_seat_name(int seat) const {
  if (seat < 0 || seat >= SEATS) return {};
  const std::string& name = _names[static_cast<std::size_t>(seat)];
  return name.empty() ? "#" + std::to_string(seat + 1) : name;
}

void TeamDraftView::_refresh() {
  _refresh_cards();
  _refresh_order();
  _refresh_actions();
  _refresh_timer();
}

void TeamDraftView::_refresh_cards() {
  for (auto& [id, card] : _cards) {
    // Only closed cards fade. A pending command disables the cards but leaves their look, so the
    // grid does not dim with each command.
    const bool closed = hero_closed(id);
    card->set_disabled(closed || _pending);
    card->set_modulate(closed ? engine::Color(1, 1, 1, 0.45) : engine::Color(1, 1, 1, 1));
  }
}

void TeamDraftView::_refresh_order() {
  // Slot i of the row shows the seat that picks i-th.
  for (int i = 0; i < SEATS; ++i) {
    engine::Label* label = _order_labels[static_cast<std::size_t>(i)];
    // A slot past the end of the order gets -1 and hides its label.
    const int seat = i < static_cast<int>(_order.size()) ? _order[static_cast<std::size_t>(i)] : -1;
    label->set_visible(seat >= 0 && seat < SEATS);
    if (seat < 0 || seat >= SEATS) continue;
    const auto at = static_cast<std::size_t>(seat);
    std::string text = _seat_name(seat);
    if (!_heroes[at].empty()) text += "   ·   " + hero_name(_heroes[at]);
    if (std::find(_auto.begin(), _auto.end(), seat) != _auto.end()) text += " (" + std::string(Texts::AUTO) + ")";
    // Pledges are shown for team-mates only; the other team's and the player's own are left out of
    // this row.
    if (_ally(seat) && !_pledges[at].empty()) text += "\n" + std::string(Texts::PLEDGED) + hero_name(_pledges[at]);
    label->set_text(text);
    // The seat on turn takes its highlight before team colours are considered; the rest are blue
    // for the first team and gold for the second.
    label->set_font_color(seat == _on_turn ? UiKit::GOLD_2 : seat / 3 == 0 ? UiKit::BLUE : UiKit::GOLD);
  }
}

void TeamDraftView::_refresh_actions() {
  const bool my_turn = _on_turn == _player && _on_turn >= 0;
  // Tested again at each refresh, because the selected hero may have been taken or its school
  // blocked since it was chosen.
  const bool open_hero = !_chosen.empty() && !hero_closed(_chosen);
  _pick->set_disabled(_pending || !my_turn || !open_hero);
  // Open out of turn as well, but only until the player has a hero; the pledge below has no such
  // limit.
  _prefer->set_disabled(_pending || _chosen.empty() || !_heroes[static_cast<std::size_t>(_player)].empty());
  const std::string& own_pledge = _pledges[static_cast<std::size_t>(_player)];
  // The same comparison as in the pledge handler, so the caption tells what the press will do.
  _pledge->set_text(std::string(!own_pledge.empty() && own_pledge == _chosen ? Texts::UNPLEDGE : Texts::PLEDGE));
  _pledge->set_disabled(_pending || _chosen.empty());
  const bool own_picked = !_heroes[static_cast<std::size_t>(_player)].empty();
  std::string note;
  for (auto& [seat, button] : _swaps) {
    if (!_ally(seat)) {
      button->hide();
      continue;
    }
    const bool mate_picked = !_heroes[static_cast<std::size_t>(seat)].empty();
    // A swap needs a hero on both sides, so the button stays hidden until the player and this
    // team-mate have both picked.
    button->set_visible(own_picked && mate_picked);
    // An offer from the team-mate only changes the caption to acceptance; the press sends the same
    // `swap` command with the same seat. The player's own open offer disables the button instead.
    const bool incoming = _offered(seat, _player);
    button->set_text(incoming ? std::string(Texts::ACCEPT) + _seat_name(seat) : std::string(Texts::OFFER) + _seat_name(seat));
    button->set_disabled(_pending || _offered(_player, seat));
    if (_offered(_player, seat)) note = std::string(Texts::OFFERED) + _seat_name(seat);
  }
  _offer_note->set_text(note);
}

void TeamDraftView::_refresh_timer() {
  // Rounded up, so 0.2 seconds left still shows 1 and 0 appears only when the time is out;
  // negative values show as 0.
  const int seconds = static_cast<int>(std::ceil(std::max(0.0, _left)));
  std::string text;
  if (_on_turn < 0) {
    text = Texts::DONE;
  } else if (_on_turn == _player) {
    text = std::string(Texts::YOUR_TURN) + std::to_string(seconds) + std::string(Texts::SECONDS);
  } else {
    text = std::string(Texts::THEIR_TURN) + _seat_name(_on_turn) + "   ·   " + std::to_string(seconds) +
           std::string(Texts::SECONDS);
  }
  _timer->set_text(text);
}

// Null when no card was made for this id.
engine::Button* TeamDraftView::card(std::string_view hero_id) const {
  const auto it = _cards.find(hero_id);
  return it == _cards.end() ? nullptr : it->second;
}

// Null for the player's own seat and the other team, although buttons for those seats exist,
// hidden.
engine::Button* TeamDraftView::swap_button(int seat) const {
  if (!_ally(seat)) return nullptr;
  const auto it = _swaps.find(seat);
  return it == _swaps.end() ? nullptr : it->second;
}

// Takes fresh presses only: the echoes of a held key are dropped, so one press asks to go back
// once. The tree is tested first because the action map is reached through it.
void TeamDraftView::input(engine::InputEvent& event) {
  if (tree() == nullptr || !event.is_key() || !event.pressed || event.echo) return;
  if (tree()->actions().is_pressed(event, engine::InputActions::PAUSE_GAME)) {
    // Accepted before the signal goes out, so the event is already marked as used when the host
    // reacts.
    event.accept();
    back_requested.emit();
  }
}

}  // namespace velkor
