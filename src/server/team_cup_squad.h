#pragma once

#include <string>
#include <vector>

#include "core/value.h"

namespace velkor {

// One trio of a 3 × 3 team cup as the bracket shows it: the clan name its
// three members share, else "Тройка N", and their shown names.
struct TeamCupSquad {
  std::string name;
  std::vector<std::string> members;  // shown names, tagged where names repeat in the cup

  // `clans` holds the clan name of each member ("" without one); `number`
  // counts from 1.
  static TeamCupSquad named(int number, const std::vector<std::string>& clans, std::vector<std::string> members);
  Value to_value() const;
  // False when the record is not a squad.
  static bool from_value(const Value& saved, TeamCupSquad& out);
  bool operator==(const TeamCupSquad&) const = default;
};

}  // namespace velkor
