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
struct RandomDuel {
  std::vector<std::string> schools;
  Participant a;
  Participant b;
};

// `count` such duels drawn from `seed`, the heroes taken in catalog order.
inline std::vector<RandomDuel> random_duels(int64_t seed, std::size_t count) {
  SeededRng rng(seed);
  std::vector<RandomDuel> made;
  const auto& heroes = GameDatabase::HERO_ORDER;
  for (std::size_t i = 0; i < count; ++i) {
    RandomDuel duel;
    duel.schools = RandomSeat::active_schools(rng);
    duel.a = RandomSeat::full_seat(rng, 0, heroes[(2 * i) % heroes.size()], duel.schools);
    duel.b = RandomSeat::full_seat(rng, 1, heroes[(2 * i + 1) % heroes.size()], duel.schools);
    made.push_back(std::move(duel));
  }
  return made;
}

}  // namespace velkor
