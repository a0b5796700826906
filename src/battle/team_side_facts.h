#pragma once

#include <string>

#include "core/error.h"
#include "core/value.h"

namespace velkor {

// What a team battle adds to one side's summary.
struct TeamSideFacts {
  int team = 0;
  int kills = 0;
  int assists = 0;           // falls of enemies it hit within 5 s before, the killer excepted
  double aid = 0.0;          // what its bond gave
  int support_actions = 0;   // bond casts and joint strikes taken part in
  double hero_absorbed = 0.0;  // what its bond's shields absorbed
  double hero_restored = 0.0;  // what its bond's heals restored
  bool absent = false;

  // Adds these keys to a side's summary record.
  void write_into(Value& side) const;
  // Reads these keys back from a side's summary record: ok having set `out`,
  // else invalid_data with `out` untouched when one is missing or mistyped,
  // or `team` is neither 0 nor 1.
  static Error from_value(const Value& side, TeamSideFacts& out, std::string* why = nullptr);

  friend bool operator==(const TeamSideFacts&, const TeamSideFacts&) = default;
};

}  // namespace velkor
