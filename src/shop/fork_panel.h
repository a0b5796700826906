#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "battle/participant.h"
#include "catalog/build_entry.h"
#include "engine/button.h"
#include "engine/label.h"
#include "guide/growth_table.h"
#include "shop/ports/fork_panel_port.h"

namespace velkor {

class GameSession;

// The forge of one owned skill card, inside the shop's sheet "Развилка". One
// star: the second star; two stars: the choice of one of two forks; three
// stars: the temper view or the path change view. It never changes the run:
// a paid step is emitted as the command value (`improve` "id:0"/"id:1"/"id:2",
// `reforge` "id:<other fork>", `temper` the ticket of the shown rank), the shop
// runs or sends it and calls `sync` again; refusals come back by `reject`.
//
// Only a change of the eleven-value signature rebuilds the view (the growth
// table runs a silent battle set-up); every `sync` refreshes the clock, the
// wallet, the locks and the status line.
//
//   fork_panel.cpp           mount, sync, status line, reward line, flash
//   fork_panel_attach.cpp    the Upgrade strip of owned cards
//   fork_panel_overview.cpp  the plate of figures above every view
//   fork_panel_choice.cpp    the second star and the fork choice
//   fork_panel_forge.cpp     the temper and path change views
//   fork_panel_team.cpp      the team link toggle and its note
//   fork_panel_forecast.cpp  the stat forecast of each pay control
class ForkPanel : public ForkPanelPort {
 public:
  static constexpr double WIDTH = 1168.0;
  static constexpr int64_t REWARD_MS = 1450;
  static constexpr double FLASH_SECONDS = 0.3;
  static constexpr float FLASH_PEAK = 1.3f;
  static constexpr int STRIP_HEIGHT = 34;
  static constexpr engine::Color MINT = engine::Color::hex(0x83f1d4ff);

  // What the Upgrade strip of an owned card says and how it is coloured.
  struct Strip {
    std::string title;
    std::string tooltip;
    std::string accessible;
    engine::Color text;
    engine::Color fill;
    int64_t price = 0;
    bool funded = false;
  };

  ForkPanel();
  std::string_view class_name() const override { return "ForkPanel"; }

  // Adds the strip "Upgrade" along the bottom of an owned card; `open` gets
  // the card id on a (tap-safe) press.
  static engine::Button* attach(engine::Control& card, const Participant& p, const BuildEntry& entry,
                                std::function<void(const std::string&)> open, int inset = 3);
  static Strip strip(const Participant& p, const BuildEntry& entry);

  // `sheet`: the sheet's column whose first child is the header row ending in
  // its close button.
  // The panel itself is owned by its creator; `open` makes one that the
  // sheet owns, set up in the order the shop uses (target, mount).
  void mount(engine::Control& sheet, GameSession& game, std::string id);
  static ForkPanel& open(engine::Control& sheet, GameSession& game, std::string id, std::string target = "");
  void sync(bool ready_lock, bool pending, const std::string& timer) override;
  void reject(std::string_view reason) override;
  // Temper view ⇄ path change view; ignored while locked.
  void _switch();
  void process(double delta) override;

  // A clock text at or under five seconds ("%d с", "0,%d с").
  static bool clock_urgent(std::string_view timer);

  bool _compare = false;

  // ---- state, read by the shop and the tests
  std::vector<std::string> _signature;
  int _star = 0;
  int _branch = 0;
  int64_t _rank = 0;
  int _picked = 0;
  bool _locked = false;
  bool _can_pay = false;
  bool _paid = false;
  std::string _message;
  std::string _error;
  std::string _source_line;
  std::string _reward_line;
  int64_t _reward_until = 0;
  std::map<std::string, std::string> _shown_stats;
  int64_t _last_rank = 0;
  int _renders = 0;
  double _flash_left = 0.0;

  engine::Label* _status = nullptr;
  engine::Label* _clock = nullptr;
  engine::Label* _wallet = nullptr;
  engine::Label* _head = nullptr;
  engine::Label* _level_line = nullptr;
  engine::Button* _mode = nullptr;
  engine::Button* _confirm = nullptr;
  engine::Button* _link_toggle = nullptr;
  engine::Label* _link_note = nullptr;
  bool _link_open = false;
  // Where the stat forecast plate is placed, over the overview's painting.
  engine::Control* _quote_layer = nullptr;
  std::vector<engine::Button*> _pay;
  std::vector<engine::Button*> _cells;

 protected:
  // The panel is as tall as its view, as wide as the sheet gives it.
  engine::Vec2 content_minimum_size() const override;
  bool minimum_follows_children() const override { return true; }
  void layout_children() override;

 private:
  const Participant& _seat() const;
  const BuildEntry* _entry() const;
  std::vector<std::string> _build_signature(const BuildEntry& entry) const;
  int64_t _price() const;
  int64_t _now_ms() const;
  void _refresh_status();
  void _refresh_buttons();
  void _mount_link(engine::Control& sheet, const std::function<engine::Control*(std::unique_ptr<engine::Control>)>&
                                               before_last);
  void _refresh_link();
  // Binds the forecast of the step `branch` (0 second star or temper, 1/2 a
  // fork or the reforge target) to `control`: shown on pointer entry and
  // focus, hidden on exit and focus loss; in touch mode shown at once, or,
  // for a fork cell, on each tap (through the answer, which the cell's tap
  // calls).
  std::function<void()> _inspect(engine::Control& control, int branch, std::string title, bool cell = false);
  void _show_forecast(int built, int branch, const std::string& title);
  void _hide_forecast();
  void _remember_gain(const GrowthTable& table);
  void _render();
  void _overview(engine::Control& parent, const GrowthTable& table);
  void _single(engine::Control& parent, const GrowthTable& table);
  void _choice(engine::Control& parent, const GrowthTable& table);
  void _pick(int branch);
  void _apply_pick();
  void _sharpen(engine::Control& parent);
  void _finished(engine::Control& parent);
  std::string _school_reward(int branch, std::string_view school) const;
  engine::Label& _add_status(engine::Control& parent);
  engine::Button& _pay_button(engine::Control& parent, std::string text);

  GameSession* _game = nullptr;
  engine::Control* _content = nullptr;
  bool _pending = false;
  bool _ready = false;
};

}  // namespace velkor
