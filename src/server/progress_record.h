#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "core/value.h"
#include "server/sky_milestone.h"

namespace velkor {

// One hero's mastery.
struct MasteryRow {
  std::string hero;
  int64_t games = 0;
  int64_t wins = 0;
  int64_t xp = 0;
  std::string rank;  // "" below the first rank
};

// An account's progress as the client shows it.
struct ProgressRecord {
  int64_t level = 1;
  int64_t games = 0;
  int64_t xp = 0;
  int64_t level_xp = 0;   // experience into the present level
  int64_t level_goal = 0; // experience a level takes
  int64_t month_xp = 0;
  std::vector<SkyMilestone> sky;
  bool constellation = false;
  std::vector<MasteryRow> mastery;  // most games first
  std::string banner;               // equipped looks
  std::string sky_look;
  std::vector<std::string> banners;  // unlocked looks
  std::vector<std::string> skies;

  Value to_value() const;
};

}  // namespace velkor
