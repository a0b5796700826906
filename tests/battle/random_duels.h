#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "battle/participant.h"
#include "battle/random_seat.h"
#include "catalog/game_database.h"
#include "core/seeded_rng.h"

namespace velkor {

// Two full seats of a random run, with the run's schools.
using RandomDuel = RandomSeat::Pairing;

// `count` such duels drawn from `seed`, the heroes taken in catalog order.
inline std::vector<RandomDuel> random_duels(int64_t seed, std::size_t count) {
  SeededRng rng(seed);
  std::vector<RandomDuel> made;
  const auto& heroes = GameDatabase::HERO_ORDER;
  for (std::size_t i = 0; i < count; ++i) {
    const std::size_t first = (2 * i) % heroes.size();
    made.push_back(RandomSeat::full_pairing(rng, heroes[first], heroes[(first + 1) % heroes.size()]));
  }
  return made;
}

}  // namespace velkor
