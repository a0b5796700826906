// One silent duel, as the server and the round settlement run thousands of
// them, and one shown duel with its event stream for comparison.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <string>
#include <vector>

#include "battle/battle_engine.h"
#include "battle/participant.h"

namespace {

velkor::Participant seat(int64_t id, const std::string& hero_id) {
  velkor::Participant participant;
  participant.id = id;
  participant.name = "Игрок " + std::to_string(id);
  participant.hero_id = hero_id;
  participant.level = 6;
  return participant;
}

void run_duels(benchmark::State& state, bool silent) {
  const velkor::Participant left = seat(0, "ignis");
  const velkor::Participant right = seat(1, "slyva");
  const std::vector<std::string> schools;
  int64_t seed = 1;
  int64_t ticks = 0;
  for (auto _ : state) {
    velkor::BattleEngine engine;
    engine.silent = silent;
    engine.configure(left, right, schools, seed++);
    benchmark::DoNotOptimize(engine.simulate_to_end());
    benchmark::DoNotOptimize(engine.drain_events());
    ticks += static_cast<int64_t>(engine.elapsed / velkor::BattleEngine::TICK + 0.5);
  }
  state.SetItemsProcessed(state.iterations());
  state.counters["ticks_per_duel"] =
      benchmark::Counter(static_cast<double>(ticks) / static_cast<double>(state.iterations()));
}

void BM_SilentDuel(benchmark::State& state) { run_duels(state, true); }
void BM_ShownDuel(benchmark::State& state) { run_duels(state, false); }

}  // namespace

BENCHMARK(BM_SilentDuel);
BENCHMARK(BM_ShownDuel);
