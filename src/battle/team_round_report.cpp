/*
 * Builds a round's report from a fought team summary, makes the copies for the seats and carries
 * the report to and from a value. Seat order ties it together: row i comes from side i of the
 * summary, and reading checks each row's team against its position.
 */
#include "battle/team_round_report.h"

#include "battle/field_reader.h"

namespace velkor {

TeamRoundReport TeamRoundReport::of(const TeamBattleSummary& summary, int round) {
  TeamRoundReport report;
  report.round = round;
  report.round_winner = summary.winner_team;
  report.duration = summary.battle.duration;
  report.finished = summary.battle.finished;
  // Seats for which the summary has no side keep their default row.
  for (std::size_t seat = 0; seat < report.sides.size() && seat < summary.battle.sides.size(); ++seat) {
    report.sides[seat].side = summary.battle.sides[seat];
    report.sides[seat].facts = summary.team_sides[seat];
  }
  return report;
}

TeamRoundReport TeamRoundReport::for_seat(int seat) const {
  // The shared report stays as it was, so one report can serve the seats in turn.
  TeamRoundReport copy = *this;
  copy.my_side = seat;
  return copy;
}

Value TeamRoundReport::to_value() const {
  Value record = make_dict();
  record["round"] = round;
  record["round_winner"] = round_winner;
  record["duration"] = duration;
  record["finished"] = finished;
  Value rows = make_array();
  for (const TeamSideRow& row : sides) rows.push_back(row.to_value());
  record["sides"] = std::move(rows);
  // A report made for no seat has no such key, and reading it back leaves `my_side` unset.
  if (my_side) record["my_side"] = *my_side;
  return record;
}

Error TeamRoundReport::from_value(const Value& value, TeamRoundReport& out, std::string* why) {
  TeamRoundReport report;
  FieldReader reader(value, "team round");
  reader.read("round", report.round).read("round_winner", report.round_winner);
  reader.read("duration", report.duration).read("finished", report.finished);
  reader.read_optional("my_side", report.my_side);
  // Each check below asks `ok()` first, so the values are judged only when they were read, and the
  // first failure is the one reported.
  if (reader.ok() && report.my_side && (*report.my_side < 0 || *report.my_side >= SEATS)) {
    reader.fail("my_side is no seat");
  }
  if (reader.ok() && report.round < 1) reader.fail("round below 1");
  if (reader.ok() && (report.round_winner < -1 || report.round_winner > 1)) reader.fail("round_winner is no team");
  // The loop over the rows relies on this check: it indexes the value's list by seat without
  // asking its length again.
  if (reader.ok() && !(value.contains("sides") && value["sides"].is_array() && value["sides"].size() == SEATS)) {
    reader.fail("not six seat rows");
  }
  if (!reader.ok()) return reader.result(why);
  for (std::size_t seat = 0; seat < report.sides.size(); ++seat) {
    if (const Error error = TeamSideRow::from_value(value["sides"][seat], report.sides[seat], why);
        error != Error::ok) {
      return error;
    }
    // Whole-number division gives the team: seat 2 gives 0 and seat 3 gives 1, so a row in place 3
    // that says team 0 is refused.
    if (report.sides[seat].facts.team != static_cast<int>(seat) / TEAM_SIZE) {
      return refuse_read(why, "team round: a row's team is not its seat's");
    }
  }
  out = std::move(report);
  return Error::ok;
}

}  // namespace velkor
