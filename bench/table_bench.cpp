// The match table's round work on the server: the shop-deadline fight plus
// the battle-deadline settlement of an eight-seat round with fully built
// seats (level 6, nine three-star cards), once with ordinary duels and once
// with pairs whose duels run to the 90 s time limit (and the fight and the
// settlement of ordinary duels each alone); the duel precomputation's
// slices against their deadlines; one round of shop play of seven computer
// seats; and the saved form of a round's phase steps. Every timed run works on a table of its own prepared while
// the clock is stopped, so that copying or freeing a previous run's state is
// never part of what is measured.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <array>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "base/clock.h"
#include "battle/random_seat.h"
#include "catalog/game_database.h"
#include "core/seeded_rng.h"
#include "server/seat_ai.h"
#include "server/table.h"
#include "server/table_checkpoint.h"

namespace {

using velkor::Bytes;
using velkor::Clock;
using velkor::Participant;
using velkor::RandomSeat;
using velkor::SeededRng;
using velkor::Table;
using velkor::Value;
using velkor::get_int;

// A table whose computer seats can be held back while a round is prepared.
class BenchTable : public Table {
 public:
  using Table::Table;
  using Table::_bot_turns;
  using Table::_drop_precomputation;
  void hold_computers(bool held) {
    if (held) {
      _saved_bots = _bots;
      std::fill(_bots.begin(), _bots.end(), false);
    } else {
      _bots = _saved_bots;
    }
  }

 private:
  std::vector<bool> _saved_bots;
};

std::unique_ptr<BenchTable> make_table(const Clock& clock, int bots, int64_t seed) {
  auto table = std::make_unique<BenchTable>(clock, [](std::size_t count) { return Bytes(count, 9); });
  std::vector<std::string> users;
  Value accounts = velkor::make_dict();
  for (int i = 0; i < 8; ++i) {
    const bool bot = i >= 8 - bots;
    users.push_back(bot ? "cpu:b1:" + std::to_string(i) : "player" + std::to_string(i));
    Value account{{"nick", (bot ? "Бот · " : "Игрок ") + std::to_string(i)},
                  {"hero", std::string(velkor::GameDatabase::HERO_ORDER[static_cast<std::size_t>(i * 5 % 24)])}};
    if (bot) account["bot"] = true;
    accounts[users.back()] = account;
  }
  table->create("b1", users, accounts, false, seed);
  return table;
}

// Everything a round's fight and settlement change, to start each run afresh.
struct RoundState {
  Value d;
  std::vector<velkor::TournamentSeat> seats;
  std::vector<velkor::PairEntry> pairs;

