// The records a live table sends: one seat's snapshot of an eight-seat table
// in round 15, built and encoded (budget 0.2 ms), and the clocks of 256
// seated players at one pulse, built and encoded (budget 0.5 ms; 32 tables of
// eight seats each, in the battle phase so every clock lists its live pairs);
// the eight snapshots sent after a settlement; and the saved form it leaves.
// The pulse's clocks are measured both as records built and encoded and as
// the frames the pulse writes straight from the tables.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

#include "base/clock.h"
#include "base/value_codec.h"
#include "catalog/game_database.h"
#include "server/table.h"
#include "server/table_checkpoint.h"

namespace {

using velkor::Bytes;
using velkor::Clock;
using velkor::Table;
using velkor::Value;

// Eight human seats played to the wanted phase of `round`, everyone ready at once.
std::unique_ptr<Table> played_table(const Clock& clock, int round, std::string_view phase, int64_t seed) {
  auto table = std::make_unique<Table>(clock, [](std::size_t count) { return Bytes(count, 5); });
  std::vector<std::string> users;
  Value accounts = velkor::make_dict();
  Value online = velkor::make_dict();
  for (int i = 0; i < 8; ++i) {
    users.push_back("player" + std::to_string(i));
    accounts[users.back()] = Value{{"nick", "Игрок " + std::to_string(i)},
                                   {"hero", std::string(velkor::GameDatabase::HERO_ORDER[static_cast<std::size_t>(i)])}};
    online[users.back()] = true;
  }
  table->create("b1", users, accounts, false, seed);
  for (int step = 0; step < 200000; ++step) {
    if (table->game.round >= round && table->phase() == phase) break;
    if (table->phase() == "finished") break;
    table->advance(0.25, online);
    if (table->phase() != "shop") continue;
    for (int i = 0; i < 8; ++i) {
      const Value& seat = table->seat(i);
      if (velkor::get_bool(seat, "ready", false) || table->participant(i).eliminated) continue;
      table->act(i, Value{{"id", "b1"}, {"n", velkor::get_int(seat, "last", 0) + 1}, {"turn", table->turn()},
                          {"rev", velkor::get_int(seat, "rev", 0)}, {"verb", "buy"}, {"value", 0},
                          {"deal", table->participant(i).shop_deals.value_or(0)}});
      const Value& again = table->seat(i);
      table->act(i, Value{{"id", "b1"}, {"n", velkor::get_int(again, "last", 0) + 1}, {"turn", table->turn()},
                          {"rev", velkor::get_int(again, "rev", 0)}, {"verb", "ready"}, {"value", 0}});
    }
  }
  return table;
}

// Every seat's snapshot encoded as the broadcast sends it; answers the bytes.
[[gnu::noinline]] std::size_t broadcast_step(velkor::TableCheckpoint& saved, Table& table,
                                             const std::vector<int>& seats) {
  std::size_t bytes = 0;
  table.lend_snapshots(seats, [&](int seat, const Value& snapshot) {
    std::string frame;
    if (!saved.append_snapshot(frame, snapshot, seat)) {
      const Bytes plain = velkor::ValueCodec::encode(snapshot);
      frame.assign(plain.begin(), plain.end());
    }
    bytes += frame.size();
    benchmark::DoNotOptimize(frame.data());
  });
  return bytes;
}

void BM_SeatSnapshotRound15(benchmark::State& state) {
  const Clock clock = Clock::manual();
  const std::unique_ptr<Table> table = played_table(clock, 15, "shop", 15);
  int seat = 0;
  while (seat < 7 && table->participant(seat).eliminated) ++seat;
  std::size_t bytes = 0;
  for (auto _ : state) {
    const Bytes frame = velkor::ValueCodec::encode(table->snapshot(seat));
    bytes = frame.size();
    benchmark::DoNotOptimize(frame.data());
  }
  state.counters["round"] = table->game.round;
  state.counters["bytes"] = static_cast<double>(bytes);
}

// Round 12 of a played table just settled, with its saved state from before
// the settlement.
struct SettledRound {
  std::unique_ptr<Table> table;
  Value before;
  Value game_before;
};

SettledRound settled_round_12(const Clock& clock) {
  SettledRound round{played_table(clock, 12, "battle", 12), Value(), Value()};
  round.before = round.table->d;
  round.game_before = round.table->checkpoint_game();
  round.table->d["left"] = 0.0;
  round.table->advance(0.01, velkor::make_dict());
  return round;
}

// The saved form as the server had it before the settlement, already
// encoded for the journal.
velkor::TableCheckpoint saved_before(const SettledRound& round) {
  velkor::TableCheckpoint saved;
  saved.store(round.before, round.game_before);
  std::string earlier;
  saved.append_encoded(earlier);
  return saved;
}

// The broadcast after a settlement: every seat's snapshot of round 12's
// results, each with its history and its duel summary, built and encoded as
// the server sends them. The table was stored just before, as the server
// does at every phase step: the histories of the earlier rounds are kept
// encoded, and the round's new records are encoded by the broadcast.
void BM_ResultsBroadcastRound12(benchmark::State& state) {
  const Clock clock = Clock::manual();
  const SettledRound round = settled_round_12(clock);
  Table* const table = round.table.get();
  const std::vector<int> seats = {0, 1, 2, 3, 4, 5, 6, 7};
  std::size_t bytes = 0;
  for (auto _ : state) {
    state.PauseTiming();
    velkor::TableCheckpoint saved = saved_before(round);
    saved.store(table->d, table->checkpoint_game());
    state.ResumeTiming();
    bytes = broadcast_step(saved, *table, seats);
  }
  state.counters["round"] = table->game.round;
  state.counters["bytes"] = static_cast<double>(bytes);
}

// The saved form brought up to date and encoded as the journal does it;
// answers the encoded size.
[[gnu::noinline]] std::size_t keep_step(velkor::TableCheckpoint& saved, const Table& table) {
  saved.store(table.d, table.checkpoint_game());
  std::string encoded;
  if (!saved.append_encoded(encoded)) return 0;
  benchmark::DoNotOptimize(encoded.data());
  return encoded.size();
}

// What the server keeps of a settlement: the saved table state brought up to
// date from the state before it (encoded for the journal already, as the
// server had it), the run model's fields, and the entry encoded for the
// journal.
void BM_SettlementSavedForm(benchmark::State& state) {
  const Clock clock = Clock::manual();
  const SettledRound round = settled_round_12(clock);
  Table* const table = round.table.get();
  std::size_t bytes = 0;
  for (auto _ : state) {
    state.PauseTiming();
    velkor::TableCheckpoint saved = saved_before(round);
    state.ResumeTiming();
    bytes = keep_step(saved, *table);
    state.PauseTiming();
    saved = velkor::TableCheckpoint();
    state.ResumeTiming();
  }
  state.counters["bytes"] = static_cast<double>(bytes);
}

// The 32 tables of the pulse benches, in round 2's battle.
std::vector<std::unique_ptr<Table>> pulse_tables(const Clock& clock) {
  std::vector<std::unique_ptr<Table>> tables;
  for (int t = 0; t < 32; ++t) tables.push_back(played_table(clock, 2, "battle", 100 + t));
  return tables;
}

void BM_PulseClocks256(benchmark::State& state) {
  const Clock clock = Clock::manual();
  const std::vector<std::unique_ptr<Table>> tables = pulse_tables(clock);
  for (auto _ : state) {
    for (const std::unique_ptr<Table>& table : tables) {
      for (int i = 0; i < 8; ++i) {
        Value clock_record = table->clock_for(i);
        clock_record["paused"] = false;
        const Bytes frame = velkor::ValueCodec::encode(clock_record);
        benchmark::DoNotOptimize(frame.data());
      }
    }
  }
}

// The same 256 clocks as the pulse sends them: each encoded straight from
// its table's state into a frame of its own.
void BM_PulseFrames256(benchmark::State& state) {
  const Clock clock = Clock::manual();
  const std::vector<std::unique_ptr<Table>> tables = pulse_tables(clock);
  for (auto _ : state) {
    for (const std::unique_ptr<Table>& table : tables) {
      for (int i = 0; i < 8; ++i) {
        std::string frame;
        const velkor::SeatClock shown = table->append_clock(frame, i, false);
        benchmark::DoNotOptimize(frame.data());
        benchmark::DoNotOptimize(shown.turn);
      }
    }
  }
}

}  // namespace

BENCHMARK(BM_SeatSnapshotRound15)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_ResultsBroadcastRound12)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_SettlementSavedForm)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_PulseClocks256)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_PulseFrames256)->Unit(benchmark::kMicrosecond);
