// The bot's check of a 3 × 3 round: the trio battle is fought again from
// the battle snapshot as the team table fights it, and the round wins and
// lives of the results must be what that battle leaves.
#include <algorithm>

#include "battle/participant.h"
#include "battle/team_sim.h"
#include "net/testing/bot_player.h"
#include "server/team_table.h"

namespace velkor {

namespace {

// A seat's support choice as the battle reads it: a living team-mate, else
// -1 (Auto).
int support_of(const Value& rows, const std::array<Participant, TeamSim::SIDE_COUNT>& seats, int seat) {
  const int64_t ally = get_int(rows[static_cast<std::size_t>(seat)], "support", -1);
  if (ally < 0 || ally >= TeamSim::SIDE_COUNT || ally == seat) return -1;
  if (TeamSim::team_of(static_cast<int>(ally)) != TeamSim::team_of(seat)) return -1;
  return seats[static_cast<std::size_t>(ally)].eliminated ? -1 : static_cast<int>(ally);
}

int64_t team_entry(const Value& list, int team) {
  const auto at = static_cast<std::size_t>(team);
  return at < list.size() ? as_int(list[at], -1) : -1;
}

}  // namespace

BotPlayer::TeamScore BotPlayer::TeamScore::of(const Value& match) {
  TeamScore score;
  for (int team = 0; team < 2; ++team) {
    score.lives[static_cast<std::size_t>(team)] = team_entry(get_array(match, "health"), team);
    score.wins[static_cast<std::size_t>(team)] = team_entry(get_array(match, "rounds"), team);
  }
  return score;
}

void BotPlayer::_rebuild_team_battle(const Value& match, const std::string& round_key) {
  const Value& rows = get_array(match, "participants");
  const Value& pairs = get_array(match, "current_pairs");
  std::array<Participant, TeamSim::SIDE_COUNT> seats;
  bool readable = rows.size() == seats.size() && pairs.size() == 1 && has_member(pairs[0], "seed");
  for (std::size_t i = 0; readable && i < seats.size(); ++i) {
    readable = Participant::from_value(rows[i], seats[i]) == Error::ok;
  }
  Duel battle;
  if (!readable) {
    ++_mismatches;  // a 3 × 3 battle snapshot must carry six seats and the battle's seed
    _rebuilt[round_key] = {battle};
    return;
  }
  std::array<int, TeamSim::SIDE_COUNT> support{};
  for (int seat = 0; seat < TeamSim::SIDE_COUNT; ++seat) support[static_cast<std::size_t>(seat)] = support_of(rows, seats, seat);
  std::vector<std::string> schools;
  for (const Value& school : get_array(match, "active_schools")) schools.push_back(as_string(school, ""));
  const int round = static_cast<int>(get_int(match, "round", 1));

  TeamSim sim;
  sim.set_clock(_duel_clock);
  sim.silent = true;
  sim.configure_team(seats, support, schools, get_int(pairs[0], "seed", 0), round);
  sim.simulate_to_end(TeamTable::DUEL_LIMIT);
  const TeamBattleSummary summary = sim.get_team_summary();
  battle.a = get_int(pairs[0], "a", -1);
  battle.b = get_int(pairs[0], "b", -1);
  battle.winner = summary.winner_team;
  battle.damage = TeamTable::round_loss(round, summary.winner_survivors);
  _rebuilt[round_key] = {battle};

  TeamScore expected = TeamScore::of(match);
  if (battle.winner == 0 || battle.winner == 1) {
    const auto won = static_cast<std::size_t>(battle.winner);
    const std::size_t lost = 1 - won;
    expected.wins[won] += 1;
    expected.lives[lost] = std::max<int64_t>(0, expected.lives[lost] - battle.damage);
  }
  _team_expected[round_key] = expected;
}

void BotPlayer::_compare_team_results(const Value& match, const std::string& round_key) {
  _compared.insert(round_key);
  const auto rebuilt = _rebuilt.find(round_key);
  const auto expected = _team_expected.find(round_key);
  if (rebuilt == _rebuilt.end() || expected == _team_expected.end()) return;  // the battle went by unseen
  ++_duels;
  if (rebuilt->second.front().winner < 0 || TeamScore::of(match) != expected->second) ++_mismatches;
  ++_rounds_checked;
  _rebuilt.erase(rebuilt);
  _team_expected.erase(expected);
}

}  // namespace velkor
