#pragma once

#include <string>
#include <vector>

namespace velkor {

// How far a build is from one combo (a two-school recipe or a formation), and,
// once the planner chose it, what the shop should steer toward. An empty name
// is no route.
struct ComboRoute {
  std::string name;
  std::string text;                 // the progress line
  int needed = 0;                   // points still missing; -1 when the combo cannot be reached
  std::vector<std::string> useful;  // schools whose next point brings the combo closer
  std::vector<std::string> pair;    // the schools counted on, the one to reach four first
  std::vector<int> targets;         // points wanted per school of `pair`
  bool either = false;              // a recipe at 3 and 3 where either school may become the four
  bool reversible = false;          // both orientations possible at equal points

  // Set by the planner.
  std::string id;
  std::vector<int> picks;  // shop slots whose offer helps now, ascending
  std::string current;     // the combo active in battle, "" for none
  bool pinned = false;     // this is the player's pin
  bool fallback = false;   // a pin exists and another combo was chosen

  bool empty() const { return name.empty(); }
};

}  // namespace velkor
