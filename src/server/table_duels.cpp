/*
 * Runs a round's duels, partly ahead of time. While everyone is ready and the shop's last moments
 * run out, `prepare_duels` copies the table's inputs and simulates the pairs in order, a slice per
 * call. `_fight` then takes the finished summaries, continues the duel that was in progress and
 * simulates the rest, provided `_prepared_results` finds the inputs unchanged. Each duel's seed
 * depends only on the table, round and pair, so early and late simulation start from the same
 * roll.
 */
#include <algorithm>
#include <utility>

#include "battle/pace.h"
#include "server/table.h"

namespace velkor {

namespace {

Value seats_value(const std::vector<TournamentSeat>& seats) {
  Value list = make_array();
  for (const TournamentSeat& p : seats) list.push_back(p.to_value());
  return list;
}

}  // namespace

// The lower seat goes first, so pairs (5, 2) and (2, 5) get the same seed.
int64_t Table::_duel_seed(const PairEntry& pair) const {
  return _seeds.duel(
      Value::array({_seed, "duel", game.round, std::min(pair.a, pair.b), std::max(pair.a, pair.b)}));
}

std::unique_ptr<BattleEngine> Table::_duel_engine(const PairEntry& pair, int64_t roll,
                                                  const std::vector<TournamentSeat>& players,
                                                  const std::vector<std::string>& schools, int number) const {
  auto engine = std::make_unique<BattleEngine>();
  engine->silent = true;
  engine->set_clock(_clock);
  engine->configure(players[static_cast<std::size_t>(pair.a)], players[static_cast<std::size_t>(pair.b)], schools,
                    roll, number);
  return engine;
}

void Table::prepare_duels(int64_t until_us) {
  const double time_left = left();
  // Writing the test as `!(time_left > 0.0)` also stops on a value that is not a number. No work
  // starts before the time left is within `SHOP_CUT`.
  if (phase() != "shop" || !(time_left > 0.0) || time_left > SHOP_CUT || teams() || !_all_ready() ||
      _only_bots_left()) {
    return;
  }
  if (!_prepared) {
    // The work runs on copies, so later changes to the live table cannot reach a duel halfway
    // through. The same copies are what `_prepared_results` compares with the table.
    auto prepared = std::make_unique<DuelPrecomputation>();
    prepared->round = game.round;
    prepared->turn = turn();
    prepared->seed = _seed;
    prepared->users = get_array(d, "users");
    prepared->pairs = game.current_pairs;
    prepared->players = game.participants;
    prepared->players_value = seats_value(prepared->players);
    prepared->schools = game.active_schools;
    for (const PairEntry& pair : prepared->pairs) prepared->rolls.push_back(_duel_seed(pair));
    _prepared = std::move(prepared);
  }
  // One step per pass, the deadline checked before each: setting up the next
  // duel, or one tick of the duel in progress (with its summary when that
  // tick ends it). A slice so overruns its deadline by one step at most.
  DuelPrecomputation& work = *_prepared;
  while (work.done.size() < work.pairs.size() && _clock.ticks_usec() < until_us) {
    // Duels finish strictly in order, so the number done is also the slot of the next one.
    const std::size_t slot = work.done.size();
    if (!work.engine) {
      work.engine = _duel_engine(work.pairs[slot], work.rolls[slot], work.players, work.schools, work.round);
      work.engine_slot = static_cast<int>(slot);
      continue;
    }
    work.engine->update(BattleEngine::TICK);
    if (work.engine->finished) {
      // The summary is taken before the engine is released, and adding it moves the work on to the
      // next slot.
      work.done.push_back(work.engine->get_summary());
      work.engine.reset();
      work.engine_slot = -1;
    }
  }
}

// All or nothing: one difference in turn, seed, round, users, pairs, schools or seats gives null,
// and `_fight` then simulates every duel afresh. The list returned may be shorter than the pairs
// when time ran out.
const std::vector<BattleSummary>* Table::_prepared_results() const {
  if (teams() || !_prepared || !_all_ready()) return nullptr;
  const DuelPrecomputation& work = *_prepared;
  if (work.turn != turn() || work.seed != _seed || work.round != game.round) return nullptr;
  if (work.users != get_array(d, "users") || work.pairs != game.current_pairs ||
      work.schools != game.active_schools) {
    return nullptr;
  }
  // Left for last because it builds a record of every seat, while the earlier tests can refuse
  // more cheaply.
  if (work.players_value != seats_value(game.participants)) return nullptr;
  return &work.done;
}

// Only the slot right after the finished ones can be in progress: with two of three duels done,
// that is slot 2. The pointer comparison makes sure that `ready` passed the checks of
// `_prepared_results`.
BattleEngine* Table::_partial_duel(const std::vector<BattleSummary>* ready, int slot, int64_t roll) const {
  if (!_prepared || ready != &_prepared->done) return nullptr;
  const DuelPrecomputation& work = *_prepared;
  if (slot != static_cast<int>(ready->size()) || work.engine_slot != slot) return nullptr;
  if (slot < 0 || slot >= static_cast<int>(work.rolls.size()) || work.rolls[static_cast<std::size_t>(slot)] != roll) {
    return nullptr;
  }
  if (!work.engine || work.engine->finished || !work.engine->silent || work.engine->seed_used != roll) return nullptr;
  return work.engine.get();
}

void Table::_fight() {
  // Must run before the loop, which writes `seed` and `wall` into the very pairs compared here.
  const std::vector<BattleSummary>* ready = _prepared_results();
  const std::size_t reusable = ready != nullptr ? ready->size() : 0;
  _summaries.clear();
  _last_fight = FightSources();
  _summaries_rewritten();
  d["summaries"] = make_array();
  double longest = 0.0;
  for (std::size_t slot = 0; slot < game.current_pairs.size(); ++slot) {
    PairEntry& pair = game.current_pairs[slot];
    const int64_t roll = _duel_seed(pair);
    pair.seed = roll;
    BattleSummary summary;
    // Moving a summary out leaves its element in `done`, so the size that `_partial_duel` compares
    // with the slot stays the same.
    if (slot < reusable) {
      // The precomputation ends with this phase: its summaries move.
      summary = std::move(_prepared->done[slot]);
      ++_last_fight.reused;
    } else if (BattleEngine* partial = _partial_duel(ready, static_cast<int>(slot), roll)) {
      summary = partial->simulate_to_end(DUEL_LIMIT);
      ++_last_fight.finished;
    } else {
      ++_last_fight.fresh;
      // One engine serves every fresh duel of the table: a configure starts it
      // afresh, and a warmed-up silent duel allocates nothing.
      if (!_fight_engine) {
        _fight_engine = std::make_unique<BattleEngine>();
        _fight_engine->set_clock(_clock);
      }
      _fight_engine->silent = true;
      _fight_engine->configure(participant(static_cast<int>(pair.a)), participant(static_cast<int>(pair.b)),
                               game.active_schools, roll, game.round);
      summary = _fight_engine->simulate_to_end(DUEL_LIMIT);
    }
    pair.wall = Pace::wall_time(summary.duration);
    longest = std::max(longest, *pair.wall);
    // The record is made before the summary is moved away. Both lists grow together, so a slot
    // means the same pair in each.
    d["summaries"].push_back(summary.to_value());
    _summaries.push_back(std::move(summary));
  }
  // The phase lasts as long as its longest duel: with wall times of 12 and 20 seconds it takes the
  // intro, 20 seconds and the outro.
  _phase("battle", Pace::INTRO + longest + BATTLE_OUTRO);
}

void Table::_adopt_saved_summaries() {
  const Value& saved = get_array(d, "summaries");
  // Equal sizes mean the summaries are already in memory, so calling this again costs nothing.
  if (_summaries.size() == saved.size()) return;
  // A table taken over from its saved form holds its summaries as records
  // only; one that does not read back still settles by its outcome keys.
  _summaries.clear();
  for (const Value& record : saved) {
    BattleSummary summary;
    // A record that cannot be read still adds a summary, which keeps later slots in line with
    // their pairs. Missing keys count as side 0 winning with one survivor.
    if (BattleSummary::from_value(record, summary) != Error::ok) {
      summary.winner_side = static_cast<int>(get_int(record, "winner_side", 0));
      summary.winner_survivors = static_cast<int>(get_int(record, "winner_survivors", 1));
      summary.duration = get_real(record, "duration", 0.0);
      summary.finished = true;
    }
    _summaries.push_back(std::move(summary));
  }
}

}  // namespace velkor
