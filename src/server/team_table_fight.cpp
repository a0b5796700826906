// The team battle of each round and its settlement: shared lives, round
// wins and, once a team has no lives left or the last round is over, the
// decision of the match.
#include <algorithm>
#include <span>

#include "battle/pace.h"
#include "battle/team_round_report.h"
#include "battle/team_sim.h"
#include "server/team_table.h"

namespace velkor {

int64_t TeamTable::round_loss(int round, int winner_survivors) {
  return LOSS_BASE + round + (winner_survivors >= TEAM_SIZE ? CLEAN_SWEEP : 0);
}

int TeamTable::final_winner(const std::array<int64_t, 2>& lives, const std::array<int64_t, 2>& wins, int64_t coin) {
  if (lives[0] != lives[1]) return lives[0] > lives[1] ? 0 : 1;
  if (wins[0] != wins[1]) return wins[0] > wins[1] ? 0 : 1;
  return static_cast<int>(coin & 1);
}

namespace {

// One team's entry of a two-team list of the state; 0 when there is none.
int64_t team_entry(const Value& list, int team) {
  const auto at = static_cast<std::size_t>(team);
  return team >= 0 && at < list.size() ? as_int(list[at], 0) : 0;
}

}  // namespace

int64_t TeamTable::health(int team) const { return team_entry(get_array(d, "health"), team); }

int64_t TeamTable::round_wins(int team) const { return team_entry(get_array(d, "rounds"), team); }

void TeamTable::_pair() {
  PairEntry pair;
  pair.a = 0;
  pair.b = TEAM_SIZE;
  game.bye_id = -1;
  game.current_pairs = {pair};
}

// Team battles are fought whole at the end of the shop; nothing is computed ahead.
void TeamTable::prepare_duels(int64_t /*until_us*/) {}

Value TeamTable::_battle() {
  if (game.current_pairs.empty()) _pair();
  PairEntry& pair = game.current_pairs.front();
  const int64_t roll = _duel_seed(pair);
  pair.seed = roll;
  std::array<int, SEATS> support{};
  for (int i = 0; i < SEATS; ++i) {
    const int64_t ally = _support_of(i);
    support[static_cast<std::size_t>(i)] = _valid_ally(i, ally) ? static_cast<int>(ally) : -1;
  }
  TeamSim sim;
  sim.silent = true;
  sim.set_clock(_clock);
  sim.configure_team(duel_records<SEATS>(game.participants), support,
                     game.active_schools, roll, game.round);
  sim.simulate_to_end(DUEL_LIMIT);
  const TeamBattleSummary summary = sim.get_team_summary();
  const TeamRoundReport report = TeamRoundReport::of(summary, game.round);
  pair.wall = Pace::wall_time(report.duration);
  return Value{{"report", report.to_value()}, {"winner_survivors", summary.winner_survivors}};
}

void TeamTable::_fight() {
  _summaries.clear();
  d["summaries"] = make_array();
  d["fight"] = _battle();
  _phase("battle", Pace::INTRO + game.current_pairs.front().wall.value_or(0.0) + BATTLE_OUTRO);
}

void TeamTable::_settle() {
  game.round_finished = true;
  game.total_rounds = game.round;
  const int alive_before = game.alive_count();
  TeamRoundReport report;
  if (TeamRoundReport::from_value(member(member(d, "fight"), "report"), report) != Error::ok ||
      report.round != game.round) {
    d["fight"] = _battle();  // the same battle again: it depends on stored values only
    TeamRoundReport::from_value(d["fight"]["report"], report);
  }
  const int survivors = static_cast<int>(get_int(d["fight"], "winner_survivors", 0));
  const int won = std::clamp(report.round_winner, 0, 1);
  const int lost = 1 - won;
  Value& lives = d["health"];
  lives[static_cast<std::size_t>(lost)] = std::max<int64_t>(0, health(lost) - round_loss(game.round, survivors));
  d["rounds"][static_cast<std::size_t>(won)] = round_wins(won) + 1;
  report.finished = true;
  d["archive"].push_back(report.to_value());
  d.erase("fight");
  _show_lives();

  if (health(lost) <= 0) {
    _decide(won);
  } else if (game.round >= GameSession::ROUND_LIMIT) {
    _decide(final_winner({health(0), health(1)}, {round_wins(0), round_wins(1)},
                         _seeds.derive(Value::array({seed(), "team_end"}))));
  }

  RoundReport summary;
  summary.round = game.round;
  summary.bye_id = -1;
  for (int i = 0; i < seat_count(); ++i) {
    if (participant(i).eliminated) summary.eliminated.push_back(i);
  }
  summary.alive_before = alive_before;
  summary.alive_after = game.alive_count();
  game.last_round_report = summary;
  _phase("results", RESULTS_SECONDS);
}

void TeamTable::_show_lives() {
  for (int i = 0; i < seat_count(); ++i) {
    const double lives = static_cast<double>(health(team_of(i)));
    participant(i).hp = lives;
    seat(i)["hp_raw"] = lives;
  }
}

void TeamTable::_decide(int winner_team) {
  d["winner"] = winner_team;
  // In a team cup a player who never showed up loses on a technicality.
  if (has_member(d, "team_series")) {
    for (int i = 0; i < seat_count(); ++i) {
      if (!is_bot(i) && !get_bool(seat(i), "present", false)) seat(i)["technical"] = true;
    }
  }
  for (int i = 0; i < seat_count(); ++i) {
    const bool winning = team_of(i) == winner_team;
    _place(i, winning ? 1 : 2, !winning);
  }
}

}  // namespace velkor
