#pragma once

#include <string>

#include "battle/side_summary.h"
#include "battle/team_side_facts.h"
#include "core/error.h"
#include "core/value.h"

namespace velkor {

// One seat's row of a team round's report: the seat's whole side summary
// (its `participant_id`, `level` and shown-name keys among them) with the
// side's team keys.
struct TeamSideRow {
  SideSummary side;
  TeamSideFacts facts;

  // The side summary's keys, then the team keys.
  Value to_value() const;
  // Invalid_data, `out` untouched, when either part is out of shape.
  static Error from_value(const Value& value, TeamSideRow& out, std::string* why = nullptr);
};

}  // namespace velkor
