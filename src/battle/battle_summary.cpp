/*
 * Writes a duel's summary as a record and reads it back, leaving each moment and side to its own
 * conversion. Reading fills a local summary and moves it to the caller only once every part has
 * passed, so a failure halfway leaves the caller's summary as it was. Each summary that goes away,
 * such a local one included, is first handed to `SummaryRoom`.
 */
#include "battle/battle_summary.h"

#include "battle/field_reader.h"
#include "battle/summary_room.h"
#include "core/value_sizing.h"

namespace velkor {

namespace {

// Stops at the first bad moment and leaves those already read in `out`, so `out` must be a list
// the caller drops on failure.
bool read_moments(const Value& record, const char* key, MomentList& out) {
  if (!record.contains(key) || !record[key].is_array()) return false;
  out.reserve(record[key].size(), 0);
  for (const Value& item : record[key]) {
    BattleMoment moment;
    if (BattleMoment::from_value(item, moment) != Error::ok) return false;
    out.push_back(moment);
  }
  return true;
}

bool read_sides(const Value& record, std::vector<SideSummary>& out, std::string* why) {
  if (!record.contains("sides") || !record["sides"].is_array()) return false;
  for (const Value& item : record["sides"]) {
    SideSummary side;
    if (SideSummary::from_value(item, side, why) != Error::ok) return false;
    out.push_back(std::move(side));
  }
  return true;
}

}  // namespace

// The fields are still alive during this call and are destroyed after it.
BattleSummary::~BattleSummary() { SummaryRoom::give(*this); }

Value BattleSummary::to_value() const {
  Value side_records = make_array(sides.size());
  for (const auto& side : sides) side_records.push_back(side.to_value());
  // Thirteen keys are always written; `my_side` is the fourteenth and is left out when unset, so
  // reading treats it as optional.
  DictBuilder record(14);
  record.add("winner_side", winner_side).add("moments", moments.to_value()).add("reason", reason);
  record.add("journal", journal.to_value()).add("winner_survivors", winner_survivors);
  record.add("loser_survivors", loser_survivors).add("duration", duration).add("finished", finished);
  record.add("sides", std::move(side_records)).add("left", left).add("right", right);
  record.add("left_hero", left_hero).add("right_hero", right_hero);
  if (my_side) record.add("my_side", *my_side);
  return record.take();
}

Error BattleSummary::from_value(const Value& value, BattleSummary& out, std::string* why) {
  BattleSummary summary;
  FieldReader reader(value, "summary");
  reader.read("winner_side", summary.winner_side).read("reason", summary.reason);
  reader.read("winner_survivors", summary.winner_survivors).read("loser_survivors", summary.loser_survivors);
  reader.read("duration", summary.duration).read("finished", summary.finished);
  reader.read("left", summary.left).read("right", summary.right);
  reader.read("left_hero", summary.left_hero).read("right_hero", summary.right_hero);
  reader.read_optional("my_side", summary.my_side);
  // The lists are looked at only once the plain fields have passed; a bad "moments" list also
  // skips "journal".
  if (reader.ok() && !(read_moments(value, "moments", summary.moments) && read_moments(value, "journal", summary.journal))) {
    reader.fail("moments or journal out of shape");
  }
  std::string side_why;
  if (reader.ok() && !read_sides(value, summary.sides, &side_why)) {
    // The reason stays empty when "sides" is missing or not an array; a side that fails with a
    // reason has it passed on after "sides: ".
    reader.fail(side_why.empty() ? std::string("sides out of shape") : "sides: " + side_why);
  }
  if (!reader.ok()) return reader.result(why);
  out = std::move(summary);
  return Error::ok;
}

}  // namespace velkor
