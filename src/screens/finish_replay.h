#pragma once

#include <functional>
#include <memory>
#include <string_view>
#include <vector>

#include "battle/battle_event.h"
#include "core/value.h"
#include "engine/draw_layer.h"
#include "engine/input_event.h"
#include "engine/node_ref.h"

namespace velkor {

class BattleEngine;
class DuelArena;
class GameSession;
class TeamModeLink;
namespace engine {
class Button;
class ColorRect;
class Control;
class Label;
}  // namespace engine

// The end of a finished duel again, at half speed, in a full-screen view over
// the screen that opens it. Nothing is recorded while the duel is fought: a
// small record of what it was built from (FinishReplayRecord, kept on the
// tournament model under CACHE) lets a fresh engine fight it again, silently
// up to WINDOW seconds before its end, and a fresh arena shows the rest. The
// duel being deterministic, the rebuilt one ends exactly as the fought one.
// Offline only: an online model never keeps a record.
//
// Every way in refuses (answers null) while the host holds a child named
// NAME. The view covers the screen above everything and catches the mouse;
// it takes the keyboard focus away while open and gives it back on close.
// The host and the model must outlive the view.
class FinishReplay : public engine::DrawLayer {
 public:
  static constexpr double WINDOW = 2.8;
  static constexpr double RATE = 0.5;
  static constexpr std::string_view CACHE = "duel_finish";
  static constexpr std::string_view NAME = "FinishReplay";
  static constexpr int LAYER = 200;
  static constexpr double TICK = 0.05;

  // Writes the record of `engine`'s duel shown on `stage`, unless the model
  // is online or the duel has not finished.
  static void remember(GameSession& model, const BattleEngine& engine, int stage);
  // Offline, a record of this round, two players, and they are the player's
  // seat and the present opponent.
  static bool available(const GameSession& model);
  static FinishReplay* open_duel(engine::Node& host, GameSession& model, const BattleEngine& engine, int stage);
  static FinishReplay* open_saved(engine::Node& host, GameSession& model);
  // The end of a team round: `model` as it stood at the start of the round,
  // `report` that round's report (`old_health`, `duration`), shown through
  // the team mode's `views`, which must outlive the replay; refuses without
  // current pairs.
  static FinishReplay* open_team(engine::Node& host, const GameSession& model, const Value& report,
                                 TeamModeLink& views);

  std::string_view class_name() const override { return "FinishReplay"; }
  ~FinishReplay() override;

  void process(double delta) override;
  void input(engine::InputEvent& event) override;

  // ---- read by tests and hosts
  BattleEngine* sim() const { return _sim; }
  DuelArena* arena() const { return _arena; }
  double start_time() const { return _start; }
  double end_time() const { return _end; }
  bool ended() const { return _ended; }
  bool is_paused() const { return _paused; }
  double progress() const { return _share; }
  engine::Button* toggle_button() const { return _toggle; }
  engine::Button* close_button() const { return _close_button; }
  // The duel's caption; null for three versus three.
  engine::Label* caption() const { return _caption; }

  // As the pause button: flips the pause, or after the end starts over.
  void toggle();
  // Stops, gives the focus back and removes the view.
  void close();

 protected:
  void on_enter_tree() override;

 private:
  FinishReplay();
  static bool host_busy(const engine::Node& host);
  void seek();
  void build_head(bool team);
  void show_end();
  void again();

  std::unique_ptr<BattleEngine> _own_sim;
  BattleEngine* _sim = nullptr;
  DuelArena* _arena = nullptr;
  engine::Node* _team = nullptr;
  std::function<void(double)> _update_hud;
  std::vector<std::string> _blocked;
  std::vector<BattleEvent> _batch;  // the frame's drained events; its room is kept

  double _end = 0.0;
  double _start = 0.0;
  double _accum = 0.0;
  double _share = 0.0;
  bool _paused = false;
  bool _ended = false;
  bool _closing = false;
  bool _opened = false;
  std::function<void()> _again;

  engine::Button* _toggle = nullptr;
  engine::Button* _close_button = nullptr;
  engine::ColorRect* _progress = nullptr;
  engine::Control* _track = nullptr;
  engine::Label* _caption = nullptr;
  engine::NodeRef<engine::Control> _focus_before;
};

}  // namespace velkor
