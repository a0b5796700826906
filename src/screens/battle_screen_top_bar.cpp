// The battle screen's top bar: the drawer toggles, the round clock, the
// speed group, the pause button and the sound switch; and the drawers.
#include <algorithm>
#include <cmath>

#include "battle/battle_engine.h"
#include "battle/pace.h"
#include "engine/box_container.h"
#include "engine/button.h"
#include "engine/button_group.h"
#include "engine/gui_router.h"
#include "engine/input_actions.h"
#include "engine/input_event.h"
#include "engine/panel_container.h"
#include "engine/scene_tree.h"
#include "kit/audio_fx.h"
#include "kit/primary_focus.h"
#include "kit/ui_kit.h"
#include "run/game_session.h"
#include "screens/arena_clock.h"
#include "screens/battle_screen.h"
#include "screens/battle_side_panel.h"
#include "screens/dps_panel.h"
#include "screens/duel_arena.h"
#include "screens/roster_panel.h"

namespace velkor {

using engine::Button;
using engine::Color;
using engine::Control;
using engine::SizeFlags;

namespace {

// Adds a toggle button to the row, which owns it; the returned pointer is for wiring and later
// state changes.
Button* toggle(engine::BoxContainer& row, std::string_view text, std::string_view hover) {
  Button* button = row.add_child(UiKit::button(text, UiKit::GOLD, 56, 17));
  button->set_toggle_mode(true);
  button->set_tooltip_text(std::string(hover));
  button->set_h_size_flags(SizeFlags::expand_fill);
  return button;
}

}  // namespace

// Reads the round, the current speed and the network mode while building, so they must be set
// beforehand. It also fills the button pointers that the frame, input and result code use later.
void BattleScreen::_build_top_bar() {
  auto bar = UiKit::panel(UiKit::PANEL, UiKit::GOLD.with_alpha(0.18f), 14, 8);
  bar->set_name("TopBar");
  bar->set_position({24.0, 16.0});
  bar->set_size({1872.0, 80.0});
  bar->set_z_index(3);
  auto row = UiKit::hbox(12);

  auto toggles = UiKit::hbox(8);
  toggles->set_h_size_flags(SizeFlags::expand_fill);
  _kit_button = toggle(*toggles, "Герой и эмоции", "Ваш герой, реликвии, школы и эмоции");
  _roster_button = toggle(*toggles, "Участники", "Посмотреть соперников и их сборки");
  _dps_button = toggle(*toggles, "Урон и лечение", "Вклад каждого навыка в урон и лечение");
  // The handlers set button states only through `set_pressed_no_signal`, so a toggle does not
  // trigger itself again.
  _kit_button->toggled.connect(*this, [this](bool on) { _set_side_panel_open(on); });
  _roster_button->toggled.connect(*this, [this](bool on) { _set_roster_open(on); });
  _dps_button->toggled.connect(*this, [this](bool on) { _set_dps_open(on); });
  row->add_child(std::move(toggles));

  auto clock = std::make_unique<ArenaClock>();
  clock->configure(session->round);
  clock->set_custom_minimum_size({320.0, 66.0});
  _plaque = row->add_child(std::move(clock));

  auto controls = UiKit::hbox(8);
  controls->set_h_size_flags(SizeFlags::expand_fill);
  controls->set_alignment(engine::BoxContainer::Alignment::end);
  // The shared group lets only one speed button be pressed at a time.
  _top_speed_group = std::make_shared<engine::ButtonGroup>();
  for (std::size_t i = 0; i < SPEEDS.size(); ++i) {
    const double speed = SPEEDS[i];
    Button* button = controls->add_child(UiKit::button(Pace::label(speed), UiKit::GOLD, 56, 17));
    button->set_toggle_mode(true);
    button->set_button_group(_top_speed_group);
    button->set_tooltip_text("Скорость боя " + Pace::label(speed));
    // Speeds are doubles, so they are compared with a small tolerance. No signal is sent, so
    // `_set_speed` does not run while the bar is being built.
    button->set_pressed_no_signal(std::abs(speed - _speed) < 1e-9);
    button->pressed.connect(*this, [this, speed] { _set_speed(speed); });
    // Online the buttons are still created and stored, only hidden, so `_speed_buttons` has no
    // gaps for the loops over it.
    button->set_visible(!_network);
    _speed_buttons[i] = button;
  }
  _pause_button = controls->add_child(UiKit::button(_network ? "В эфире" : "Пауза", UiKit::GOLD, 56, 17));
  _pause_button->set_tooltip_text(_network ? "Скорость задаёт сервер" : "Пауза или продолжение · Esc");
  _pause_button->set_disabled(_network);
  _pause_button->pressed.connect(*this, [this] { _toggle_pause(); });
  _sound_button = controls->add_child(UiKit::button(AudioFX::mute_button_text(), UiKit::MUTED, 56, 15));
  _sound_button->pressed.connect(*this, [this] {
    AudioFX::toggle_mute();
    _sound_button->set_text(std::string(AudioFX::mute_button_text()));
  });
  row->add_child(std::move(controls));
  bar->add_child(std::move(row));
  add_child(std::move(bar));
}

void BattleScreen::_set_speed(double value) {
  // Relies on SPEEDS being in ascending order, as its first and last entries are the limits.
  _speed = std::clamp(value, SPEEDS.front(), SPEEDS.back());
  if (arena != nullptr) arena->set_visual_speed(_speed);
  if (engine && !engine->finished) _refresh_engine_ui(false);
}

// Only flips the flag; the freeze itself comes with the next `_step_frame`. Network mode is not
// checked here, because the button is disabled then and the key handler returns earlier.
void BattleScreen::_toggle_pause() {
  if (!engine || engine->finished || _result_shown) return;
  _manual_paused = !_manual_paused;
  _sync_pause_text();
}

void BattleScreen::_sync_pause_text() {
  if (_pause_button == nullptr) return;
  _pause_button->set_text(_manual_paused ? "Продолжить" : "Пауза");
  _pause_button->set_color_override("font_color", _manual_paused ? UiKit::GOLD : UiKit::TEXT);
}

void BattleScreen::input(engine::InputEvent& event) {
  if (tree() == nullptr || _modal_open) return;
  const bool stats_open = _result_stats != nullptr && _result_stats->is_visible();
  // The main control follows the state of the screen: pause during the fight, continue after the
  // result, and none while the statistics window is open.
  engine::Control* primary = !_result_shown ? _pause_button : stats_open ? nullptr : _continue_button;
  // At the end the overlay is the page: a focus left on the top bar under it
  // does not count.
  engine::Control& scope = _result_shown && _result_layer != nullptr ? *_result_layer : *this;
  if (PrimaryFocus::take_first_tab(scope, primary, event)) return event.accept();
  const bool enter = event.is_key_press(engine::Key::enter) || event.is_key_press(engine::Key::kp_enter);
  // Enter is a shortcut only on the offline result page with the statistics closed. Online there
  // is no continue button to press.
  if (!enter || !_result_shown || stats_open || _network || _continue_button == nullptr) return;
  // A focused control of the screen answers Enter itself.
  const engine::GuiRouter* gui = engine::GuiRouter::of(*tree());
  const engine::Control* owner = gui != nullptr ? gui->focus_owner() : nullptr;
  // With the focus on the replay button Enter is left to that button. With no focus, or with the
  // focus outside the overlay, it continues.
  if (owner != nullptr && owner != _continue_button && scope.is_ancestor_of(*owner)) return;
  _continue();
  event.accept();
}

void BattleScreen::unhandled_input(engine::InputEvent& event) {
  if (tree() == nullptr || !tree()->actions().is_pressed(event, engine::InputActions::PAUSE_GAME)) return;
  // Checked before `_result_shown`, which is already true while the statistics window is open; in
  // the other order the key could not close it.
  if (_result_stats != nullptr && _result_stats->is_visible()) {
    _close_stats();
    event.accept();
    return;
  }
  if (_network || _result_shown || _modal_open || !engine) return;
  _toggle_pause();
  event.accept();
}

// The side panel may stay open next to the roster or the damage panel; only those two exclude each
// other.
void BattleScreen::_set_side_panel_open(bool open) {
  if (_side_panel != nullptr && _drawers_revealed) _side_panel->set_visible(open);
  _sync_toggles();
}

void BattleScreen::_set_roster_open(bool open) {
  // The damage panel closes first. Its own `_sync_toggles` releases the roster button, and the
  // sync at the end of this method presses it again once the roster is visible.
  if (open && _dps_open) _set_dps_open(false);
  if (_roster != nullptr && _drawers_revealed) _roster->set_visible(open);
  _sync_toggles();
}

// `_dps_open` is recorded even before the drawers are revealed, unlike the roster, whose only
// state is its visibility.
void BattleScreen::_set_dps_open(bool open) {
  const bool was = _dps_open;
  _dps_open = open;
  if (open && _roster != nullptr) _roster->set_visible(false);
  if (open) _roster_button->set_pressed_no_signal(false);
  if (dps_panel != nullptr && _drawers_revealed) dps_panel->set_visible(open);
  _sync_toggles();
  // Refreshes at once when the panel goes from closed to open, so it does not show old figures
  // until the next periodic refresh. A repeated open does nothing more.
  if (open && !was) _refresh_engine_ui(true);
}

// Brings the buttons in line with the real state after a drawer was closed by something other than
// its own button. Before the reveal the roster button keeps its state, since the roster's
// visibility does not yet follow it.
void BattleScreen::_sync_toggles() {
  if (_dps_button != nullptr) _dps_button->set_pressed_no_signal(_dps_open);
  if (_roster_button != nullptr && _roster != nullptr && _drawers_revealed) {
    _roster_button->set_pressed_no_signal(_roster->is_visible());
  }
}

}  // namespace velkor
