#pragma once

#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "battle/battle_summary.h"
#include "battle/participant.h"
#include "engine/draw_layer.h"
#include "engine/input_event.h"
#include "engine/node_ref.h"

namespace velkor {

class BattleEngine;
class GameSession;
class GuideLink;
namespace engine {
class Button;
class Control;
class Label;
}  // namespace engine

// "А если иначе?": the player's finished offline duel fought once more,
// silently and from the same start, with one change to the player's side,
// shown beside the fought one with one line on what the change did. The
// change is of one kind (Mode), chosen from the player's build; the window
// pages through every choice of that kind. Each trial runs when its choice is
// first shown and is kept. Nothing of the tournament changes: trials run on
// copies of seat records rebuilt from the engine's resolved sides, so a trial
// without a change fights the fought duel exactly.
//
// The window covers the screen above everything, takes the mouse and the
// keyboard focus (the close button), and on close gives the focus back to
// the control that had it.
class DuelCompare : public engine::DrawLayer {
 public:
  enum class Mode { SWAP, NO_RECIPE, NO_CARD };
  static constexpr std::string_view NAME = "DuelCompare";
  static constexpr int LAYER = 200;

  // Offline, finished with a winner, two sides that are the player's seat
  // (not of the team mode) and the present rival, the player with a card.
  static bool available(const GameSession* game, const BattleEngine* original);
  // Null when not available or the host holds a comparison or a replay. A
  // fought card's line is worded by `guide` (none leaves it bare), which must
  // outlive the window.
  static DuelCompare* open_duel(engine::Node& host, const GameSession& game, const BattleEngine& original,
                                const GuideLink* guide = nullptr);

  std::string_view class_name() const override { return "DuelCompare"; }
  void input(engine::InputEvent& event) override;

  // "%d / %d HP" of the hero's health left and its maximum, each rounded up.
  static std::string health_line(const SideSummary& fighter);
  // The line under the columns for a trial against the fought duel; its
  // health difference is that of the two columns' figures.
  static std::string difference_line(const BattleSummary& actual, const BattleSummary& trial, int me);

  // ---- read by tests
  Mode mode() const { return _mode; }
  const std::vector<std::string>& choices() const { return _choices; }
  int selected() const { return _selected; }
  const std::vector<Participant>& roster() const { return _roster; }
  const BattleSummary& actual() const { return _actual; }
  const BattleSummary& trial() const { return _trial; }
  int trials_run() const { return _trials_run; }
  engine::Label* counter() const { return _counter; }
  engine::Label* difference() const { return _difference; }
  engine::Button* previous_button() const { return _previous; }
  engine::Button* next_button() const { return _next; }
  engine::Button* close_button() const { return _close_button; }
  engine::Control* fought_column() const { return _columns[0]; }
  engine::Control* trial_column() const { return _columns[1]; }

  // The trial of choice `index` with the window's change: kept after the first run.
  const BattleSummary& simulate(int index);
  // Steps the shown choice by `by`, wrapping around.
  void step(int by);
  void close();

 protected:
  void on_enter_tree() override;

 private:
  explicit DuelCompare(const GuideLink* guide);
  void prepare(const GameSession& game, const BattleEngine& original);
  void build_frame();
  void render();
  std::unique_ptr<engine::Control> column(const BattleSummary& report, bool fought) const;
  std::pair<std::string, std::string> explanation(const BattleSummary& report, bool fought) const;

  std::vector<Participant> _roster;
  std::vector<std::string> _schools;
  const GuideLink* _guide = nullptr;
  int64_t _seed = 0;
  double _limit = 90.0;
  int _round = 1;
  int _me = 0;
  Mode _mode = Mode::NO_CARD;
  std::vector<std::string> _choices;
  int _selected = 0;
  BattleSummary _actual;
  BattleSummary _trial;
  std::map<int, BattleSummary> _cache;
  int _trials_run = 0;
  bool _closing = false;
  bool _opened = false;

  engine::Control* _body = nullptr;
  engine::Control* _columns[2] = {nullptr, nullptr};
  engine::Label* _counter = nullptr;
  engine::Label* _difference = nullptr;
  engine::Button* _previous = nullptr;
  engine::Button* _next = nullptr;
  engine::Button* _close_button = nullptr;
  engine::NodeRef<engine::Control> _focus_before;
};

}  // namespace velkor
