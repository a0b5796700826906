// The battle screen's result overlay: the verdict, the duellist blocks, the
// highlight, the footer and the statistics window.
#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>

#include "battle/battle_engine.h"
#include "engine/box_container.h"
#include "engine/button.h"
#include "engine/color_rect.h"
#include "engine/input_event.h"
#include "engine/label.h"
#include "engine/panel_container.h"
#include "engine/texture_rect.h"
#include "facts/result_facts.h"
#include "facts/seal_facts.h"
#include "kit/asset_loader.h"
#include "kit/audio_fx.h"
#include "kit/ui_kit.h"
#include "run/game_session.h"
#include "run/player_profile.h"
#include "screens/arena_clock.h"
#include "screens/battle_screen.h"
#include "screens/battle_side_panel.h"
#include "screens/dps_panel.h"
#include "screens/duel_meter.h"
#include "screens/duel_review_link.h"
#include "screens/finish_rune.h"
#include "screens/result_hall.h"
#include "screens/roster_panel.h"
#include "screens/round_emblems.h"
#include "screens/seal_fact_rows.h"

namespace velkor {

using engine::Button;
using engine::Color;
using engine::Control;
using engine::HAlign;
using engine::SizeFlags;

namespace {

constexpr Color LOSER_TINT = Color::hex(0xb9aec3ff);

// A layer over the whole screen that catches the mouse; a press on it
// outside its window calls `outside`.
class CatchLayer : public Control {
 public:
  explicit CatchLayer(std::string name) : Control(std::move(name)) {
    set_anchors_and_offsets_preset(LayoutPreset::full_rect);
    set_mouse_filter(MouseFilter::stop);
  }
  // May stay empty: the layer then still stops the mouse, and a press does nothing. The result
  // layer is used this way.
  std::function<void()> outside;

