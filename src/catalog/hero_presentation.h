#pragma once

#include <optional>
#include <string>
#include <vector>

#include "catalog/action_record.h"
#include "catalog/stat_mods.h"

namespace velkor {

// One of a hero's three talents (levels 1, 3 and 6).
struct HeroTalent {
  int level = 0;
  std::string text;
  StatMods stats;                         // added unscaled once the talent counts; often empty
  bool passive = false;                   // the hero's triggered passive acts from this talent
  std::optional<ActionRecord> ult_bonus;  // level-6 talents: appended to the ultimate

  friend bool operator==(const HeroTalent&, const HeroTalent&) = default;
};

// How a hero is presented: role text, its two schools, melee or ranged, talents.
struct HeroPresentation {
  std::string role;
  std::vector<std::string> schools;  // the first is the hero's own school
  std::string combat;                // "melee" or "ranged"
  std::vector<HeroTalent> talents;   // levels 1, 3, 6 in that order

  friend bool operator==(const HeroPresentation&, const HeroPresentation&) = default;
};

}  // namespace velkor
