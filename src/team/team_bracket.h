#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "core/signal.h"
#include "core/value.h"
#include "engine/control.h"

namespace velkor {

namespace engine {
class BoxContainer;
class Button;
class Label;
}  // namespace engine

// The page of a 3 × 3 cup between its stages, drawn from the cup's
// `team_bracket` messages: the squads by name with their members, the
// bracket of 3 to 8 trios by stage (quarterfinals, semifinals, final) with
// byes, finished matches with their rounds and the player's trio marked,
// and "Этап через N с" while the next stage is pending.
//
// The cup's last message for the player (`finished`) shows its outcome,
// the cup's reward and "Ещё матч": its action is the host's `again_action`;
// without one, a stay-together offer (`regroup`) asks
// `regroup_requested(id)` and no offer asks `back`.
//
// `refresh` redraws only when the message's content changed; a change of
// the countdown alone rewrites the countdown.
class TeamBracket : public engine::Control {
 public:
  static constexpr int STAGES = 3;

  struct Texts {
    static constexpr std::string_view TITLE = "Кубок 3 × 3";
    static constexpr std::string_view SQUADS = "Тройки кубка";
    static constexpr std::array<std::string_view, STAGES> STAGE_NAMES = {"Четвертьфинал", "Полуфинал", "Финал"};
    static constexpr std::string_view NEXT_STAGE = "Этап через %d с";
    static constexpr std::string_view WAITING = "Ждём окончания матчей этапа";
    static constexpr std::string_view BYE = "без соперника";
    static constexpr std::string_view PLAYING = "идёт матч";
    static constexpr std::string_view TO_COME = "ещё не сыгран";
    static constexpr std::string_view YOURS = "  (ваша тройка)";
    static constexpr std::string_view REWARD = "Награда кубка";
    static constexpr std::string_view AGAIN = "Ещё матч";
    static constexpr std::string_view BACK = "Назад";
    static constexpr std::string_view LEAVE = "Покинуть кубок";
    static constexpr std::string_view SEASON = "Сезон";
    static constexpr std::string_view BOOK = "Книга";
    static constexpr std::string_view HEROES = "Герои";
    static constexpr std::string_view SQUAD = "Тройка ";
  };

  TeamBracket();
  std::string_view class_name() const override { return "TeamBracket"; }

  Signal<> back;
  Signal<std::string> regroup_requested;
  Signal<> leave;
  Signal<> season_requested;
  Signal<std::string> reward_requested;
  Signal<> book_requested;
  Signal<std::string> hero_requested;

  std::function<void()> again_action;

  // Answers whether the page was drawn anew.
  bool refresh(const Value& msg);

  // ---- read by hosts and tests
  int redraws() const { return _redraws; }
  bool finished() const { return get_bool(_shown, "finished", false); }
  // The shown lines of a stage's column (one per match, head first).
  std::vector<std::string> stage_lines(int stage) const;
  std::vector<std::string> squad_lines() const;
  engine::Label* countdown_label() const { return _countdown; }
  engine::Label* outcome_label() const { return _outcome; }
  engine::Label* reward_label() const { return _reward; }
  engine::Button* again_button() const { return _again; }
  engine::Button* leave_button() const { return _leave; }
  engine::Button* reward_button() const { return _reward_button; }
  // The countdown's text for `seconds`: "" when no stage is pending.
  static std::string countdown(int64_t seconds);

 private:
  void _build();
  void _redraw();
  void _show_countdown();
  std::string _squad_name(int64_t team) const;
  std::string _match_line(const Value& match) const;
  static void _fill(engine::BoxContainer& box, const std::vector<std::string>& lines, int px);

  Value _shown;
  int _redraws = 0;
  engine::BoxContainer* _squads = nullptr;
  std::array<engine::BoxContainer*, STAGES> _stages{};
  engine::Label* _countdown = nullptr;
  engine::Label* _outcome = nullptr;
  engine::Label* _reward = nullptr;
  engine::Button* _again = nullptr;
  engine::Button* _leave = nullptr;
  engine::Button* _reward_button = nullptr;
  engine::Button* _heroes = nullptr;
};

}  // namespace velkor
