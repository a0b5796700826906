#pragma once

#include <string>
#include <vector>

namespace velkor {

// Progress toward a formation for given school counts.
struct FormationGoal {
  std::string name;
  std::string text;  // the progress line
  int needed = 0;    // cards the chosen schools still lack; -1 when too few schools can make it
  std::vector<std::string> useful;  // schools whose next card brings the goal closer
  std::vector<std::string> pair;    // the chosen schools, as many as the formation's groups
  std::vector<int> targets;         // the threshold once per chosen school
  bool either = false;

  bool empty() const { return name.empty(); }
};

}  // namespace velkor
