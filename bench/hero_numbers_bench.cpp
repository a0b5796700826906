// The hero numbers of a full seat: one silent duel set-up per call, no tick.
// Targets: snapshot at most 50 µs, abilities at most 60 µs (release build).
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "catalog/game_database.h"
#include "screens/hero_stats.h"

namespace velkor {
namespace {

const std::vector<std::string> SCHOOLS{"fire", "ice", "poison", "shadow", "light", "lightning", "necro", "blood"};

// A level-6 seat with nine three-star cards on forks, six relics and a tactical relic.
Participant full_seat() {
  Participant p;
  p.hero_id = "aurea";
  p.level = 6;
  for (const std::string_view school : {"fire", "fire", "light", "light", "poison", "poison", "blood", "blood", "ice"}) {
    for (const std::string& id : GameDatabase::skills_for_school(school)) {
      const bool owned = std::any_of(p.build.begin(), p.build.end(), [&id](const BuildEntry& e) { return e.id == id; });
      if (owned) continue;
      BuildEntry entry;
      entry.id = id;
      entry.star = 3;
      entry.branch = 1 + static_cast<int>(p.build.size() % 2);
      entry.temper = 1;
      p.build.push_back(entry);
      break;
    }
  }
  const std::string tactical = GameDatabase::tactical_relics().front().id;
  for (const RelicRecord& relic : GameDatabase::relics()) {
    if (p.relics.size() < 6 && !GameDatabase::is_tactical_relic(relic.id)) p.relics.push_back(relic.id);
  }
  p.relics.push_back(tactical);
  p.tactical_relic = tactical;
  return p;
}

void BM_HeroSnapshot(benchmark::State& state) {
  const Participant seat = full_seat();
  for (auto _ : state) benchmark::DoNotOptimize(HeroStats::snapshot(seat, SCHOOLS));
}
BENCHMARK(BM_HeroSnapshot)->Unit(benchmark::kMicrosecond);

void BM_HeroAbilities(benchmark::State& state) {
  const Participant seat = full_seat();
  for (auto _ : state) benchmark::DoNotOptimize(HeroStats::abilities(seat, SCHOOLS));
}
BENCHMARK(BM_HeroAbilities)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace velkor
