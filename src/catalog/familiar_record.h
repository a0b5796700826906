#pragma once

#include <string>

namespace velkor {

// A hero's companion; every unit a side summons carries its side's record.
struct FamiliarRecord {
  std::string name;
  std::string motion;  // "fly", "run" or "float"; all but "run" are drawn airborne
  std::string role;    // "ranged" for every companion

  bool airborne() const { return motion != "run"; }

  friend bool operator==(const FamiliarRecord&, const FamiliarRecord&) = default;
};

}  // namespace velkor
