#pragma once

#include <string>
#include <vector>

#include "catalog/action_record.h"

namespace velkor {

// Fields set on one action of the base ultimate, replacing present values and
// adding new keys (a patch may change the action's type).
struct ActionPatch {
  int action = 0;  // index into the base ultimate's actions, from 0
  ActionRecord fields;
};

// One of the two evolutions of a hero's ultimate.
struct UltimateEvolution {
  std::string name;  // becomes the ultimate's name
  // Art key of its picture: fire, meteor, ice, blade, poison, spirit, shadow,
  // shield, storm, velkor, heal or blood.
  std::string icon;
  std::string desc;                 // what the evolution changes, shown when choosing
  std::string full;                 // the evolved ultimate's whole text, replacing the base `desc`
  std::vector<ActionPatch> patch;   // applied to the base actions first
  std::vector<ActionRecord> extra;  // then appended in order

  bool empty() const { return name.empty(); }
};

}  // namespace velkor
