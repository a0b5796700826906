/*
 * Writes a cup series as a dictionary and reads it back under the same field names, so a field
 * added on one side needs its twin on the other. Reading fills a fresh state field by field, then
 * checks the fields against each other, and replaces the caller's record only at the very end. The
 * first check that fails decides the name reported.
 */
#include "server/grand_cup_state.h"

namespace velkor {

namespace {

Value int_list(const std::vector<int64_t>& numbers) {
  Value list = make_array();
  for (const int64_t number : numbers) list.push_back(number);
  return list;
}

// Appends as it goes, so a failure leaves the earlier numbers in `out`; the callers here pass
// fields of a state that is then dropped.
bool read_ints(const Value& list, std::vector<int64_t>& out) {
  if (!list.is_array()) return false;
  for (const Value& item : list) {
    const std::optional<int64_t> number = to_int(item);
    if (!number) return false;
    out.push_back(*number);
  }
  return true;
}

bool read_keys(const Value& list, std::vector<std::string>& out) {
  if (!list.is_array()) return false;
  for (const Value& item : list) {
    if (!item.is_string()) return false;
    out.push_back(item.get<std::string>());
  }
  return true;
}

bool read_row(const Value& saved, GrandScoreRow& row) {
  if (!saved.is_object()) return false;
  const std::optional<int64_t> total = to_int(member(saved, "total"));
  const std::optional<int64_t> played = to_int(member(saved, "played"));
  const std::optional<int64_t> byes = to_int(member(saved, "byes"));
  // A row needs all three counters; none falls back to 0.
  if (!total || !played || !byes) return false;
  row.total = *total;
  row.played = *played;
  row.byes = *byes;
  return read_ints(member(saved, "places"), row.places);
}

}  // namespace

Value GrandScoreRow::to_value() const {
  return Value{{"total", total}, {"places", int_list(places)}, {"played", played}, {"byes", byes}};
}

Value GrandCupState::to_value() const {
  Value out = make_dict();
  out["id"] = id;
  out["stage"] = stage;
  out["game"] = game;
  // Pools are saved as nested lists to keep their order, because `finished` refers to them by
  // position.
  Value pool_list = make_array();
  for (const auto& pool : pools) {
    Value keys = make_array();
    for (const std::string& key : pool) keys.push_back(key);
    pool_list.push_back(std::move(keys));
  }
  out["pools"] = std::move(pool_list);
  Value rows = make_dict();
  for (const auto& [key, row] : score) rows[key] = row.to_value();
  out["score"] = std::move(rows);
  out["finished"] = int_list(finished);
  out["remaining"] = remaining;
  Value ticks = make_dict();
  // The set becomes a dictionary with true under each key.
  for (const std::string& key : checked) ticks[key] = true;
  out["checked"] = std::move(ticks);
  out["playing"] = playing;
  out["archive"] = archive;
  out["winner"] = winner;
  return out;
}

bool GrandCupState::from_value(const Value& saved, GrandCupState& out, std::string& why) {
  GrandCupState state;
  // Lets each check record its field and leave in one statement.
  auto fail = [&](const char* field) {
    why = field;
    return false;
  };
  if (!saved.is_object()) return fail("series");
  if (!member(saved, "id").is_string()) return fail("id");
  state.id = get_string(saved, "id", "");
  const std::optional<int64_t> stage = to_int(member(saved, "stage"));
  // 3 is accepted because a series that is over is saved too; -1 and 4 are refused.
  if (!stage || *stage < 0 || *stage > 3) return fail("stage");
  state.stage = *stage;
  const std::optional<int64_t> game = to_int(member(saved, "game"));
  if (!game || *game < 0) return fail("game");
  state.game = *game;
  const Value& pools = member(saved, "pools");
  if (!pools.is_array()) return fail("pools");
  for (const Value& pool : pools) {
    std::vector<std::string> keys;
    if (!read_keys(pool, keys)) return fail("pools");
    state.pools.push_back(std::move(keys));
  }
  const Value& score = member(saved, "score");
  if (!score.is_object()) return fail("score");
  for (const auto& [key, row] : score.items()) {
    // The row is created in the map and filled in place; a bad one goes away with the whole local
    // state.
    if (!read_row(row, state.score[key])) return fail("score");
  }
  if (!read_ints(member(saved, "finished"), state.finished)) return fail("finished");
  const std::optional<double> remaining = to_real(member(saved, "remaining"));
  if (!remaining) return fail("remaining");
  state.remaining = *remaining;
  const Value& checked = member(saved, "checked");
  if (!checked.is_object()) return fail("checked");
  for (const auto& [key, tick] : checked.items()) {
    // An entry that reads as false is skipped, not refused: it means the same as no entry.
    if (as_bool(tick, false)) state.checked.insert(key);
  }
  // The type is tested separately because the getter's default would hide a wrong one.
  if (!member(saved, "playing").is_boolean()) return fail("playing");
  state.playing = get_bool(saved, "playing", false);
  if (!member(saved, "archive").is_array()) return fail("archive");
  state.archive = member(saved, "archive");
  if (!member(saved, "winner").is_string()) return fail("winner");
  state.winner = get_string(saved, "winner", "");
  // Has to wait until the pools are read: with 8 of them, 0 to 7 pass and 8 is refused.
  for (const int64_t pool : state.finished) {
    if (pool < 0 || pool >= static_cast<int64_t>(state.pools.size())) return fail("finished");
  }
  // Every player in a pool needs a score row, or the record is refused under "score". The reverse
  // is not asked: a row whose player is in no pool passes.
  for (const auto& pool : state.pools) {
    for (const std::string& key : pool) {
      if (state.score.find(key) == state.score.end()) return fail("score");
    }
  }
  out = std::move(state);
  return true;
}

}  // namespace velkor