  static RoundState of(const Table& table) {
    return {table.d, table.game.participants, table.game.current_pairs};
  }
  void restore(Table& table) const {
    table.d = d;
    table.game.participants = seats;
    table.game.current_pairs = pairs;
    table.game.round_finished = false;
    // Freeing the old state leaves the allocator's small-block cache full;
    // it is merged at the next large request, which belongs to the restore.
    std::free(std::malloc(1 << 20));
  }
};

// An eight-seat table in the shop of round 12 with fully built seats; with
// `long_duels` every pair is the pairing whose duels reach the time limit.
std::unique_ptr<BenchTable> built_round(const Clock& clock, bool long_duels) {
  auto table = make_table(clock, 0, 12);
  SeededRng rng(long_duels ? 25 : 8);
  table->game.active_schools = RandomSeat::active_schools(rng);
  const std::vector<std::string>& schools = table->game.active_schools;
  // The pairing of the duel benchmarks whose duels reach the time limit.
  const Participant first = RandomSeat::full_seat(rng, 0, "nima", schools);
  const Participant second = RandomSeat::full_seat(rng, 1, "iskra", schools);
  for (int i = 0; i < 8; ++i) {
    Participant& seat = table->participant(i);
    Participant full = long_duels ? (i % 2 == 0 ? first : second) : RandomSeat::full_seat(rng, i, seat.hero_id, schools);
    full.id = i;
    full.name = seat.name;
    full.extra = seat.extra;
    full.is_player = true;
    seat = full;
  }
  table->game.round = 12;
  table->d["left"] = 0.0;
  table->advance(0.01, velkor::make_dict());  // the hero deadline prepares the round
  if (long_duels) {
    table->game.current_pairs.clear();
    for (int i = 0; i < 8; i += 2) {
      velkor::PairEntry pair;
      pair.a = i;
      pair.b = i + 1;
      table->game.current_pairs.push_back(pair);
    }
  }
  return table;
}

// Each run gets its own table made ready beforehand, so that no state is
// freed or copied while timed.
template <typename Step>
void on_fresh_rounds(benchmark::State& state, bool long_duels, const Step& step) {
  const Clock clock = Clock::manual();
  constexpr std::size_t POOL = 8;
  std::vector<std::unique_ptr<BenchTable>> pool;
  std::size_t next = POOL;
  for (auto _ : state) {
    if (next == POOL) {
      state.PauseTiming();
      pool.clear();
      for (std::size_t k = 0; k < POOL; ++k) {
        // A table fights every round with the same engine: warm it once.
        pool.push_back(built_round(clock, long_duels));
        const RoundState start = RoundState::of(*pool.back());
        pool.back()->_fight();
        start.restore(*pool.back());
      }
      next = 0;
      state.ResumeTiming();
    }
    step(*pool[next++]);
  }
}

void fight_and_settle(benchmark::State& state, bool long_duels) {
  int64_t timeouts = 0;
  int64_t duels = 0;
  on_fresh_rounds(state, long_duels, [&](BenchTable& table) {
    table._fight();
    table._settle();
    benchmark::DoNotOptimize(table.game.last_round_report.entries.size());
    state.PauseTiming();
    for (const velkor::BattleSummary& summary : table.summaries()) {
      timeouts += summary.reason == "timeout" ? 1 : 0;
      ++duels;
    }
    state.ResumeTiming();
  });
  state.counters["time_limit_share"] = duels > 0 ? static_cast<double>(timeouts) / static_cast<double>(duels) : 0.0;
}

// The shop-deadline fight alone, with the combat seconds of its duels.
void BM_FightOnly(benchmark::State& state) {
  double duration = 0;
  on_fresh_rounds(state, false, [&](BenchTable& table) {
    table._fight();
    state.PauseTiming();
    for (const velkor::BattleSummary& summary : table.summaries()) duration += summary.duration;
    state.ResumeTiming();
  });
  state.counters["combat_s"] = duration / static_cast<double>(state.iterations());
}

// The battle-deadline settlement alone, after a fight made while the clock is stopped.
void BM_SettleOnly(benchmark::State& state) {
  on_fresh_rounds(state, false, [&](BenchTable& table) {
    state.PauseTiming();
    table._fight();
    state.ResumeTiming();
    table._settle();
    benchmark::DoNotOptimize(table.game.last_round_report.entries.size());
  });
}

void BM_FightAndSettle(benchmark::State& state) { fight_and_settle(state, false); }
void BM_FightAndSettleAtTheTimeLimit(benchmark::State& state) { fight_and_settle(state, true); }

// Slices of a given budget until every duel is done: how far past its
// deadline a slice ends, against the longest single tick of those duels.
void BM_PrecomputationSlice(benchmark::State& state) {
  const Clock clock = Clock::system();
  auto table = built_round(clock, false);
  table->d["left"] = Table::SHOP_CUT;
  for (int i = 0; i < 8; ++i) table->seat(i)["ready"] = true;
  const int64_t budget = state.range(0);
  int64_t worst_overrun = 0;
  std::vector<int64_t> overruns;
  for (auto _ : state) {
    state.PauseTiming();
    table->_drop_precomputation();
    table->prepare_duels(0);  // a fresh precomputation, no tick yet
    state.ResumeTiming();
    while (table->precomputation()->done.size() < table->game.current_pairs.size()) {
      const int64_t until = clock.ticks_usec() + budget;
      table->prepare_duels(until);
      const int64_t overrun = clock.ticks_usec() - until;
      worst_overrun = std::max(worst_overrun, overrun);
      overruns.push_back(overrun);
      if (table->_prepared_results() == nullptr) break;
    }
  }
  // The longest single step of the same duels: a set-up, a tick, or the
  // last tick with its summary.
  int64_t worst_step = 0;
  for (const velkor::PairEntry& pair : table->game.current_pairs) {
    int64_t before = clock.ticks_usec();
    auto engine = table->_duel_engine(pair, table->_duel_seed(pair), table->game.participants,
                                      table->game.active_schools, table->game.round);
    worst_step = std::max(worst_step, clock.ticks_usec() - before);
    while (!engine->finished) {
      before = clock.ticks_usec();
      engine->update(velkor::BattleEngine::TICK);
      if (engine->finished) benchmark::DoNotOptimize(engine->get_summary());
      worst_step = std::max(worst_step, clock.ticks_usec() - before);
    }
  }
  int64_t over_one_step = 0;
  for (const int64_t overrun : overruns) over_one_step += overrun > worst_step ? 1 : 0;
  const auto slices = static_cast<int64_t>(overruns.size());
  state.counters["worst_overrun_us"] = static_cast<double>(worst_overrun);
  state.counters["worst_step_us"] = static_cast<double>(worst_step);
  state.counters["slices_over_one_step"] = static_cast<double>(over_one_step);
  state.counters["slices"] = static_cast<double>(slices);
}

// The saved form of one phase step of round 12 (0: the shop deadline's
// fight, 1: the battle deadline's settlement, 2: the next round's shop),
// brought up to date from the form stored at the step before, and encoded for
// the journal, as the server does at every step. With the first argument 1
// the table's history revision vouches for the histories' earlier entries;
// with 0 every part is compared.
[[gnu::noinline]] std::size_t keep_step(velkor::TableCheckpoint& saved, const Value& table_state, const Value& game,
                                        uint64_t revision) {
  saved.store(table_state, game, revision);
  std::string entry;
  saved.append_encoded(entry);
  benchmark::DoNotOptimize(entry.data());
  return entry.size();
}

void BM_StepSavedForm(benchmark::State& state) {
  const Clock clock = Clock::manual();
  const Value online{{"player0", true}};
  auto table = make_table(clock, 7, 41);
  const std::string from = std::array<const char*, 3>{"shop", "battle", "results"}[static_cast<std::size_t>(state.range(1))];
  while (!(table->phase() == from && table->game.round == 12)) table->advance(0.25, online);
  const Value before = table->d;
  const Value game_before = table->checkpoint_game();
  const uint64_t revision_before = table->history_revision();
  const int64_t turn = table->turn();
  while (table->turn() == turn) table->advance(0.25, online);
  const Value game_after = table->checkpoint_game();
  const bool vouched = state.range(0) != 0;
  std::size_t bytes = 0;
  for (auto _ : state) {
    state.PauseTiming();
    auto saved = std::make_unique<velkor::TableCheckpoint>();
    saved->store(before, game_before, vouched ? revision_before : 0);
    std::string earlier;
    saved->append_encoded(earlier);
    state.ResumeTiming();
    bytes = keep_step(*saved, table->d, game_after, vouched ? table->history_revision() : 0);
    state.PauseTiming();
    saved.reset();
    state.ResumeTiming();
  }
  state.counters["bytes"] = static_cast<double>(bytes);
  state.counters["round"] = table->game.round;
}

// Seven computer seats play one shop of round 8. Each run gets its own table
// made ready beforehand, so that no state is freed or copied while timed.
void BM_ComputerSeatsShop(benchmark::State& state) {
  const Clock clock = Clock::manual();
  const Value online{{"player0", true}};
  const auto round_eight = [&] {
    auto table = make_table(clock, 7, 31);
    while (!(table->phase() == "results" && table->game.round == 7)) table->advance(0.25, online);
    table->d["left"] = 0.0;
    table->hold_computers(true);
    table->advance(0.01, online);  // round 8 is prepared without the computers' turns
    table->hold_computers(false);
    return table;
  };
  const auto template_table = round_eight();
  const RoundState start = RoundState::of(*template_table);
  constexpr std::size_t POOL = 16;
  std::vector<std::unique_ptr<BenchTable>> pool;
  const auto refill = [&] {
    pool.clear();
    for (std::size_t k = 0; k < POOL; ++k) pool.push_back(round_eight());
  };
  refill();
  std::size_t next = 0;
  int64_t commands = 0;
  for (auto _ : state) {
    if (next == pool.size()) {
      state.PauseTiming();
      refill();
      next = 0;
      state.ResumeTiming();
    }
    BenchTable& fresh = *pool[next++];
    fresh._bot_turns();
    benchmark::DoNotOptimize(fresh.participant(7).gold);
    state.PauseTiming();
    for (int i = 1; i < 8; ++i) {
      commands += get_int(fresh.seat(i), "rev", 0) - get_int(start.d["seats"][static_cast<std::size_t>(i)], "rev", 0);
    }
    state.ResumeTiming();
  }
  state.counters["commands_per_round"] =
      static_cast<double>(commands) / static_cast<double>(std::max<int64_t>(1, state.iterations()));
}

}  // namespace

BENCHMARK(BM_FightOnly)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SettleOnly)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FightAndSettle)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FightAndSettleAtTheTimeLimit)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PrecomputationSlice)->Arg(200)->Arg(1000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ComputerSeatsShop)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_StepSavedForm)->ArgsProduct({{0, 1}, {0, 1, 2}})->Unit(benchmark::kMicrosecond);
