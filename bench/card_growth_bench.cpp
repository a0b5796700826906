// The card numbers of a full seat: purchase and upgrade previews, growth
// tables with the seat and for the card alone, and what one shop redraw
// computes. Targets (release build): preview and upgrade at most 80 µs each,
// a growth table at most 200 µs with the seat and 20 µs alone, one shop
// redraw (a snapshot, the headlines of 3 offers and 9 owned cards, 3 purchase
// previews) at most 3 ms.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <string>
#include <vector>

#include "catalog/game_database.h"
#include "full_seat.h"
#include "guide/card_growth.h"
#include "guide/card_readout.h"
#include "run/game_session.h"
#include "screens/hero_stats.h"

namespace velkor {
namespace {

const std::vector<std::string> SCHOOLS{"fire", "ice", "poison", "shadow", "light", "lightning", "necro", "blood"};
// Three cards the seat does not own, as a shop row would offer them.
const std::vector<std::string> OFFERS{"shadow_dagger", "necro_skeleton", "storm_spark"};

// The seat as the player of a tournament, for the headline metrics.
GameSession session_of(const Participant& seat) {
  GameSession game;
  game.active_schools = SCHOOLS;
  game.participants.emplace_back(seat);
  game.participants.back().id = 0;
  return game;
}

void BM_PurchasePreview(benchmark::State& state) {
  const Participant seat = bench::full_seat();  // a full build: the purchase replaces a card
  for (auto _ : state) benchmark::DoNotOptimize(HeroStats::preview(seat, SCHOOLS, OFFERS[0], 2));
}
BENCHMARK(BM_PurchasePreview)->Unit(benchmark::kMicrosecond);

void BM_UpgradePreview(benchmark::State& state) {
  const Participant seat = bench::full_seat();
  const std::string id = seat.build[0].id;
  for (auto _ : state) benchmark::DoNotOptimize(HeroStats::upgrade(seat, SCHOOLS, id, 0));
}
BENCHMARK(BM_UpgradePreview)->Unit(benchmark::kMicrosecond);

void BM_GrowthTableOfTheSeat(benchmark::State& state) {
  const Participant seat = bench::full_seat();
  const std::string id = seat.build[0].id;
  for (auto _ : state) benchmark::DoNotOptimize(CardGrowth::describe(seat, SCHOOLS, id));
}
BENCHMARK(BM_GrowthTableOfTheSeat)->Unit(benchmark::kMicrosecond);

void BM_GrowthTableOfTheCardAlone(benchmark::State& state) {
  const Participant none;
  for (auto _ : state) benchmark::DoNotOptimize(CardGrowth::describe(none, SCHOOLS, "fire_ember"));
}
BENCHMARK(BM_GrowthTableOfTheCardAlone)->Unit(benchmark::kMicrosecond);

void BM_ShopRedraw(benchmark::State& state) {
  const Participant seat = bench::full_seat();
  const GameSession game = session_of(seat);
  for (auto _ : state) {
    benchmark::DoNotOptimize(HeroStats::snapshot(seat, SCHOOLS));
    for (const std::string& id : OFFERS) benchmark::DoNotOptimize(CardReadout::describe(&game, id));
    for (const BuildEntry& entry : seat.build) benchmark::DoNotOptimize(CardReadout::describe(&game, entry.id));
    for (int slot = 0; slot < 3; ++slot) {
      benchmark::DoNotOptimize(HeroStats::preview(seat, SCHOOLS, OFFERS[static_cast<std::size_t>(slot)], slot));
    }
  }
}
BENCHMARK(BM_ShopRedraw)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace velkor
