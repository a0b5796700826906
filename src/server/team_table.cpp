/*
 * Creates, advances and restores a team match on top of the solo Table. Creation lets the base
 * build its record, adds the team keys to the match, participants and seats, and then opens the
 * draft. Restoring runs the other way: the saved team keys are checked first, and only then does
 * the base load the record. The helpers at the top do that checking and change nothing.
 */
#include "server/team_table.h"

#include <algorithm>
#include <set>

#include "battle/team_round_report.h"
#include "catalog/game_database.h"

namespace velkor {

namespace {

bool int_in(const Value& value, int64_t low, int64_t high) {
  // The type is tested before the value is read, so text, null and floating-point numbers such as
  // 2.0 are refused rather than converted.
  return value.is_number_integer() && value.get<int64_t>() >= low && value.get<int64_t>() <= high;
}

bool pair_of_ints(const Value& value, int64_t low, int64_t high) {
  return value.is_array() && value.size() == 2 && int_in(value[0], low, high) && int_in(value[1], low, high);
}

bool valid_report(const Value& value) {
  TeamRoundReport report;
  return TeamRoundReport::from_value(value, report) == Error::ok;
}

bool valid_draft(const Value& draft) {
  if (!draft.is_object()) return false;
  const Value& order = member(draft, "order");
  if (!order.is_array() || order.size() != TeamTable::SEATS) return false;
  std::set<int64_t> seats;
  for (const Value& seat : order) {
    if (!int_in(seat, 0, TeamTable::SEATS - 1)) return false;
    seats.insert(seat.get<int64_t>());
  }
  // With six entries all within 0 to 5, six distinct values prove that each seat picks once; 0, 0,
  // 1, 2, 3, 4 gives five and is refused. `at` may equal 6, the state after the last pick.
  if (seats.size() != TeamTable::SEATS || !int_in(member(draft, "at"), 0, TeamTable::SEATS)) return false;
  const Value& automatic = member(draft, "auto");
  const Value& offers = member(draft, "offers");
  if (!automatic.is_array() || !offers.is_array()) return false;
  for (const Value& seat : automatic) {
    if (!int_in(seat, 0, TeamTable::SEATS - 1)) return false;
  }
  for (const Value& offer : offers) {
    if (!pair_of_ints(offer, 0, TeamTable::SEATS - 1)) return false;
  }
  return true;
}

// The keys only a team table has; the base checks cover the rest.
bool valid_team_state(const Value& saved) {
  const Value& table = member(saved, "table");
  const Value& participants = member(member(saved, "game"), "participants");
  if (member(table, "teams") != Value(true)) return false;
  if (!participants.is_array() || participants.size() != TeamTable::SEATS) return false;
  for (std::size_t i = 0; i < participants.size(); ++i) {
    // The saved team must match the one the seat number gives: seat 4 needs 4 / 3 = 1.
    if (member(participants[i], "team") != Value(static_cast<int64_t>(TeamTable::team_of(static_cast<int>(i))))) {
      return false;
    }
  }
  if (has_member(table, "training") && !member(table, "training").is_boolean()) return false;
  if (!pair_of_ints(member(table, "health"), 0, TeamTable::TEAM_LIVES)) return false;
  if (!pair_of_ints(member(table, "rounds"), 0, GameSession::ROUND_LIMIT)) return false;
  // The key is absent until the match is decided, so only a present value is checked.
  if (has_member(table, "winner") && !int_in(member(table, "winner"), 0, 1)) return false;
  const Value& archive = member(table, "archive");
  if (!archive.is_array() || !std::all_of(archive.begin(), archive.end(), valid_report)) return false;
  if (!valid_draft(member(table, "draft"))) return false;
  // A round fought and not yet settled carries its report.
  if (get_string(table, "phase", "") == "battle") {
    const Value& fight = member(table, "fight");
    if (!valid_report(member(fight, "report")) || !int_in(member(fight, "winner_survivors"), 0, 3)) return false;
  }
  return true;
}

}  // namespace

TeamTable::TeamTable(const Clock& clock, KeySource keys) : Table(clock, std::move(keys)) {}

std::unique_ptr<Table> TeamTable::from_checkpoint(const Value& saved, const Clock& clock, KeySource keys,
                                                  std::string_view* refused_check) {
  // The flag picks the class before anything is validated, so a record without an exact true is
  // judged by the solo checks alone.
  std::unique_ptr<Table> table = member(member(saved, "table"), "teams") == Value(true)
                                     ? std::make_unique<TeamTable>(clock, std::move(keys))
                                     : std::make_unique<Table>(clock, std::move(keys));
  if (!table->load_checkpoint(saved)) {
    if (refused_check != nullptr) *refused_check = table->refused_check();
    return nullptr;
  }
  return table;
}

void TeamTable::create(const std::string& id, const std::vector<std::string>& users, const Value& accounts, bool cup,
                       int64_t roll, bool /*friendly*/) {
  Table::create(id, users, accounts, cup, roll, false);
  d["teams"] = true;
  d["training"] = _training_pending;
  // Must follow the `training` line, because the binding depends on that flag.
  _bind_state();  // a practice table's seeds are the plain hashes
  d["health"] = Value::array({TEAM_LIVES, TEAM_LIVES});
  d["rounds"] = Value::array({0, 0});
  d["archive"] = make_array();
  for (int i = 0; i < seat_count(); ++i) {
    Participant& p = participant(i);
    p.extra["team"] = team_of(i);
    p.extra["support"] = -1;
    p.extra["support_request"] = false;
    p.extra["opening_school"] = "";
    p.extra["opening_direct"] = false;
    // Every participant starts with the team's full 100 lives as its own hp, matching `health`.
    p.hp = static_cast<double>(TEAM_LIVES);
    Value& s = seat(i);
    s["prefer"] = "";
    s["pledge"] = "";
    s["dropped"] = false;
    s["intercepted"] = false;
    s["opening_card"] = "";
  }
  _open_draft();
}

void TeamTable::create_training(const std::string& id, const std::vector<std::string>& users, const Value& accounts,
                                int64_t roll) {
  // create() has no training parameter, so the flag travels through this member. It is cleared
  // afterwards so that a later plain create() on the same table is not marked as practice.
  _training_pending = true;
  create(id, users, accounts, false, roll);
  _training_pending = false;
}

bool TeamTable::advance(double dt, const Value& online) {
  // A decided match ends with its last results; the base rule (one seat
  // left alive) does not hold for teams.
  if (phase() == "results" && winner() >= 0 && left() - dt <= 0.0) {
    d["elapsed"] = elapsed() + dt;
    _phase("finished", 0.0);
    return true;
  }
  return Table::advance(dt, online);
}

bool TeamTable::load_checkpoint(const Value& saved) {
  // The team keys are checked before the base adopts anything, so a refused
  // record leaves the table untouched.
  if (!valid_team_state(saved)) return _refuse("the team state");
  if (!Table::load_checkpoint(saved)) return false;
  // Signal times are not part of the saved record, so any this object held from earlier use are
  // cleared.
  _request_changed.fill(NEVER);
  _signal_changed.fill(NEVER);
  // Nobody is connected to a table that has just been restored: a draft
  // turn that times out now is taken for a seat that was cut off.
  if (phase() == "hero") {
    for (int i = 0; i < seat_count(); ++i) {
      // Computer seats have no connection to lose and keep their saved mark.
      if (!is_bot(i)) seat(i)["dropped"] = true;
    }
  }
  return true;
}

}  // namespace velkor
