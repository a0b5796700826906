#pragma once

#include <algorithm>
#include <random>
#include <string>
#include <vector>

#include "party_rig.h"

namespace velkor::test {

// A seeded queue of searching players in rooms of one to eight (1 × 1) or
// one to three (3 × 3), with mixed ratings, round trips, waits and
// priorities. The same seed always builds the same queue, codes included.
inline void fill_queue(PartyRig& rig, uint64_t seed, int players, bool teams, double now, int spread = 300) {
  std::mt19937_64 gen(seed);
  const auto pick = [&](int low, int high) { return std::uniform_int_distribution<int>(low, high)(gen); };
  int made = 0;
  while (made < players) {
    int size = 1;
    const int roll = pick(0, 9);
    if (teams) {
      size = roll < 5 ? 1 : roll < 7 ? 2 : 3;
    } else {
      size = roll < 5 ? 1 : roll < 7 ? 2 : pick(3, 8);
    }
    size = std::min(size, players - made);
    std::vector<std::string> keys;
    const int base = 1000 + pick(-spread, spread);
    for (int i = 0; i < size; ++i) {
      keys.push_back(numbered("k", seed % 1000) + numbered("_", made + i));
      rig.add_account(keys.back(), base + pick(-60, 60), 0.02 + 0.01 * pick(0, 30));
    }
    if (size > 1) rig.room(keys, teams);
    const double start = now - static_cast<double>(pick(0, 150));
    rig.search(keys, teams, start);
    if (pick(0, 9) == 0) {
      for (const std::string& key : keys) rig.queues.at(key)["priority"] = true;
    }
    made += size;
  }
}

// Marks the players of a returned group as invited, as the pass does.
inline void invite(PartyRig& rig, const std::vector<std::string>& group, int number) {
  for (const std::string& key : group) rig.queues.at(key)["group"] = numbered("g", number);
}

}  // namespace velkor::test
