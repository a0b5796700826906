#pragma once

// The seat the hero-number and card benchmarks measure: a full build at the
// highest level, every card forked and tempered, with relics.
#include <algorithm>
#include <string>
#include <string_view>

#include "battle/participant.h"
#include "catalog/game_database.h"

namespace velkor::bench {

// A level-6 seat with nine three-star cards on forks, six relics and a tactical relic.
inline Participant full_seat() {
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

}  // namespace velkor::bench
