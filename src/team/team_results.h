#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "battle/team_round_report.h"
#include "core/signal.h"
#include "core/value.h"
#include "engine/control.h"
#include "team/team_battle_link.h"

namespace velkor {

class GameSession;
class FinishReplay;
namespace engine {
class BoxContainer;
class Button;
class Label;
}  // namespace engine

// The results of a 3 × 3 round, and after the last one the final page.
//
// The round page names the winning team, both teams' lives before and after
// the round, three facts per team (its best damage, its hardest-hit
// defender, the fall it dealt first), the player's hero's line and
// "Смотреть концовку", which opens the finish replay of the round from
// `replay_start` (the match as it stood when the round began; kept in
// practice, absent online, and then the button is not shown).
//
// The round's report is the last of the session's `team_history`; the lives
// after it are the snapshot's `health`, those before it its `old_health`
// or, without that key, the lives after plus the loss the round cost.
//
// The final page (phase "finished") names the match's winner and the score,
// shows the rating line and reward of a rated finish (`record`, `reward`),
// and offers "Ещё матч" (its action is the host's `again_action`; without
// one it asks `again_requested`) and "В лобби" (`back_requested`). In
// practice a round page goes on with "Дальше" (`continue_requested`).
class TeamResults : public engine::Control {
 public:
  static constexpr double SPEECH_WIDTH = 448;
  static constexpr double SPEECH_HEIGHT = 78;

  struct Texts {
    static constexpr std::string_view ROUND = "Раунд ";
    static constexpr std::string_view ROUND_WON = "   ·   раунд за командой ";
    static constexpr std::string_view MATCH_WON = "Матч за командой ";
    static constexpr std::string_view VICTORY = "Победа!";
    static constexpr std::string_view DEFEAT = "Поражение";
    static constexpr std::string_view LIVES = "Жизни   ·   ";
    static constexpr std::string_view ARROW = " → ";
    static constexpr std::string_view SCORE = "Счёт раундов   ·   ";
    static constexpr std::string_view REPLAY = "Смотреть концовку";
    static constexpr std::string_view CONTINUE = "Дальше";
    static constexpr std::string_view AGAIN = "Ещё матч";
    static constexpr std::string_view LOBBY = "В лобби";
    static constexpr std::string_view NEXT_IN = "Следующий раунд через ";
    static constexpr std::string_view SECONDS = " с";
    static constexpr std::string_view NO_FACTS = "Без заметных событий";
  };

  TeamResults();
  ~TeamResults() override;
  std::string_view class_name() const override { return "TeamResults"; }

  Signal<> back_requested;
  Signal<> again_requested;
  Signal<std::string> regroup_requested;
  Signal<> continue_requested;

  // The match as it stood at the start of the round shown (practice); set
  // before `setup`, which fights the round again from it for its falls.
  std::shared_ptr<const GameSession> replay_start;
  // What "Ещё матч" does; empty: it asks `again_requested`.
  std::function<void()> again_action;

  // False, with nothing shown, when the session holds no readable round.
  bool setup(const GameSession& session, const Value& snapshot);
  // The countdown to the next phase (`left`).
  void sync_clock(const Value& msg);
  // Opens the finish replay of the round; null when it cannot be opened.
  FinishReplay* watch_end();

  // ---- read by hosts and tests
  bool final_page() const { return _final; }
  const TeamRoundReport& report() const { return _report; }
  std::array<int64_t, 2> lives_before() const { return _before; }
  std::array<int64_t, 2> lives_after() const { return _after; }
  // The facts shown for a team, in order.
  const std::vector<std::string>& facts(int team) const { return _facts.at(static_cast<std::size_t>(team)); }
  engine::Label* title_label() const { return _title; }
  engine::Label* lives_label() const { return _lives; }
  engine::Label* badges_label() const { return _badges; }
  engine::Label* timer_label() const { return _timer; }
  engine::Button* replay_button() const { return _replay; }
  engine::Button* continue_button() const { return _continue; }
  engine::Button* again_button() const { return _again; }
  engine::Button* lobby_button() const { return _lobby; }

 private:
  void _build();
  void _read_lives(const Value& snapshot);
  void _collect_facts();
  void _show(const GameSession& session);

  TeamRoundReport _report;
  int _player_team = 0;
  bool _final = false;
  bool _training = false;
  std::array<int64_t, 2> _before{100, 100};
  std::array<int64_t, 2> _after{100, 100};
  std::array<int64_t, 2> _score{0, 0};
  int _match_winner = -1;
  std::array<std::vector<std::string>, 2> _facts;
  Value _snapshot_extras = make_dict();
  TeamBattleLink _replay_views;  // outlives the replays opened over this page

  engine::Label* _title = nullptr;
  engine::Label* _lives = nullptr;
  engine::Label* _score_label = nullptr;
  engine::Label* _badges = nullptr;
  engine::Label* _timer = nullptr;
  std::array<engine::Label*, 2> _fact_labels{};
  engine::Control* _speech_area = nullptr;
  engine::Button* _replay = nullptr;
  engine::Button* _continue = nullptr;
  engine::Button* _again = nullptr;
  engine::Button* _lobby = nullptr;
};

}  // namespace velkor
