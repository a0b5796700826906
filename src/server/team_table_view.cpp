// What a seat of a team table is shown: the clock and snapshot with the
// team keys, the draft during the hero phase and the trio's support signals
// during the shop.
#include "server/team_table.h"

#include "server/msgpack_writer.h"
#include "server/table_clock.h"

namespace velkor {

Value TeamTable::_public(const Participant& p) const {
  Value row = Table::_public(p);
  row["team"] = get_int(p.extra, "team", team_of(static_cast<int>(p.id)));
  row["support"] = get_int(p.extra, "support", -1);
  row["training"] = training();
  return row;
}

Value TeamTable::clock_for(int i) const {
  Value clock = Table::clock_for(i);
  clock["teams"] = true;
  if (has_member(d, "team_stage")) clock["team_stage"] = d["team_stage"];
  clock["training"] = training();
  clock["health"] = get_array(d, "health");
  clock["rounds"] = get_array(d, "rounds");
  if (phase() == "hero" && i >= 0 && i < seat_count()) clock["draft"] = _draft_view(i);
  return clock;
}

SeatClock TeamTable::append_clock(std::string& out, int i, bool paused) const {
  // The keys of clock_for in its order, encoded as they are read.
  const TableClock clock = TableClock::read(*this, i);
  const auto stage = d.find("team_stage");
  const bool staged = stage != d.end();
  const bool draft = phase() == "hero" && i >= 0 && i < seat_count();
  out.reserve(out.size() + TableClock::FRAME_RESERVE + clock.seat().id.size());
  MsgpackWriter::map_header(out, clock.entries() + 4 + (staged ? 1 : 0) + (draft ? 1 : 0) + 1);
  clock.append_entries(out);
  MsgpackWriter::key(out, "teams");
  MsgpackWriter::flag(out, true);
  if (staged) {
    MsgpackWriter::key(out, "team_stage");
    MsgpackWriter::value(out, *stage);
  }
  MsgpackWriter::key(out, "training");
  MsgpackWriter::flag(out, training());
  MsgpackWriter::key(out, "health");
  MsgpackWriter::value(out, get_array(d, "health"));
  MsgpackWriter::key(out, "rounds");
  MsgpackWriter::value(out, get_array(d, "rounds"));
  if (draft) {
    MsgpackWriter::key(out, "draft");
    MsgpackWriter::value(out, _draft_view(i));
  }
  MsgpackWriter::paused(out, paused);
  return clock.seat();
}

Value TeamTable::snapshot(int i, bool include_history) const {
  Value snap = Table::snapshot(i, include_history);
  if (!snap.is_object()) return snap;
  _add_team_rows(i, snap);
  // The settled rounds go with the seat's duel history: the round results,
  // the final page and the shop's team report read them from the mirror,
  // which keeps them between the snapshots that carry them.
  const std::string now = phase();
  if (include_history || now == "results" || now == "finished") snap["team_history"] = get_array(d, "archive");
  return snap;
}

void TeamTable::_add_team_rows(int i, Value& snap) const {
  Value& rows = snap["participants"];
  const std::string now = phase();
  const bool signals = now == "shop" && !training();
  const bool announcing = can_signal(i);
  for (int j = 0; j < seat_count() && j < static_cast<int>(rows.size()); ++j) {
    Value& row = rows[static_cast<std::size_t>(j)];
    const Participant& p = participant(j);
    row["team"] = team_of(j);
    row["training"] = training();
    // The draft is open: every picked hero is public.
    if (now == "hero" && j != i) {
      row["hero_id"] = picked(j) ? p.hero_id : std::string();
      row["hero_name"] = picked(j) ? p.hero_name : std::string();
    }
    if (j == i && !announcing) {
      row.erase("opening_school");
      row.erase("opening_direct");
    }
    if (!signals || team_of(j) != team_of(i)) continue;
    row["support_request"] = get_bool(p.extra, "support_request", false);
    row["support_intent"] = _support_of(j);
    row["disconnected"] = j != i && away(j);
    if (j != i && announcing) {
      row["opening_school"] = away(j) ? std::string() : get_string(p.extra, "opening_school", "");
      row["opening_direct"] = get_bool(p.extra, "opening_direct", false);
    }
    if (j == i) row["support"] = _support_of(i);
  }
}

}  // namespace velkor
