#pragma once

#include <algorithm>
#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "engine/button.h"
#include "engine/label.h"
#include "engine/panel_container.h"
#include "shop/path_stage.h"
#include "shop/path_stage_art.h"
#include "shop/ports/path_dialog_port.h"

namespace velkor {

// The full-screen dialog that compares a hero's two branches with example
// numbers and, while the choice is open (level 3 or more, no branch yet,
// not a preview), confirms one. `picked` is emitted once, then the dialog
// removes itself; "Назад" and the cancel key close it without a choice.
// It never runs the tournament's command: its host does, after `picked`.
class PathDialog : public PathDialogPort {
 public:
  static constexpr int Z = 150;
  static constexpr engine::Color BACKDROP = engine::Color(0.0118f, 0.0353f, 0.0706f, 0.87f);
  static constexpr engine::Color SOFT = engine::Color::hex(0xc0d0e3ff);
  static constexpr engine::Color WARNING = engine::Color::hex(0xffb99bff);
  static constexpr double FADED = 0.65;

  explicit PathDialog(PathStageArt art = {});
  std::string_view class_name() const override { return "PathDialog"; }

  void open(std::string_view hero_id, int level, int branch, bool preview,
            const std::vector<std::string>& blocked_schools) override;
  void input(engine::InputEvent& event) override;

  // A branch card pressed: it becomes the picked branch.
  void pick(int branch);
  // The confirm pressed.
  void confirm();
  // "Назад" or the cancel key.
  void close();

  bool can_choose() const { return _can_choose; }
  int current() const { return std::max(_chosen, _pending); }
  engine::Button* card(int branch) const { return _cards[static_cast<std::size_t>(branch - 1)]; }
  engine::Label* footer(int branch) const { return _footers[static_cast<std::size_t>(branch - 1)]; }
  engine::Button* confirm_button() const { return _confirm; }
  PathStage* stage() const { return _stage; }

  // The example line of a hero's branch.
  static std::string _example(std::string_view hero_id, int branch);
  // A number: whole without decimals, else at most two, comma decimal.
  static std::string _digits(double value);
  // The rule of a branch's school.
  static std::string_view _mechanic(std::string_view school);

 private:
  void _build();
  std::unique_ptr<engine::Control> _hero_column();
  std::unique_ptr<engine::Button> _branch_card(int branch);
  void _refresh();
  void _chain_focus();

  PathStageArt _art;
  std::string _hero;
  int _level = 1;
  int _chosen = 0;
  int _pending = 0;
  bool _preview = false;
  bool _can_choose = false;
  bool _closing = false;
  std::vector<std::string> _blocked;
  std::array<engine::Button*, 2> _cards{};
  std::array<engine::Label*, 2> _footers{};
  std::array<engine::PanelContainer*, 2> _footer_boxes{};
  engine::Button* _back = nullptr;
  engine::Button* _confirm = nullptr;
  PathStage* _stage = nullptr;
};

}  // namespace velkor
