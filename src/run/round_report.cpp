/*
 * Writes a settled round to a record and reads it back. The empty report becomes {} and {} reads
 * back as round 0, so both directions agree on that edge. Reading fills a local report and moves
 * it into `out` just before returning ok, so a refused record leaves the caller's report
 * untouched.
 */
#include "run/round_report.h"

namespace velkor {

Value RoundReport::to_value() const {
  Value record = make_dict();
  if (empty()) return record;
  record["round"] = round;
  Value list = make_array();
  for (const auto& entry : entries) list.push_back(entry.to_value());
  record["entries"] = std::move(list);
  record["bye_id"] = bye_id;
  Value out = make_array();
  for (const int64_t seat : eliminated) out.push_back(seat);
  record["eliminated"] = std::move(out);
  record["alive_before"] = alive_before;
  record["alive_after"] = alive_after;
  record["player_result"] = player_result ? player_result->to_value() : make_dict();
  return record;
}

Error RoundReport::from_value(const Value& value, RoundReport& out, std::string* why) {
  if (!value.is_object()) return refuse_read(why, "not a record");
  RoundReport report;
  if (value.empty()) {
    out = std::move(report);
    return Error::ok;
  }
  const auto round = to_int(member(value, "round"));
  // Round 0 is refused here, since an empty report is written as {} and has already returned
  // above.
  if (!round || *round < 1 || !member(value, "entries").is_array()) {
    return refuse_read(why, "round or entries out of shape");
  }
  report.round = static_cast<int>(*round);
  for (const Value& item : member(value, "entries")) {
    MatchEntry entry;
    if (MatchEntry::from_value(item, entry) != Error::ok)
      return refuse_read(why, "a match entry out of shape");
    report.entries.push_back(std::move(entry));
  }
  report.bye_id = get_int(value, "bye_id", -1);
  for (const Value& item : get_array(value, "eliminated")) {
    const auto seat = to_int(item);
    if (!seat) return refuse_read(why, "a seat out of shape");
    report.eliminated.push_back(*seat);
  }
  report.alive_before = static_cast<int>(get_int_in(value, "alive_before", 0, 8, 0));
  report.alive_after = static_cast<int>(get_int_in(value, "alive_after", 0, 8, 0));
  const Value& player = get_dict(value, "player_result");
  // to_value() writes {} for a player without a duel, so an empty record leaves player_result
  // unset and isn't parsed as a match.
  if (!player.empty()) {
    MatchEntry entry;
    if (MatchEntry::from_value(player, entry) != Error::ok)
      return refuse_read(why, "a match entry out of shape");
    report.player_result = std::move(entry);
  }
  out = std::move(report);
  return Error::ok;
}

}  // namespace velkor
