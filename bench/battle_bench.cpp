// Silent duels between fully built seats, as the server, the round settlement
// and the previews run thousands of them, and the same duels shown with their
// event streams for comparison.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <string>
#include <vector>

#include "battle/battle_engine.h"
#include "battle/participant.h"

namespace {

// Cards come out at three stars with their fork named by the caller; temper and echo may be left
// out. owned("ice_bulwark", 2) is a three-star card on branch 2 with temper 0 and an empty echo.
velkor::BuildEntry owned(const std::string& id, int branch, int64_t temper = 0, const std::string& echo = "") {
  velkor::BuildEntry entry;
  entry.id = id;
  entry.star = 3;
  entry.branch = branch;
  entry.temper = temper;
  entry.echo = echo;
  return entry;
}

velkor::Participant seat(int64_t id, const std::string& hero_id, std::vector<velkor::BuildEntry> build,
                         std::vector<std::string> relics, const std::string& tactical, const std::string& seal,
                         const std::string& first_move, const std::string& first_ritual) {
  velkor::Participant participant;
  participant.id = id;
  participant.name = "Игрок " + std::to_string(id);
  participant.hero_id = hero_id;
  participant.level = 6;
  // Path and awakening follow the parity of the id: seat 0 gets 1 and 1, seat 1 gets 2 and 2.
  participant.path = 1 + static_cast<int64_t>(id % 2);
  participant.awakening = 1 + static_cast<int64_t>(id % 2);
  participant.build = std::move(build);
  participant.relics = std::move(relics);
  participant.tactical_relic = tactical;
  participant.seal = seal;
  participant.first_move = first_move;
  participant.first_ritual = first_ritual;
  return participant;
}

// Nine three-star cards on forks with temper, six relics with a tactical one,
// a seal, a first move and a first ritual on each side.
const velkor::Participant& left_seat() {
  // Built on the first call and shared from then on, so one duel at most pays for making these
  // strings and vectors.
  static const velkor::Participant participant =
      seat(0, "morwen",
           {owned("poison_dart", 1, 2, "necro"), owned("poison_plague_bomb", 2, 1), owned("poison_acid_rain", 1),
            owned("poison_plague_reap", 2, 3), owned("necro_skeleton", 2), owned("necro_siphon", 1, 0, "blood"),
            owned("necro_legion", 2, 1), owned("necro_lich", 1), owned("poison_decay", 2, 2)},
           {"soul_thread", "griffin_egg", "phoenix_heart", "poison_flask", "clover", "ember_bell"}, "phoenix_heart",
           "banish", "poison_plague_reap", "necro_legion");
  return participant;
}

const velkor::Participant& right_seat() {
  static const velkor::Participant participant =
      seat(1, "slyva",
           {owned("ice_shard", 1, 1), owned("ice_bulwark", 2), owned("ice_freeze", 1, 2, "tactics"),
            owned("ice_absolute_zero", 2), owned("tactics_shield_bash", 1), owned("tactics_thorns", 2, 1),
            owned("tactics_counter", 1), owned("tactics_unbreakable", 2, 4), owned("light_grace", 1)},
           {"thorn_crown", "sunset_shard", "tuning_fork", "moon_mirror", "alchemist_frost", "paired_grimoire"},
           "thorn_crown", "echo", "ice_freeze", "tactics_unbreakable");
  return participant;
}

// Each run starts again at seed 1 and counts up, so the n-th silent duel and the n-th shown duel
// have the same seats and the same seed.
void run_duels(benchmark::State& state, bool silent) {
  const std::vector<std::string> schools;
  int64_t seed = 1;
  int64_t ticks = 0;
  for (auto _ : state) {
    // A new engine for each duel: nothing carries over from the last one, and its construction and
    // destruction count towards the measured time.
    velkor::BattleEngine engine;
    engine.silent = silent;
    engine.configure(left_seat(), right_seat(), schools, seed++, 9);
    benchmark::DoNotOptimize(engine.simulate_to_end());
    // Drained in both modes and inside the timed loop, so the cost of handing over the events is
    // part of the figure.
    benchmark::DoNotOptimize(engine.drain_events());
    // Adding 0.5 rounds to the nearest whole tick. The quotient of two doubles can fall just
    // short: 799.9999 would truncate to 799, while 800.4999 gives 800.
    ticks += static_cast<int64_t>(engine.elapsed / velkor::BattleEngine::TICK + 0.5);
  }
  // One item is one duel, so items per second reads as duels per second.
  state.SetItemsProcessed(state.iterations());
  // The mean over the seeds of this run. The casts keep the fraction: 2251 ticks in 3 duels give
  // 750.33, not 750.
  state.counters["ticks_per_duel"] =
      benchmark::Counter(static_cast<double>(ticks) / static_cast<double>(state.iterations()));
}

void BM_SilentDuel(benchmark::State& state) { run_duels(state, true); }
void BM_ShownDuel(benchmark::State& state) { run_duels(state, false); }

}  // namespace

BENCHMARK(BM_SilentDuel);
BENCHMARK(BM_ShownDuel);
