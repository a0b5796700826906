// Full-length duels between fully built level 6 seats (nine three-star cards
// with forks and temper, three relics, a recipe, a seal, a first move), silent
// as the server and the round settlement run them, and shown with their
// events kept, and a pairing whose duels all run to the 90 s time limit, the
// longest a duel gets. The silent duels also report what it takes from the heap: the
// allocations per tick once set up, and the peak of live heap bytes of the
// whole duel, engine included, from a global allocator that counts. Last, a
// whole offline round's settlement: the player's duel settled from its
// summary and the three other pairs fought silently.
//
// The duels run pinned to the one core the program starts on, so that a busy
// machine moves them less. Targets: an ordinary silent duel (BM_SilentFullDuel)
// at most 50 us, one that runs the full 1,801 ticks (BM_SilentTimeLimitDuel) at
// most 250 us, a round's settlement (BM_RoundSettlement) at most 400 us,
// medians of repetitions (--benchmark_repetitions=5), and no allocation in the
// ticks (allocs_in_ticks); each reports its target as target_us.
#include <benchmark/benchmark.h>
#include <malloc.h>
#if defined(__linux__)
#include <sched.h>
#endif

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <new>
#include <string>
#include <vector>

#include "battle/battle_engine.h"
#include "battle/random_seat.h"
#include "catalog/game_database.h"
#include "run/game_session.h"
#include "counting_heap.h"

// ---- The duels -----------------------------------------------------------------

