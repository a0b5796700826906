#pragma once

#include <string>

namespace velkor {

// What a recipe and a formation have in common: a combination ("сочетание")
// that a build unlocks and that fires in the seat's duels.
struct CombinationRecord {
  std::string id;
  std::string name;
  std::string desc;       // the effect as players read it
  std::string counter;    // advice on how an opponent answers it
  double cooldown = 0.0;  // least seconds between two firings; 0 for formations (once per duel)

  bool empty() const { return id.empty(); }
};

}  // namespace velkor
