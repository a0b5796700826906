// Silent three-versus-three battles of six fully built level 6 seats, as the
// server's team table fights them: battles decided by falls, and battles that
// run to the 90 s time limit, the longest a team battle gets. Each also
// reports what its battles take from the heap once set up: the allocations
// per tick and the share of ticks that allocate at all.
#include <benchmark/benchmark.h>

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "battle/random_seat.h"
#include "battle/team_sim.h"
#include "catalog/game_database.h"
#include "counting_heap.h"

namespace {

using velkor::Participant;
using velkor::RandomSeat;
using velkor::TeamSim;

constexpr std::array<int, TeamSim::SIDE_COUNT> AUTO = {-1, -1, -1, -1, -1, -1};

struct Lineup {
  std::vector<std::string> schools;
  std::array<Participant, TeamSim::SIDE_COUNT> seats;
  int64_t seed = 1;
};

Lineup make_lineup(int64_t seats_seed, const std::array<std::string_view, TeamSim::SIDE_COUNT>& heroes) {
  velkor::SeededRng rng(seats_seed);
  Lineup lineup;
  lineup.schools = RandomSeat::active_schools(rng);
  for (int i = 0; i < TeamSim::SIDE_COUNT; ++i) {
    lineup.seats[static_cast<std::size_t>(i)] =
        RandomSeat::full_seat(rng, i, std::string(heroes[static_cast<std::size_t>(i)]), lineup.schools);
  }
  return lineup;
}

bool reaches_limit(const Lineup& lineup) {
  TeamSim sim;
  sim.silent = true;
  sim.configure_team(lineup.seats, AUTO, lineup.schools, lineup.seed);
  sim.simulate_to_end();
  return sim.reason() != "death";
}

// Lineups of every hero, whatever way their battles end, and those of them
// whose battles are decided by falls.
std::vector<Lineup> lineups(bool to_limit) {
  std::vector<Lineup> made;
  const auto& heroes = velkor::GameDatabase::HERO_ORDER;
  for (int64_t n = 0; n < 400 && made.size() < 8; ++n) {
    std::array<std::string_view, TeamSim::SIDE_COUNT> six{};
    for (std::size_t i = 0; i < six.size(); ++i) six[i] = heroes[(static_cast<std::size_t>(n) * 7 + i * 5) % heroes.size()];
    Lineup lineup = make_lineup(100 + n, six);
    lineup.seed = 1 + n;
    if (reaches_limit(lineup) == to_limit) made.push_back(std::move(lineup));
  }
  return made;
}

// One pass over the cycle, stepped tick by tick: the allocations of the
// set-up and of the ticks.
void measure_heap(benchmark::State& state, const std::vector<Lineup>& cycle) {
  uint64_t setup = 0;
  uint64_t during_ticks = 0;
  int64_t ticks = 0;
  int64_t allocating_ticks = 0;
  for (const Lineup& lineup : cycle) {
    const uint64_t start = heap.allocations;
    TeamSim sim;
    sim.silent = true;
    sim.configure_team(lineup.seats, AUTO, lineup.schools, lineup.seed);
    const uint64_t configured = heap.allocations;
    while (!sim.finished) {
      const uint64_t before = heap.allocations;
      sim.update(TeamSim::TICK);
      if (heap.allocations != before) ++allocating_ticks;
      ++ticks;
    }
    setup += configured - start;
    during_ticks += heap.allocations - configured;
  }
  const auto battles = static_cast<double>(cycle.size());
  state.counters["allocs_setup"] = benchmark::Counter(static_cast<double>(setup) / battles);
  state.counters["allocs_in_ticks"] = benchmark::Counter(static_cast<double>(during_ticks) / battles);
  state.counters["allocs_per_tick"] =
      benchmark::Counter(static_cast<double>(during_ticks) / static_cast<double>(ticks));
  state.counters["allocating_ticks_pct"] =
      benchmark::Counter(100.0 * static_cast<double>(allocating_ticks) / static_cast<double>(ticks));
  state.counters["ticks_per_battle"] = benchmark::Counter(static_cast<double>(ticks) / battles);
}

void run_battles(benchmark::State& state, const std::vector<Lineup>& cycle) {
  if (cycle.empty()) {
    state.SkipWithError("no lineup of this kind");
    return;
  }
  std::size_t n = 0;
  for (auto _ : state) {
    const Lineup& lineup = cycle[n++ % cycle.size()];
    TeamSim sim;
    sim.silent = true;
    sim.configure_team(lineup.seats, AUTO, lineup.schools, lineup.seed);
    benchmark::DoNotOptimize(sim.simulate_to_end());
  }
  measure_heap(state, cycle);
}

void BM_SilentTeamBattleByFalls(benchmark::State& state) {
  static const std::vector<Lineup> cycle = lineups(false);
  run_battles(state, cycle);
}

void BM_SilentTeamBattleToTimeLimit(benchmark::State& state) {
  static const std::vector<Lineup> cycle = lineups(true);
  run_battles(state, cycle);
}

}  // namespace

BENCHMARK(BM_SilentTeamBattleByFalls)->Unit(benchmark::kMicrosecond)->Repetitions(5)->ReportAggregatesOnly(true);
BENCHMARK(BM_SilentTeamBattleToTimeLimit)->Unit(benchmark::kMicrosecond)->Repetitions(5)->ReportAggregatesOnly(true);
