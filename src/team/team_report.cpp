/*
 * Builds a fixed grid of labels once and from then on only rewrites their texts. Data enters
 * through `open`, which parses and sorts the records, rebuilds one button per round and ends in
 * `select`; `select` writes the outcome line and has `_fill_table` lay the chosen report over the
 * grid. `_rounds` and `_round_buttons` share one index, so they must be rebuilt together. The
 * widgets belong to the control tree, and the raw pointers kept here are set during construction,
 * before any other method can use them.
 */
#include "team/team_report.h"

#include <algorithm>
#include <cmath>

#include "battle/team_sim.h"
#include "catalog/game_database.h"
#include "engine/box_container.h"
#include "engine/button.h"
#include "engine/color_rect.h"
#include "engine/grid_container.h"
#include "engine/input_actions.h"
#include "engine/label.h"
#include "engine/scene_tree.h"
#include "kit/ui_kit.h"
#include "team/team_battle.h"

namespace velkor {

namespace {

constexpr int ROWS = 1 + TeamRoundReport::SEATS + 2;  // head, own team's title, three seats, rivals' title, three seats
// Must equal the size of `Texts::COLUMNS`, which `_fill_table` indexes up to this bound; the seat
// rows also write to the literal columns 0 to 6.
constexpr int COLUMNS = 7;
constexpr double CELL_WIDTH = 150;

}  // namespace

TeamReport::TeamReport() : TeamReportPort("TeamReport") { _build(); }

void TeamReport::_build() {
  set_anchors_and_offsets_preset(LayoutPreset::full_rect);
  set_process_input(true);
  set_mouse_filter(MouseFilter::stop);
  auto ground = std::make_unique<engine::ColorRect>(UiKit::BG.with_alpha(0.97f));
  ground->set_anchors_and_offsets_preset(LayoutPreset::full_rect);
  add_child(std::move(ground));

  auto column = UiKit::vbox(16);
  column->set_anchors_and_offsets_preset(LayoutPreset::full_rect, 32);
  auto head = UiKit::hbox(16);
  head->add_child(UiKit::display(Texts::TITLE, 30));
  head->add_child(UiKit::hsep_spacer());
  auto clock = UiKit::label("", 18, UiKit::MUTED);
  clock->set_name("Clock");
  _clock = head->add_child(std::move(clock));
  auto close_button = UiKit::button(Texts::CLOSE, UiKit::GOLD, 40, 16);
  close_button->set_name("Close");
  close_button->pressed.connect(*this, [this] { close(); });
  head->add_child(std::move(close_button));
  column->add_child(std::move(head));

  auto body = UiKit::hbox(24);
  auto list = UiKit::vbox(8);
  list->set_name("Rounds");
  list->set_custom_minimum_size({220, 0});
  _round_list = body->add_child(std::move(list));
  auto page = UiKit::vbox(12);
  auto outcome = UiKit::label(std::string(Texts::NONE), 22, UiKit::GOLD_2);
  outcome->set_name("Outcome");
  _outcome = page->add_child(std::move(outcome));
  auto table = std::make_unique<engine::GridContainer>();
  table->set_name("Table");
  table->set_columns(COLUMNS);
  table->set_separation(18, 8);
  // Cells are stored row by row, so a cell's index is row * COLUMNS + column: row 2, column 3 is
  // cell 17 of 63. The name column is 300 wide, the six number columns 105.
  for (int i = 0; i < ROWS * COLUMNS; ++i) {
    auto label = UiKit::label("", 16, UiKit::TEXT);
    label->set_custom_minimum_size({i % COLUMNS == 0 ? CELL_WIDTH * 2 : CELL_WIDTH * 0.7, 0});
    _cells.push_back(table->add_child(std::move(label)));
  }
  _table = page->add_child(std::move(table));
  body->add_child(std::move(page));
  column->add_child(std::move(body));
  add_child(std::move(column));
}

// May be called again: the old rounds and buttons are replaced. The seat is clamped to 0..5, so
// `_team()` yields 0 for seats 0 to 2 and 1 for seats 3 to 5. A value that is not an array gives
// the empty page.
void TeamReport::open(const Value& rounds, int64_t player_id) {
  _player = std::clamp<int64_t>(player_id, 0, SEATS - 1);
  _rounds.clear();
  if (rounds.is_array()) {
    for (const Value& record : rounds) {
      TeamRoundReport report;
      if (TeamRoundReport::from_value(record, report) == Error::ok) _rounds.push_back(std::move(report));
    }
  }
  // `open` selects the last entry as the newest, which holds only after this sort. Records with
  // the same round number end up in no particular order.
  std::sort(_rounds.begin(), _rounds.end(), [](const auto& a, const auto& b) { return a.round < b.round; });
  for (engine::Button* button : _round_buttons) {
    // Detaching hands the ownership back, and the reset destroys the button. The pointers in
    // `_round_buttons` dangle from here until the clear below.
    if (auto owned = _round_list->detach_child(*button)) owned.reset();
  }
  _round_buttons.clear();
  for (int i = 0; i < round_count(); ++i) {
    const TeamRoundReport& report = _rounds[static_cast<std::size_t>(i)];
    // The label takes the number from the report, not from the index, since skipped records leave
    // gaps: with only rounds 1 and 3 readable, index 1 is round 3.
    std::string text(Texts::ROUND);
    text.append(std::to_string(report.round)).append("   ·   ");
    text.append(report.round_winner == _team() ? Texts::WON : Texts::LOST);
    auto button = UiKit::quiet_button(text, report.round_winner == _team() ? UiKit::GREEN : UiKit::RED);
    button->set_name("Round_" + std::to_string(report.round));
    button->set_toggle_mode(true);
    button->pressed.connect(*this, [this, i] { select(i); });
    _round_buttons.push_back(_round_list->add_child(std::move(button)));
  }
  // Without rounds this passes -1, which the empty branch of `select` takes care of.
  select(round_count() - 1);
}

// An index out of range is clamped, so 10 with three rounds selects 2. With no rounds the
// selection becomes -1, which `_fill_table` reads as "header only".
void TeamReport::select(int index) {
  if (_rounds.empty()) {
    _selected = -1;
    _outcome->set_text(std::string(Texts::NONE));
    _fill_table();
    return;
  }
  _selected = std::clamp(index, 0, round_count() - 1);
  // Every button is written, not just the changed one, so pressing the selected round again leaves
  // it down. Doing it without the signal keeps the loop from calling back into `select`.
  for (int i = 0; i < round_count(); ++i) _round_buttons[static_cast<std::size_t>(i)]->set_pressed_no_signal(i == _selected);
  const TeamRoundReport& report = _rounds[static_cast<std::size_t>(_selected)];
  std::string text(Texts::ROUND);
  text.append(std::to_string(report.round)).append("   ·   ");
  text.append(report.round_winner == _team() ? Texts::WON : Texts::LOST).append("   ·   ");
  text.append(number(report.duration)).append(Texts::SECONDS);
  _outcome->set_text(std::move(text));
  _fill_table();
}

// Lengths within 0.05 of a whole number drop the decimal: 12.96 gives "13", while 12.34 becomes
// 123 tenths and gives "12,3".
std::string TeamReport::number(double value) {
  // Whole numbers as the duel screens show them; lengths with one decimal comma.
  if (std::abs(value - std::round(value)) < 0.05) return std::to_string(static_cast<int64_t>(std::llround(value)));
  const int64_t tenths = std::llround(value * 10.0);
  return std::to_string(tenths / 10) + "," + std::to_string(std::abs(tenths % 10));
}

std::string TeamReport::whole(double value) { return std::to_string(static_cast<int64_t>(std::llround(value))); }

void TeamReport::_fill_table() {
  // Wiping all cells first means that nothing of the previous round remains when no round is
  // selected.
  for (engine::Label* cell : _cells) cell->set_text("");
  const auto put = [this](int row, int column, std::string text, engine::Color ink) {
    engine::Label* cell = _cells[static_cast<std::size_t>(row * COLUMNS + column)];
    cell->set_text(std::move(text));
    cell->set_font_color(ink);
  };
  for (int c = 0; c < COLUMNS; ++c) put(0, c, std::string(Texts::COLUMNS[static_cast<std::size_t>(c)]), UiKit::MUTED);
  if (_selected < 0) return;
  const TeamRoundReport& report = _rounds[static_cast<std::size_t>(_selected)];
  int row = 1;
  for (int pass = 0; pass < 2; ++pass) {
    // The player's team fills rows 1 to 4 and the rivals rows 5 to 8, each a title and three
    // seats. For seat 4 the first pass shows seats 3 to 5, the second seats 0 to 2.
    const int team = pass == 0 ? _team() : 1 - _team();
    const engine::Color ink = TeamBattle::team_color(team);
    std::string title(pass == 0 ? Texts::OURS : Texts::THEIRS);
    title.append(TeamSim::TEAM_NAMES[static_cast<std::size_t>(team)]);
    put(row++, 0, std::move(title), ink);
    for (int seat = team * TeamRoundReport::TEAM_SIZE; seat < (team + 1) * TeamRoundReport::TEAM_SIZE; ++seat) {
      const TeamSideRow& side = report.sides[static_cast<std::size_t>(seat)];
      std::string who = side.side.name;
      who.append("   ·   ").append(side.side.hero_name);
      const engine::Color name_ink = seat == _player ? UiKit::GOLD_2 : UiKit::TEXT;
      put(row, 0, std::move(who), name_ink);
      put(row, 1, whole(side.side.damage), UiKit::TEXT);
      put(row, 2, whole(side.side.healing), UiKit::TEXT);
      put(row, 3, whole(side.side.shield_granted), UiKit::TEXT);
      put(row, 4, std::to_string(side.facts.kills), UiKit::TEXT);
      put(row, 5, std::to_string(side.facts.assists), UiKit::TEXT);
      put(row, 6, std::to_string(side.facts.support_actions), UiKit::TEXT);
      ++row;
    }
  }
}

// Both bounds are checked because a column too large would still hit a valid cell: row 0, column 7
// would read row 1, column 0.
std::string TeamReport::cell(int row, int column) const {
  if (row < 0 || row >= ROWS || column < 0 || column >= COLUMNS) return {};
  return _cells[static_cast<std::size_t>(row * COLUMNS + column)]->text();
}

void TeamReport::show_clock(std::string_view text) { _clock->set_text(std::string(text)); }

// The flag lets the free be queued only once, and `input` ignores keys as soon as it is set.
void TeamReport::close() {
  if (_closing) return;
  _closing = true;
  queue_free();
}

void TeamReport::input(engine::InputEvent& event) {
  // Held-key repeats are dropped, and the tree is tested for null before its actions are used
  // below.
  if (_closing || tree() == nullptr || !event.is_key() || !event.pressed || event.echo) return;
  if (tree()->actions().is_pressed(event, engine::InputActions::PAUSE_GAME)) {
    event.accept();
    close();
  }
}

}  // namespace velkor
