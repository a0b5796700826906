#pragma once

#include <map>
#include <string_view>
#include <vector>

#include "core/signal.h"
#include "engine/control.h"

namespace velkor {

class GameSession;
namespace engine {
class BoxContainer;
class Button;
}  // namespace engine

// The watcher's list of the duels still running in a round, and the
// own-result card of a player who is out. A full-screen dimmer named
// "DuelPopup" with one centred panel; the owner fills it with `pairs` or
// `own_result`, connects the signals and adds it above the battle screen.
// Esc, a click on the dimmer outside the panel and "Закрыть" emit `closed`.
//   auto picker = std::make_unique<DuelPicker>();
//   picker->selected.connect(owner, [&](int index) { ... });
//   picker->pairs(game, {1, 3}, watched);
class DuelPicker : public engine::Control {
 public:
  static constexpr double LIST_WIDTH = 1100;
  static constexpr double CARD_WIDTH = 850;

  DuelPicker();
  std::string_view class_name() const override { return "DuelPicker"; }

  Signal<int> selected;
  Signal<> closed;
  Signal<> leave;

  // One row per pair index of `game.current_pairs`; `current` is the pair on
  // screen.
  void pairs(const GameSession& game, const std::vector<int>& indices, int current);
  // Greys out, for good, every row whose pair is no longer live or has ended.
  void sync(const std::vector<int>& live, const std::map<int, bool>& ended);
  // The result card of the player of `game`.
  void own_result(const GameSession& game);

  std::map<int, engine::Button*> _rows;
  int _watch = -1;

 protected:
  void input(engine::InputEvent& event) override;
  void on_gui_input(engine::InputEvent& event) override;

 private:
  engine::BoxContainer* _open_panel(double width, std::string_view heading);
  std::unique_ptr<engine::Button> _row(const GameSession& game, int index, bool watched);
  void _press(int index);

  engine::Control* _frame = nullptr;
};

}  // namespace velkor
