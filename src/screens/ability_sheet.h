#pragma once

#include <optional>
#include <string>
#include <vector>

#include "catalog/hero_record.h"

namespace velkor {

// How a seat's hero lives through a duel: health, heals, mana, rituals and the
// passive and ultimate told with this seat's numbers. Empty (`id` "") for a
// hero outside the catalog.
struct AbilitySheet {
  std::string id;   // hero id
  HeroRecord hero;  // with the ultimate of this level and awakening
  int level = 0;
  bool team = false;
  bool show_team_hp = false;  // team mode with enough stars for the shared bonus
  std::string hp;
  std::string regen = "Нет";  // the hero's own heal on a timer
  std::vector<std::string> heals;
  std::vector<std::string> mana_sources;
  double mana_start = 0.0;
  std::string mana_attack;
  std::string mana_hit;
  std::string mana_tick;
  bool ritual = false;
  std::string ritual_attack;
  std::string passive;
  std::string ult;

  bool empty() const { return id.empty(); }
};

}  // namespace velkor
