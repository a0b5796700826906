// The finish replay's seek: a duel rebuilt from its record and run silently
// up to 2.8 s before its end in one go, as the replay view does when it is
// built. The target: at most 2 ms for a duel of 90 s (about 1,744 silent
// ticks). And one trial of the what-if comparison, a silent duel to its end.
#include <benchmark/benchmark.h>

#include <cmath>
#include <string>
#include <vector>

#include "battle/battle_engine.h"
#include "battle/participant.h"
#include "catalog/game_database.h"

namespace velkor {
namespace {

const std::vector<std::string>& schools() {
  static const std::vector<std::string> keys = {"fire", "ice", "poison", "shadow", "light", "lightning", "necro", "blood"};
  return keys;
}

// A fire hero against a shield hero, four light cards each: neither falls, so
// the limit ends the duel at 90 s.
Participant stalemate_seat(int64_t id, const char* hero) {
  Participant seat;
  seat.id = id;
  seat.hero_id = hero;
  seat.level = 3;
  for (const std::string& card : GameDatabase::skills_for_school("light")) {
    if (seat.build.size() == 4) break;
    BuildEntry entry;
    entry.id = card;
    entry.star = 3;
    seat.build.push_back(entry);
  }
  return seat;
}

struct LongDuel {
  Participant a = stalemate_seat(0, "ignis");
  Participant b = stalemate_seat(1, "solan");
  double end = 0.0;
  LongDuel() {
    BattleEngine fought;
    fought.configure(a, b, schools(), SEED, ROUND);
    end = fought.simulate_to_end(90.0).duration;
  }
  static constexpr int64_t SEED = 8080;
  static constexpr int ROUND = 1;
};

void BM_FinishReplaySeek(benchmark::State& state) {
  const LongDuel duel;
  const long ticks = std::max(0L, std::lround((duel.end - 2.8) / 0.05));
  BattleEngine sim;
  for (auto _ : state) {
    sim.configure(duel.a, duel.b, schools(), LongDuel::SEED, LongDuel::ROUND);
    sim.time_limit = 90.0;
    sim.drain_events();
    sim.silent = true;
    for (long i = 0; i < ticks; ++i) sim.update(0.05);
    sim.silent = false;
    benchmark::DoNotOptimize(sim.elapsed);
  }
  state.counters["duel_seconds"] = duel.end;
  state.counters["silent_ticks"] = static_cast<double>(ticks);
}
BENCHMARK(BM_FinishReplaySeek)->Unit(benchmark::kMillisecond);

// One what-if trial: a silent duel from the same start, run to its end.
// The target: at most 2 ms, here for the longest duel there is (90 s).
void BM_WhatIfTrial(benchmark::State& state) {
  const LongDuel duel;
  BattleEngine trial;
  for (auto _ : state) {
    trial.silent = true;
    trial.configure(duel.a, duel.b, schools(), LongDuel::SEED, LongDuel::ROUND);
    benchmark::DoNotOptimize(trial.simulate_to_end(90.0));
  }
  state.counters["duel_seconds"] = duel.end;
}
BENCHMARK(BM_WhatIfTrial)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace velkor
