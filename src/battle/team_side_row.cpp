/*
 * Joins a side summary and its team facts in one flat record; each part reads its own keys from
 * the same value, and the first to fail gives the error.
 */
#include "battle/team_side_row.h"

namespace velkor {

Value TeamSideRow::to_value() const {
  Value record = side.to_value();
  // Comes second because it adds to the record the side summary has made.
  facts.write_into(record);
  return record;
}

Error TeamSideRow::from_value(const Value& value, TeamSideRow& out, std::string* why) {
  TeamSideRow row;
  if (const Error error = SideSummary::from_value(value, row.side, why); error != Error::ok) return error;
  if (const Error error = TeamSideFacts::from_value(value, row.facts, why); error != Error::ok) return error;
  out = std::move(row);
  return Error::ok;
}

}  // namespace velkor