namespace {

using velkor::BattleEngine;
using velkor::Participant;
using velkor::RandomSeat;

constexpr int64_t SEATS_SEED = 909;
constexpr int PAIRINGS = 8;
constexpr int64_t SEEDS = 64;

// Eight pairings of full seats, each with the run's schools.
using Pairing = RandomSeat::Pairing;

const std::vector<Pairing>& pairings() {
  static const std::vector<Pairing> table = [] {
    velkor::SeededRng rng(SEATS_SEED);
    std::vector<Pairing> made;
    const auto& heroes = velkor::GameDatabase::HERO_ORDER;
    for (std::size_t i = 0; i < PAIRINGS; ++i) {
      const std::size_t first = (2 * i) % heroes.size();
      made.push_back(RandomSeat::full_pairing(rng, heroes[first], heroes[(first + 1) % heroes.size()]));
    }
    return made;
  }();
  return table;
}

// Full seats whose duels reach the time limit at every seed of the cycle.
constexpr int64_t LONG_SEATS_SEED = 25;
constexpr int64_t LONG_SEEDS = 16;

const Pairing& long_pairing() {
  static const Pairing pairing = [] {
    velkor::SeededRng rng(LONG_SEATS_SEED);
    return RandomSeat::full_pairing(rng, "nima", "iskra");
  }();
  return pairing;
}

// Which duels a benchmark cycles through.
enum class Cycle { pairings, time_limit };

// Duel n of the cycle: its pairing and its seed.
const Pairing& pairing_of(Cycle cycle, int64_t n) {
  if (cycle == Cycle::time_limit) return long_pairing();
  return pairings()[static_cast<std::size_t>(n % PAIRINGS)];
}
int64_t seed_of(Cycle cycle, int64_t n) { return 1 + n % (cycle == Cycle::time_limit ? LONG_SEEDS : SEEDS); }
int64_t cycle_length(Cycle cycle) { return cycle == Cycle::time_limit ? LONG_SEEDS : PAIRINGS * SEEDS; }

// Keeps the calling thread on the core it runs on now (once; Linux only).
void pin_to_one_core() {
#if defined(__linux__)
  static const bool pinned = [] {
    const int core = sched_getcpu();
    if (core < 0) return false;
    cpu_set_t set;
    CPU_ZERO(&set);
    CPU_SET(core, &set);
    return sched_setaffinity(0, sizeof(set), &set) == 0;
  }();
  (void)pinned;
#endif
}

int64_t ticks_of(const BattleEngine& engine) {
  return static_cast<int64_t>(engine.elapsed / BattleEngine::TICK + 0.5);
}

// The heap use of silent duels, one pass over the whole cycle: allocations in
// set-up, in the ticks (also how many ticks allocate at all) and for the
// summary, and the peak of live bytes from the engine's construction to its
// summary.
void measure_heap(benchmark::State& state, Cycle cycle) {
  uint64_t setup = 0;
  uint64_t during_ticks = 0;
  uint64_t summary = 0;
  int64_t ticks = 0;
  int64_t allocating_ticks = 0;
  int64_t peak = 0;
  const int64_t duels = cycle_length(cycle);
  for (int64_t n = 0; n < duels; ++n) {
    const Pairing& pairing = pairing_of(cycle, n);
    const int64_t baseline = heap.live_bytes;
    heap.peak_bytes = baseline;
    const uint64_t start = heap.allocations;
    auto engine = std::make_unique<BattleEngine>();
    engine->silent = true;
    engine->configure(pairing.a, pairing.b, pairing.schools, seed_of(cycle, n));
    const uint64_t configured = heap.allocations;
    while (!engine->finished) {
      const uint64_t before = heap.allocations;
      engine->update(BattleEngine::TICK);
      if (heap.allocations != before) ++allocating_ticks;
    }
    const uint64_t stepped = heap.allocations;
    benchmark::DoNotOptimize(engine->get_summary());
    summary += heap.allocations - stepped;
    during_ticks += stepped - configured;
    setup += configured - start;
    ticks += ticks_of(*engine);
    engine.reset();
    if (heap.peak_bytes - baseline > peak) peak = heap.peak_bytes - baseline;
  }
  const auto per_duel = [duels](double total) { return benchmark::Counter(total / static_cast<double>(duels)); };
  state.counters["allocs_setup"] = per_duel(static_cast<double>(setup));
  state.counters["allocs_in_ticks"] = per_duel(static_cast<double>(during_ticks));
  state.counters["allocs_per_tick"] =
      benchmark::Counter(static_cast<double>(during_ticks) / static_cast<double>(ticks));
  state.counters["allocating_ticks_pct"] =
      benchmark::Counter(100.0 * static_cast<double>(allocating_ticks) / static_cast<double>(ticks));
  state.counters["allocs_summary"] = per_duel(static_cast<double>(summary));
  state.counters["peak_heap_KiB"] = benchmark::Counter(static_cast<double>(peak) / 1024.0);
}

void run_duels(benchmark::State& state, bool silent, Cycle cycle = Cycle::pairings) {
  pin_to_one_core();
  int64_t n = 0;
  int64_t ticks = 0;
  int64_t events = 0;
  for (auto _ : state) {
    const Pairing& pairing = pairing_of(cycle, n);
    BattleEngine engine;
    engine.silent = silent;
    engine.configure(pairing.a, pairing.b, pairing.schools, seed_of(cycle, n));
    benchmark::DoNotOptimize(engine.simulate_to_end());
    const std::vector<velkor::BattleEvent> drained = engine.drain_events();
    benchmark::DoNotOptimize(drained.data());
    events += static_cast<int64_t>(drained.size());
    ticks += ticks_of(engine);
    ++n;
  }
  const auto iterations = static_cast<double>(state.iterations());
  state.SetItemsProcessed(state.iterations());
  state.counters["ticks_per_duel"] = benchmark::Counter(static_cast<double>(ticks) / iterations);
  // Seconds of one tick, averaged over the duels: times 1801 gives a duel
  // that runs to the time limit.
  state.counters["tick_time"] =
      benchmark::Counter(static_cast<double>(ticks), benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
  if (!silent) state.counters["events_per_duel"] = benchmark::Counter(static_cast<double>(events) / iterations);
  if (silent) {
    measure_heap(state, cycle);
    state.counters["target_us"] = benchmark::Counter(cycle == Cycle::time_limit ? 250.0 : 50.0);
  }
}

void BM_SilentFullDuel(benchmark::State& state) { run_duels(state, true); }
void BM_ShownFullDuel(benchmark::State& state) { run_duels(state, false); }
void BM_SilentTimeLimitDuel(benchmark::State& state) { run_duels(state, true, Cycle::time_limit); }
void BM_ShownTimeLimitDuel(benchmark::State& state) { run_duels(state, false, Cycle::time_limit); }

// ---- A round's settlement ------------------------------------------------------

constexpr int64_t RUN_SEED = 31;
constexpr int SETTLED_ROUND = 10;

// The player buys what it can afford each round, as a plain player would.
void play_shop(velkor::GameSession& session) {
  for (int slot = 0; slot < velkor::GameSession::OFFER_COUNT; ++slot) {
    if (session.offer_state(slot).available) session.buy_offer(slot);
  }
}

// A run played through the session's own commands up to an open round, and
// the summary of the player's duel in it. With `full_seats` every living
// seat then trades its build for a full one, the heaviest settlement.
struct OpenRound {
  velkor::GameSession session;
  velkor::BattleSummary player_summary;
};

OpenRound open_round(bool full_seats) {
  OpenRound open;
  velkor::GameSession& session = open.session;
  session.setup_new_run(RUN_SEED, "Счетовод");
  session.start_run("ignis");
  while (true) {
    // A relic draft opens on rounds 3, 6 and 9: the player takes the first offer.
    if (session.needs_relic_draft()) session.claim_relic(0);
    play_shop(session);
    if (session.round >= SETTLED_ROUND) break;
    session.finish_round(session.create_player_battle()->simulate_to_end());
    if (!session.advance_round()) break;
  }
  if (full_seats) {
    velkor::SeededRng rng(SEATS_SEED);
    for (velkor::TournamentSeat& seat : session.participants) {
      if (seat.eliminated) continue;
      const Participant full = RandomSeat::full_seat(rng, seat.id, seat.hero_id, session.active_schools);
      seat.level = full.level;
      seat.path = full.path;
      seat.awakening = full.awakening;
      seat.build = full.build;
      seat.relics = full.relics;
      seat.tactical_relic = full.tactical_relic;
      seat.seal = full.seal;
      seat.recipe = full.recipe;
      seat.first_move = full.first_move;
      seat.first_ritual = full.first_ritual;
    }
  }
  open.player_summary = session.create_player_battle()->simulate_to_end();
  return open;
}

void BM_RoundSettlement(benchmark::State& state) {
  const OpenRound open = open_round(state.range(0) != 0);
  for (auto _ : state) {
    state.PauseTiming();
    auto session = std::make_unique<velkor::GameSession>(open.session);
    state.ResumeTiming();
    session->finish_round(open.player_summary);
    benchmark::DoNotOptimize(session->last_round_report);
    // The copy of the run is the benchmark's own: freeing it is no part of the settlement.
    state.PauseTiming();
    session.reset();
    state.ResumeTiming();
  }
  state.counters["round"] = benchmark::Counter(open.session.round);
  state.counters["silent_duels"] = benchmark::Counter(static_cast<double>(open.session.current_pairs.size()) - 1.0);
  state.counters["target_us"] = benchmark::Counter(400.0);
}

}  // namespace

BENCHMARK(BM_SilentFullDuel)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_ShownFullDuel)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_SilentTimeLimitDuel)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_ShownTimeLimitDuel)->Unit(benchmark::kMicrosecond);
// 0: the seats as the run made them; 1: every living seat fully built.
BENCHMARK(BM_RoundSettlement)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);