 protected:
  void on_gui_input(engine::InputEvent& event) override {
    // Only the press counts, not the release, so one click gives one call.
    if (outside && event.kind == engine::InputEvent::Kind::mouse_button && event.pressed &&
        event.button == engine::MouseButton::left) {
      outside();
      event.accept();
    }
  }
};

// Sets both sizes because the emblem goes into two kinds of parent: a box row, which lays out by
// minimum size, and the plain portrait control, where the explicit size holds.
std::unique_ptr<RoundEmblems> emblem(std::string_view kind, double diameter) {
  auto mark = std::make_unique<RoundEmblems>();
  mark->configure(kind, diameter);
  mark->set_custom_minimum_size({diameter, diameter});
  mark->set_size({diameter, diameter});
  mark->set_mouse_filter(Control::MouseFilter::ignore);
  return mark;
}

}  // namespace

// Returns the lives the loser gives up, never more than the seat has left: with 7 lives and a
// damage of 10 the loss is 7. A negative winner or a missing loser side gives 0. The loser is
// found as 1 minus the winner, which relies on a duel of two sides.
int64_t BattleScreen::_loss(const BattleSummary& summary) const {
  const int loser = 1 - summary.winner_side;
  if (summary.winner_side < 0 || loser >= static_cast<int>(summary.sides.size())) return 0;
  const TournamentSeat& seat = session->get_participant(summary.sides[loser].participant_id);
  const int64_t lives = std::max<int64_t>(0, static_cast<int64_t>(seat.hp));
  return std::min(lives, GameSession::damage_for_loss(session->round, summary.winner_survivors));
}

// Builds the sentence used as the tooltip of the statistics button. A timeout and a tie have fixed
// texts; otherwise it names the winner's strongest source and its share of the side's damage.
std::string BattleScreen::_highlight(const BattleSummary& summary, int winner) {
  if (summary.reason == "timeout") return "Время вышло. Победил герой с большей долей здоровья.";
  if (summary.reason == "tie") return "Ничья в бою. По правилам турнира победителя определил жребий.";
  char text[320];
  const SourceTally* best = nullptr;
  double best_damage = 0.0;
  if (winner >= 0 && winner < static_cast<int>(summary.sides.size())) {
    for (const SourceTally& source : summary.sides[winner].sources) {
      const double damage = ResultFacts::applied_damage(source);
      // The strict comparison skips sources without damage and keeps the earlier one when two are
      // equal.
      if (damage > best_damage) {
        best = &source;
        best_damage = damage;
      }
    }
  }
  // Reached when the winner index is out of range or no source dealt damage.
  if (best == nullptr) {
    std::snprintf(text, sizeof text, "Бой завершён. На стороне победителя выжило %d.", summary.winner_survivors);
    return text;
  }
  // A source was found, so `winner` has already been checked against the size of `sides`.
  const SideSummary& side = summary.sides[winner];
  // The floor of 1 keeps the division defined. A best source of 300 in a total of 1200 gives 25%.
  const double total = std::max(1.0, ResultFacts::total_damage(side));
  std::snprintf(text, sizeof text, "%s   ·   «%s» — %s урона (%d%%)",
                PlayerProfile::display_name(side.to_value()).c_str(), best->name.c_str(),
                ResultFacts::amount(best_damage).c_str(), static_cast<int>(std::lround(100.0 * best_damage / total)));
  return text;
}

// Switches the screen from the fight to the overlay, once. The steps depend on each other: the
// fight's controls are closed first, the highlight text is made before the footer that shows it,
// the layer exists before the panel and the statistics window are added to it, and the focus is
// moved last.
void BattleScreen::_show_result() {
  if (_result_shown) return;
  _result_shown = true;
  if (_rune != nullptr) _rune->set_visible(false);
  for (DuelMeter* meter : _meters) {
    if (meter != nullptr) meter->set_visible(false);
  }
  // Goes through the setter instead of hiding the panel directly, so `_dps_open` and the toggle
  // button change with it.
  _set_dps_open(false);
  _side_panel->set_visible(false);
  _roster->set_visible(false);
  for (Button* button : {_kit_button, _roster_button, _dps_button}) {
    // Released without a signal, so the toggle handlers do not run again for drawers that are
    // already closed.
    button->set_pressed_no_signal(false);
    button->set_disabled(true);
  }
  for (Button* button : _speed_buttons) button->set_disabled(true);
  _pause_button->set_disabled(true);
  _refresh_engine_ui(true);

  const BattleSummary summary = engine->get_summary();
  if (_reviews != nullptr) _reviews->remember(*session, *engine, _stage);
  _plaque->duel_duration = summary.duration;
  _plaque->request_redraw();
  const Value display = ResultFacts::display_report(summary);
  // A negative winner side becomes 0 here, which keeps it usable as an index for the blocks below.
  // `_loss` reads the unchanged value from the summary and returns 0 in that case.
  const int winner = std::max(0, summary.winner_side);
  const bool won = winner < static_cast<int>(summary.sides.size()) &&
                   summary.sides[winner].participant_id == session->player_id;
  AudioFX::play_sfx(won ? "victory" : "defeat", -3.0);
  const Color accent = won ? UiKit::GREEN : UiKit::RED;
  // Must be set before `_result_footer` runs, which copies it into a tooltip.
  _highlight_text = _highlight(summary, winner);

  auto layer = std::make_unique<CatchLayer>("ResultLayer");
  layer->set_z_index(50);
  _result_layer = add_child(std::move(layer));
  if (arena != nullptr) _moments.finish(*_result_layer, *session, *arena, summary);

  auto panel = UiKit::panel(UiKit::PANEL, accent.with_alpha(0.58f), 16, 20);
  panel->set_name("ResultPanel");
  panel->set_position({114.0, 714.0});
  panel->set_size({1692.0, 316.0});
  UiKit::trim(*panel, UiKit::mixed(UiKit::GOLD, accent, 0.24));
  static const std::array<std::string, 1> HALL = {"assets/bg/colosseum130.png"};
  panel->add_child(std::make_unique<ResultHall>(AssetLoader::_load_first(HALL), accent));
  auto column = UiKit::vbox(10);
  auto main_row = UiKit::hbox(24);
  // Computed once and handed to both blocks; only the loser's block shows it.
  const int64_t loss = _loss(summary);
  main_row->add_child(_duelist(summary, display, 0, winner, loss));
  auto title = UiKit::vbox(6);
  title->set_custom_minimum_size({406.0, 0.0});
  title->set_h_size_flags(SizeFlags::expand_fill);
  auto verdict = UiKit::display(won ? "Победа" : "Поражение", 54, accent);
  verdict->set_name("Verdict");
  verdict->set_h_align(HAlign::center);
  title->add_child(std::move(verdict));
  // The report's sides are read with the same indexes as `summary.sides`. The size checks let the
  // title do without the facts when a side is missing from the report.
  const Value sides = display["sides"];
  if (sides.is_array() && static_cast<int>(sides.size()) > winner) {
    const HighlightFact fact = SealFacts::highlight(sides[winner], won, summary.reason);
    if (!fact.empty()) title->add_child(SealFactRows::feature(fact));
    // The player's own side: the winner after a victory, the other one after a defeat. If side 1
    // won and the player lost, this is side 0.
    const int own = won ? winner : 1 - winner;
    if (own >= 0 && own < static_cast<int>(sides.size()) && !SealFacts::value_line(sides[own]).empty()) {
      title->add_child(SealFactRows::outcome(sides[own]));
    }
  }
  main_row->add_child(std::move(title));
  main_row->add_child(_duelist(summary, display, 1, winner, loss));
  column->add_child(std::move(main_row));
  column->add_child(UiKit::rule(UiKit::GOLD.with_alpha(0.4f), 1));
  // Also sets `_continue_button`, which is used below for the focus.
  column->add_child(_result_footer(summary));
  panel->add_child(std::move(column));
  _result_layer->add_child(std::move(panel));
  // Needs `_result_layer`, and comes after the panel so that the window is the later child of the
  // layer.
  _build_stats_window(summary);
  // The keys stay on the overlay and start at its way onward, so Enter goes on to the results.
  _result_layer->set_focus_scope(true);
  // The button must already hang in the layer to take the focus, so this stays after the panel is
  // added.
  _continue_button->grab_focus();
}

// Builds one fighter's block: portrait with emblem, name, lives and settled meter. `winner` is the
// index already raised to 0 or above by `_show_result`, and `loss` is already limited to the
// loser's lives.
std::unique_ptr<Control> BattleScreen::_duelist(const BattleSummary& summary, const Value& display, int side,
                                                int winner, int64_t loss) {
  auto block = UiKit::hbox(12);
  block->set_name(side == 0 ? "DuelistLeft" : "DuelistRight");
  // A side missing from the summary leaves an empty named block, so the row still has its three
  // parts.
  if (side >= static_cast<int>(summary.sides.size())) return block;
  const SideSummary& fighter = summary.sides[side];
  const bool is_winner = side == winner;
  const TournamentSeat& seat = session->get_participant(fighter.participant_id);

  auto picture = std::make_unique<Control>("Portrait");
  picture->set_custom_minimum_size({129.0, 129.0});
  picture->set_mouse_filter(MouseFilter::ignore);
  if (auto portrait = AssetLoader::hero_portrait(fighter.hero_id)) {
    auto image = std::make_unique<engine::TextureRect>(portrait, "PortraitImage");
    image->set_stretch(engine::TextureRect::Stretch::keep_aspect_centered);
    image->set_expand_mode(engine::TextureRect::ExpandMode::ignore_size);
    image->set_size({129.0, 129.0});
    image->set_mouse_filter(MouseFilter::ignore);
    if (!is_winner) image->set_modulate(LOSER_TINT);
    picture->add_child(std::move(image));
    auto mark = emblem(is_winner ? "crown" : "broken", 64);
    // 65 + 64 = 129, so the emblem sits flush in the lower right corner of the portrait.
    mark->set_position({65.0, 65.0});
    picture->add_child(std::move(mark));
  } else {
    // Without a portrait the emblem is larger but ends at the same corner: 31 + 98 = 129.
    auto mark = emblem(is_winner ? "crown" : "broken", 98);
    mark->set_position({31.0, 31.0});
    picture->add_child(std::move(mark));
  }

  auto info = UiKit::vbox(4);
  const std::string name = PlayerProfile::display_name(seat);
  auto name_label = UiKit::label(name, 32, is_winner ? UiKit::GOLD_2 : UiKit::TEXT);
  name_label->set_tooltip_text(name);
  info->add_child(std::move(name_label));
  auto lives_row = UiKit::hbox(8);
  lives_row->add_child(emblem("heart", 42));
  // The same clamp as in `_loss`, so the subtraction below cannot go under zero.
  const int64_t lives = std::max<int64_t>(0, static_cast<int64_t>(seat.hp));
  if (is_winner) {
    auto lives_label = UiKit::label(UiKit::fmt_int(lives), 32, UiKit::GREEN);
    lives_label->set_name("Lives");
    lives_row->add_child(std::move(lives_label));
  } else {
    // The seat's lives are treated as those before the loss. With 20 lives and a loss of 6 the row
    // reads 14 and then −6.
    auto lives_label = UiKit::label(UiKit::fmt_int(lives - loss), 32, UiKit::TEXT);
    lives_label->set_name("Lives");
    lives_row->add_child(std::move(lives_label));
    char text[32];
    std::snprintf(text, sizeof text, "−%lld", static_cast<long long>(loss));
    auto loss_label = UiKit::label(text, 32, UiKit::RED);
    loss_label->set_name("Loss");
    lives_row->add_child(std::move(loss_label));
  }
  info->add_child(std::move(lives_row));
  auto meter = std::make_unique<DuelMeter>();
  const Value sides = display["sides"];
  // An empty value goes to the meter when the report has no such side.
  meter->settled(sides.is_array() && static_cast<int>(sides.size()) > side ? sides[side] : Value());
  info->add_child(std::move(meter));

  // The blocks mirror each other: portraits stand at the outer edges and the names face the
  // verdict between them.
  if (side == 0) {
    block->add_child(std::move(picture));
    block->add_child(std::move(info));
  } else {
    block->add_child(std::move(info));
    block->add_child(std::move(picture));
  }
  return block;
}

// Builds the row of ways onward and stores the continue button. The added buttons belong to the
// row; the raw pointers only serve to set them up.
std::unique_ptr<Control> BattleScreen::_result_footer(const BattleSummary& summary) {
  (void)summary;
  auto row = UiKit::hbox(12);
  char round_text[32];
  std::snprintf(round_text, sizeof round_text, "Раунд %d", session->round);
  auto round = UiKit::label(round_text, 23, UiKit::MUTED);
  round->set_h_size_flags(SizeFlags::expand_fill);
  row->add_child(std::move(round));
  // Comparison is offered only when the review link says it is available for this fight, while the
  // replay below needs nothing but the link itself.
  if (_reviews != nullptr && _reviews->compare_available(*session, *engine)) {
    Button* compare = row->add_child(UiKit::button("А если иначе?", UiKit::GREEN, 56, 19));
    compare->set_name("CompareButton");
    compare->set_tooltip_text("Проверить другую сборку с того же старта. Результат раунда сохранится.");
    compare->pressed.connect(*this, [this] {
      // Session and engine are read when the button is pressed, not when it is built, so both must
      // live as long as the overlay.
      _reviews->open_compare(*this, *session, *engine);
    });
  }
  if (_reviews != nullptr) {
    Button* replay = row->add_child(UiKit::button("Повтор концовки", UiKit::BLUE, 56, 19));
    replay->set_name("ReplayButton");
    replay->pressed.connect(*this, [this] {
      _reviews->open_replay(*this, *session, *engine, _stage);
    });
  }
  Button* stats = row->add_child(UiKit::button("Урон и лечение", UiKit::GOLD, 56, 19));
  stats->set_name("StatsButton");
  stats->set_tooltip_text(_highlight_text);
  stats->pressed.connect(*this, [this] { _open_stats(); });
  _continue_button = row->add_child(UiKit::wood_button("К итогам раунда", 68, 25));
  _continue_button->set_name("ContinueButton");
  // Room for the caption inside the plank's carved ends.
  _continue_button->set_custom_minimum_size({300.0, 68.0});
  _continue_button->pressed.connect(*this, [this] { _continue(); });
  return row;
}

// Builds the statistics window hidden; `_open_stats` and `_close_stats` only switch its
// visibility. It is filled here once, from the final summary.
void BattleScreen::_build_stats_window(const BattleSummary& summary) {
  auto cover = std::make_unique<CatchLayer>("ResultStats");
  cover->outside = [this] { _close_stats(); };
  auto shade = std::make_unique<engine::ColorRect>(UiKit::INK.with_alpha(0.78f));
  shade->set_anchors_and_offsets_preset(LayoutPreset::full_rect);
  // The shade covers the whole screen, so it has to ignore the mouse for presses to reach the
  // cover and close the window.
  shade->set_mouse_filter(MouseFilter::ignore);
  cover->add_child(std::move(shade));
  auto window = UiKit::panel(UiKit::PANEL, UiKit::GOLD.with_alpha(0.5f), 16, 14);
  window->set_name("StatsWindow");
  window->set_position({600.0, 40.0});
  window->set_size({720.0, 974.0});
  auto column = UiKit::vbox(10);
  auto panel = std::make_unique<DpsPanel>();
  panel->configure(false, "УРОН И ЛЕЧЕНИЕ");
  panel->set_v_size_flags(SizeFlags::expand_fill);
  // A copy, because the window needs the player's side set in it and the summary passed in is
  // const. Any player side other than 1 is shown as side 0.
  BattleSummary shown = summary;
  shown.my_side = _player_side() == 1 ? 1 : 0;
  panel->set_summary(shown.to_value());
  column->add_child(std::move(panel));
  Button* close = column->add_child(UiKit::button("Свернуть    ·    Esc", UiKit::MUTED, 52, 17));
  close->set_name("StatsClose");
  close->pressed.connect(*this, [this] { _close_stats(); });
  window->add_child(std::move(column));
  cover->add_child(std::move(window));
  cover->set_visible(false);
  // Keeps keyboard focus inside the window while it is open, apart from the scope of the overlay
  // beneath.
  cover->set_focus_scope(true);
  _result_stats = _result_layer->add_child(std::move(cover));
}

void BattleScreen::_open_stats() {
  if (_result_stats == nullptr) return;
  _result_stats->set_visible(true);
  // The focus moves into the window, so Enter does not act on a button under it.
  if (auto* close = Control::cast(_result_stats->find_child("StatsClose"))) close->grab_focus();
}

void BattleScreen::_close_stats() {
  // Leaves the focus alone if the window was already hidden. Otherwise it goes back to the button
  // that opened the window.
  if (_result_stats == nullptr || !_result_stats->is_visible()) return;
  _result_stats->set_visible(false);
  if (auto* stats = Control::cast(_result_layer->find_child("StatsButton"))) stats->grab_focus();
}

void BattleScreen::_continue() {
  // Both the button and the Enter key lead here. Disabling the button before the signal makes a
  // second call return at this check, so the end of the battle is announced once.
  if (_continue_button == nullptr || _continue_button->is_disabled()) return;
  _continue_button->set_disabled(true);
  battle_finished.emit(engine->get_summary());
}

}  // namespace velkor
