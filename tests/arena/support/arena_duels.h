#pragma once

// Full-build seats for the arena's whole-duel tests and benchmarks.
#include <cstdint>
#include <span>
#include <string>

#include "battle/random_seat.h"
#include "core/seeded_rng.h"

namespace velkor::arena_test {

// A seat at level 6 with its full build for round 12, drawn from `seed`.
inline Participant full_seat(int64_t id, int64_t seed, std::span<const std::string> schools) {
  SeededRng rng(seed);
  RandomSeat::Plan plan;
  plan.id = id;
  plan.level = 6;
  plan.round = 12;
  plan.full = true;
  return RandomSeat::make(rng, plan, schools);
}

}  // namespace velkor::arena_test
