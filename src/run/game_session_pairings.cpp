/*
 * Runs the duels of a round, from pairing the seats to settling the results. Pairing puts the
 * player first, shuffles the other living seats and lets the rotation decide the draw. Finishing
 * the round settles the player's duel from the summary passed in and simulates the other pairs on
 * the spot. Both paths meet in _apply_match_result, which takes the health and updates the
 * records. Eliminations and places are worked out only after all pairs are settled, and the report
 * is stored last.
 */
#include <algorithm>

#include "core/duel_seed.h"
#include "run/game_session.h"

namespace velkor {

namespace {

constexpr int64_t LOSS_BASE = 3;
constexpr int64_t LOSS_PER_SURVIVOR = 2;

// ceil(a / b) for b > 0, exact for every sign of a.
int64_t ceil_div(int64_t a, int64_t b) { return a / b + ((a % b != 0 && a > 0) ? 1 : 0); }

}  // namespace

// The old pairs, bye and opponent are cleared first, so an early return leaves a round without
// duels instead of last round's pairs.
void GameSession::_make_pairings() {
  current_pairs.clear();
  bye_id = -1;
  current_opponent_id = -1;
  const TournamentSeat* player = _player_seat();
  if (player == nullptr || player->eliminated) return;

  DrawOrder others;
  for (const auto& seat : participants) {
    if (seat.id != player_id && !seat.eliminated) others.push_back(seat.id);
  }
  // Drawn every round, even when the rotation does not follow the order.
  _shuffle_array(others);
  if (others.empty()) return;

  DrawOrder ids = {player_id};
  ids.insert(ids.end(), others.begin(), others.end());
  const DrawOrder draw = _rotation.choose(ids, round, history, last_round_report);
  if (draw.size() < 2) return;
  // An odd draw leaves its last seat without a duel: five ids make the pairs 0-1 and 2-3, and the
  // fifth has the bye.
  if (draw.size() % 2 == 1) bye_id = draw.back();
  // Relies on the rotation keeping the player at the front, since the second id is taken as the
  // player's opponent.
  current_opponent_id = draw[1];
  for (std::size_t index = 0; index + 1 < draw.size(); index += 2) {
    current_pairs.push_back(PairEntry{draw[index], draw[index + 1], std::nullopt, std::nullopt});
  }
}

// The caller owns the engine. Each call advances the session's rng, so the number and order of the
// calls shape every later draw from it.
std::unique_ptr<BattleEngine> GameSession::create_battle_engine(int64_t pid_a, int64_t pid_b) {
  auto engine = std::make_unique<BattleEngine>();
  engine->set_clock(*_clock);
  // One draw per duel, taken even for a seat that does not exist.
  const int64_t seed = DuelSeed::nonzero(static_cast<int64_t>(rng.randi()));
  engine->configure(get_participant(pid_a), get_participant(pid_b), active_schools, seed, round);
  return engine;
}

std::unique_ptr<BattleEngine> GameSession::create_player_battle() {
  return create_battle_engine(player_id, current_opponent_id);
}

// Only the first call in a round counts; a repeated one must not take health or add wins and
// losses twice.
void GameSession::finish_round(const BattleSummary& player_summary) {
  if (round_finished) return;
  round_finished = true;
  total_rounds = round;

  RoundReport report;
  report.round = round;
  report.bye_id = bye_id;
  report.alive_before = alive_count();
  for (const auto& pair : current_pairs) {
    if (pair.holds(player_id)) {
      report.player_result = _settle_player_pair(pair, player_summary, report.entries);
    } else {
      _fight_silently(pair, report.entries);
    }
  }

  // Health is checked after the last duel, so seats that fall in the same round are treated alike
  // whatever the order of the pairs.
  for (auto& seat : participants) {
    if (seat.eliminated || seat.hp > 0.0) continue;
    seat.eliminated = true;
    seat.hp = 0.0;
    seat.elimination_round = round;
    report.eliminated.push_back(seat.id);
  }
  // Counted after the fallen are marked. If six seats were alive and two fell, four remain and
  // both of the fallen take place 5.
  const int alive = alive_count();
  for (auto& seat : participants) {
    // Seats that fall in the same round share one place.
    if (std::find(report.eliminated.begin(), report.eliminated.end(), seat.id) != report.eliminated.end()) {
      seat.placement = alive + 1;
    }
  }
  if (player_is_champion()) {
    if (TournamentSeat* player = _player_seat()) player->placement = 1;
  }

  last_player_summary = player_summary;
  remember_duel();
  report.alive_after = alive_count();
  last_round_report = std::move(report);
}

// Nothing when a seat of the pair does not exist: the report then has no player result.
std::optional<MatchEntry> GameSession::_settle_player_pair(const PairEntry& pair, const BattleSummary& player_summary,
                                                           std::vector<MatchEntry>& entries) {
  BattleSummary copy = player_summary;
  // A summary without a winner counts as the player's loss.
  const bool side0_won = copy.winner_side == 0;
  int64_t winner = 0;
  if (pair.a == player_id) {
    winner = side0_won ? pair.a : pair.b;
  } else {
    winner = side0_won ? pair.a : player_id;
  }
  const int64_t loser = winner == pair.a ? pair.b : pair.a;
  // The side is rewritten to match the winner chosen above, so the entry agrees with it even when
  // the summary named no winner.
  copy.winner_side = winner == pair.a ? 0 : 1;
  return _apply_match_result(winner, loser, copy, true, entries);
}

void GameSession::_fight_silently(const PairEntry& pair, std::vector<MatchEntry>& entries) {
  std::unique_ptr<BattleEngine> engine = create_battle_engine(pair.a, pair.b);
  engine->silent = true;
  const BattleSummary summary = engine->simulate_to_end(BattleEngine::DEFAULT_TIME_LIMIT);
  // Any outcome other than side 1, including one without a winner, goes to the first seat of the
  // pair.
  const bool a_won = summary.winner_side != 1;
  _apply_match_result(a_won ? pair.a : pair.b, a_won ? pair.b : pair.a, summary, false, entries);
}

std::optional<MatchEntry> GameSession::_apply_match_result(int64_t winner_id, int64_t loser_id,
                                                           const BattleSummary& summary, bool is_player,
                                                           std::vector<MatchEntry>& entries) {
  TournamentSeat* winner = _seat(winner_id);
  TournamentSeat* loser = _seat(loser_id);
  // Both seats are checked before anything is written, so a missing one cannot leave the other
  // with half a result.
  if (winner == nullptr || loser == nullptr) return std::nullopt;

  MatchEntry entry;
  entry.winner_id = winner_id;
  entry.loser_id = loser_id;
  entry.winner_name = winner->name;
  entry.loser_name = loser->name;
  entry.winner_hero = winner->hero_id;
  entry.loser_hero = loser->hero_id;
  entry.survivors = summary.winner_survivors;
  entry.damage = damage_for_loss(round, entry.survivors);
  entry.hp_before = loser->hp;
  // Health stops at zero: a seat on 5 that takes 6 ends on 0, while the entry still records the
  // full damage of 6.
  loser->hp = std::max(0.0, loser->hp - static_cast<double>(entry.damage));
  entry.hp_after = loser->hp;
  entry.is_player = is_player;
  entry.winner_side = summary.winner_side;
  entry.duration = summary.duration;

  // A streak is positive for wins and negative for losses. A win after -3 starts again at 1, and a
  // loss after 4 at -1.
  winner->streak = winner->streak > 0 ? winner->streak + 1 : 1;
  loser->streak = loser->streak < 0 ? loser->streak - 1 : -1;
  ++winner->wins;
  ++loser->losses;
  entries.push_back(entry);
  return entry;
}

// Round 5 with three survivors costs 3 + 4 + 6 = 13. At least one survivor is counted, so a loss
// in round 1 with none still costs 3 + 1 + 2 = 6.
int64_t GameSession::damage_for_loss(int round_number, int64_t survivors) {
  // ceil(0.7 × round) in integers, where 0.7 has no exact binary value.
  return LOSS_BASE + ceil_div(7 * static_cast<int64_t>(round_number), 10) +
         LOSS_PER_SURVIVOR * std::max<int64_t>(1, survivors);
}

}  // namespace velkor
