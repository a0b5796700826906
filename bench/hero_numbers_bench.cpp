// The hero numbers of a full seat: one silent duel set-up per call, no tick.
// Targets: snapshot at most 50 µs, abilities at most 60 µs (release build).
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "catalog/game_database.h"
#include "full_seat.h"
#include "screens/hero_stats.h"

namespace velkor {
namespace {

const std::vector<std::string> SCHOOLS{"fire", "ice", "poison", "shadow", "light", "lightning", "necro", "blood"};

void BM_HeroSnapshot(benchmark::State& state) {
  const Participant seat = bench::full_seat();
  for (auto _ : state) benchmark::DoNotOptimize(HeroStats::snapshot(seat, SCHOOLS));
}
BENCHMARK(BM_HeroSnapshot)->Unit(benchmark::kMicrosecond);

void BM_HeroAbilities(benchmark::State& state) {
  const Participant seat = bench::full_seat();
  for (auto _ : state) benchmark::DoNotOptimize(HeroStats::abilities(seat, SCHOOLS));
}
BENCHMARK(BM_HeroAbilities)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace velkor
