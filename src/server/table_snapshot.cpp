/*
 * Builds the state that one seat of a table is sent: its own record in full, its rivals cut down
 * to what the phase shows of them, and the outcome once a round is settled. snapshot assembles it
 * with _participant_rows and _opponent_of. For several seats, lend_snapshots builds the public
 * rows and the round report once, points the table's shared pointers at them and calls
 * lend_snapshot seat by seat. Heavy parts are moved into a snapshot, shown to the callback and
 * moved back before the next seat is served.
 */
#include <algorithm>
#include <array>
#include <cassert>
#include <optional>
#include <utility>

#include "battle/pace.h"
#include "catalog/game_database.h"
#include "core/value_sizing.h"
#include "server/table.h"
#include "server/table_clock.h"

namespace velkor {

namespace {

// The keys of a seat that every other seat may see, in the row's order.
constexpr std::array<std::string_view, 26> PUBLIC_KEYS = {
    "id",        "name",      "bot",        "nick_tag",  "player_nickname",   "hero_id",   "hero_name",
    "level",     "hp",        "wins",       "losses",    "streak",            "eliminated", "elimination_round",
    "placement", "technical", "points",     "build",     "relics",            "tactical_relic", "recipe",
    "path",      "awakening", "first_move", "first_ritual", "seal"};

// The row's own keys before the public ones, and room for a team table's.
constexpr std::size_t PUBLIC_ROW_KEYS = 10 + PUBLIC_KEYS.size() + 4;
// Every key a snapshot may hold beyond its clock's.
constexpr std::size_t SNAPSHOT_KEYS = 24;

}  // namespace

// Starts from neutral values, such as gold 0 and no shop offers, then takes over just the keys
// listed in PUBLIC_KEYS. A new participant field therefore stays hidden until it is listed there.
// `recipe` is in both sets, so the real one replaces the neutral one when the record has it.
Value Table::_public(const Participant& p) const {
  Value row = make_dict(PUBLIC_ROW_KEYS);
  row["is_player"] = false;
  row["profile"] = make_dict();
  row["order"] = "";
  row["recipe"] = "";
  row["shop_offers"] = make_array();
  row["gold"] = 0;
  row["income_info"] = make_dict();
  row["frozen"] = false;
  row["free_reroll_used"] = false;
  const bool seated = p.id >= 0 && p.id < seat_count();
  row["lot"] = seated ? get_int(seat(static_cast<int>(p.id)), "lot", 0) : 0;
  if (const Value* stored = _stored_row(p)) {
    for (const std::string_view key : PUBLIC_KEYS) {
      const auto found = stored->find(key);
      if (found != stored->end()) row[std::string(key)] = *found;
    }
    return row;
  }
  Value full = p.to_value();
  for (const std::string_view key : PUBLIC_KEYS) {
    const auto found = full.find(key);
    if (found != full.end()) row[std::string(key)] = std::move(*found);
  }
  return row;
}

// Finds the ready-made record of p in the list given to lend_snapshots. Null tells the caller to
// build it with to_value. The address is compared as well as the id, since a copied participant
// can carry a seat's id and other contents.
const Value* Table::_stored_row(const Participant& p) const {
  if (_stored_rows == nullptr || p.id < 0 || p.id >= seat_count()) return nullptr;
  // Only the table's own seat: a record of anyone else is built.
  if (&p != &participant(static_cast<int>(p.id))) return nullptr;
  return &(*_stored_rows)[static_cast<std::size_t>(p.id)];
}

Value Table::clock_for(int i) const { return TableClock::read(*this, i).to_value(); }

// Gives a null Value for a seat out of range. Although const, it can move the shared public rows
// into its result while lend_snapshots runs, so a caller there has to pass that result to
// _return_public_rows.
Value Table::snapshot(int i, bool include_history) const {
  if (i < 0 || i >= seat_count()) return Value();
  const Value& s = seat(i);
  const std::string now = phase();
  const bool settled = now == "results" || now == "finished";

  Value snap = clock_for(i);
  // Room first: growing would copy every entry made so far.
  if (snap.is_object()) snap.get_ref<Value::object_t&>().reserve(snap.size() + SNAPSHOT_KEYS);
  snap["type"] = "match";
  snap["phase"] = now;
  snap["rev"] = get_int(s, "rev", 0);
  const int64_t n = get_int(s, "last", 0);
  snap["n"] = n;
  snap["cup"] = get_bool(d, "cup", false);
  snap["friendly"] = friendly();
  snap["filled"] = filled();
  snap["round"] = game.round;
  snap["player_id"] = i;
  Value schools = make_array();
  for (const std::string& school : game.active_schools) schools.push_back(school);
  snap["active_schools"] = std::move(schools);
  Value blocked = make_array();
  for (const std::string& school : game.blocked_schools) blocked.push_back(school);
  snap["blocked_schools"] = std::move(blocked);
  snap["pending_relics"] = get_array(s, "relics");
  Value pairs = make_array();
  for (const PairEntry& pair : game.current_pairs) {
    Value row = pair.to_value();
    row.erase("wall");
    pairs.push_back(std::move(row));
  }
  snap["current_pairs"] = std::move(pairs);
  snap["bye_id"] = game.bye_id;
  // The -1 and the empty summary remain for a seat in no pair, and for a team table in a settled
  // phase, which returns before _opponent_of is called.
  snap["current_opponent_id"] = -1;
  snap["last_round_report"] = make_dict();
  snap["last_player_summary"] = make_dict();

  if (get_bool(s, "technical", false)) snap["technical_out"] = true;
  const Value& receipts = get_dict(s, "receipts");
  // Receipts are keyed by decimal text: with `last` at 7 the entry "7" is looked up, and if there
  // is none the snapshot has no last_receipt.
  if (const std::string key = std::to_string(n); receipts.contains(key)) snap["last_receipt"] = receipts[key];
  if (now == "results" && !teams()) snap["last_card_id"] = _last_round_card(s, game.round);
  if (include_history || settled) snap["history"] = get_array(s, "history");

  snap["participants"] = _participant_rows(i, now);

  if (!settled) {
    _opponent_of(i, snap, false);
    return snap;
  }
  // Copied even when shared, because player_result is written into it below and differs from seat
  // to seat.
  snap["last_round_report"] =
      _shared_round_report != nullptr ? *_shared_round_report : game.last_round_report.to_value();
  if (teams()) {
    if (!training()) {
      Value& rows = snap["participants"];
      for (int j = 0; j < seat_count() && j < static_cast<int>(rows.size()); ++j) {
        rows[static_cast<std::size_t>(j)]["disconnected"] = j != i && get_real(seat(j), "offline", 0.0) > 0.0;
      }
    }
    return snap;
  }
  snap["last_round_report"]["player_result"] = make_dict();
  _opponent_of(i, snap, true);
  return snap;
}

// Shows seat i's snapshot to `use` without copying its history or round summary. Both are swapped
// out of the state for empty ones, moved into the finished snapshot and moved back after the call.
// While `use` runs, the table holds the empty ones, so the callback must read these parts from the
// snapshot and keep no reference to it.
void Table::lend_snapshot(int i, const std::function<void(const Value&)>& use) {
  if (i < 0 || i >= seat_count() || !seat(i).is_object() || !seat(i).contains("history") ||
      !seat(i)["history"].is_array()) {
    Value snap = snapshot(i);
    use(snap);
    _return_public_rows(snap);
    return;
  }
  // The seat's summary, when the snapshot shows it: the slot of its pair.
  std::optional<std::size_t> summary_slot;
  int64_t my_side = 0;
  const std::string now = phase();
  if ((now == "results" || now == "finished") && !teams()) {
    const Value& plain = get_array(d, "summaries");
    for (std::size_t slot = 0; slot < game.current_pairs.size(); ++slot) {
      const PairEntry& pair = game.current_pairs[slot];
      if (!pair.holds(i)) continue;
      // Pairs and summaries share their index. A summary is lent only if it is an object, as
      // my_side is set on it below: in a pair with a = 2 and b = 5, seat 5 gets my_side 1.
      if (slot < plain.size() && plain[slot].is_object()) summary_slot = slot;
      my_side = pair.a == i ? 0 : 1;
      break;
    }
  }
  Value history = std::exchange(seat(i)["history"], make_array());
  Value lent_summary;
  if (summary_slot) lent_summary = std::exchange(d["summaries"][*summary_slot], make_dict());
  // Whatever `use` does, the state gets its parts back, found again by
  // position rather than kept as references into it.
  struct Restore {
    Table& table;
    int seat;
    std::optional<std::size_t> summary_slot;
    Value& history;
    Value& lent_summary;
    ~Restore() {
      if (seat < table.seat_count() && table.seat(seat).is_object()) table.seat(seat)["history"] = std::move(history);
      if (!summary_slot) return;
      Value& plain = table.d["summaries"];
      if (plain.is_array() && *summary_slot < plain.size()) plain[*summary_slot] = std::move(lent_summary);
    }
  } restore{*this, i, summary_slot, history, lent_summary};

  Value snap = snapshot(i);
  // If the snapshot left the history out, it stays in the local and Restore puts it back from
  // there.
  const bool shows_history = snap.is_object() && snap.contains("history");
  const bool shows_summary = summary_slot && snap.is_object() && snap.contains("last_player_summary");
  if (shows_history) snap["history"] = std::move(history);
  std::optional<Value> old_side;
  if (shows_summary) {
    // As the copy would read: the stored summary with the seat's side set.
    if (lent_summary.contains("my_side")) old_side = lent_summary["my_side"];
    lent_summary["my_side"] = my_side;
    snap["last_player_summary"] = std::move(lent_summary);
  }
  use(snap);
  _return_public_rows(snap);
  // Has to happen before the function returns, when Restore moves these two locals into the
  // table's state.
  if (shows_history) history = std::move(snap["history"]);
  if (shows_summary) {
    lent_summary = std::move(snap["last_player_summary"]);
    // The summary goes back with the my_side it came with, or with none, so the seat's view leaves
    // no mark in the state.
    if (old_side) {
      lent_summary["my_side"] = std::move(*old_side);
    } else {
      lent_summary.erase("my_side");
    }
  }
}

void Table::lend_snapshots(const std::vector<int>& seats, const std::function<void(int seat, const Value&)>& use) {
  lend_snapshots(seats, use, nullptr);
}

// Builds the public rows once for all the seats served: where rivals' public rows are shown, 8
// separate snapshots would build 8 × 7 = 56 of them, while here 8 are passed along. stored_rows is
// borrowed for the length of the call, and a list of the wrong length is ignored.
void Table::lend_snapshots(const std::vector<int>& seats, const std::function<void(int seat, const Value&)>& use,
                           const Value* stored_rows) {
  const bool rows_fit = stored_rows != nullptr && stored_rows->is_array() &&
                        stored_rows->size() == static_cast<std::size_t>(seat_count());
  // The records must be the seats' own: a stale list would show old rows.
  assert(!rows_fit || [&] {
    for (int j = 0; j < seat_count(); ++j) {
      if ((*stored_rows)[static_cast<std::size_t>(j)] != participant(j).to_value()) return false;
    }
    return true;
  }());
  struct Stored {
    const Value*& rows;
    ~Stored() { rows = nullptr; }
  } stored{_stored_rows};
  // Set before the rows are built, because _public looks for stored records through it.
  _stored_rows = rows_fit ? stored_rows : nullptr;
  std::vector<Value> rows;
  rows.reserve(static_cast<std::size_t>(seat_count()));
  for (int j = 0; j < seat_count(); ++j) rows.push_back(_public(participant(j)));
  // Only a settled round's snapshots show the report.
  const std::string now = phase();
  const bool settled = now == "results" || now == "finished";
  const Value report = settled ? game.last_round_report.to_value() : Value();
  // Declared after the rows and the report, so it is destroyed first and the table is not left
  // pointing at dead locals.
  struct Share {
    std::vector<Value>*& rows;
    const Value*& report;
    ~Share() {
      rows = nullptr;
      report = nullptr;
    }
  } share{_shared_public_rows, _shared_round_report};
  _shared_public_rows = &rows;
  _shared_round_report = settled ? &report : nullptr;
  for (const int i : seats) lend_snapshot(i, [&](const Value& snapshot) { use(i, snapshot); });
}

// Refills the shared rows that _participant_rows moved out; a moved-from Value is null, which
// marks its slot as lent. After seat 2's snapshot at a table of four, slots 0, 1 and 3 come back.
// Slot 2 still holds its public row and is skipped, which keeps seat 2's full record out of the
// rows shown to others.
void Table::_return_public_rows(Value& snap) {
  if (_shared_public_rows == nullptr || !snap.is_object()) return;
  const auto rows = snap.find("participants");
  if (rows == snap.end() || !rows->is_array()) return;
  std::vector<Value>& shared = *_shared_public_rows;
  for (std::size_t j = 0; j < shared.size() && j < rows->size(); ++j) {
    if (shared[j].is_null()) shared[j] = std::move((*rows)[j]);
  }
}

// Gives one row per seat in seat order; snapshot and _return_public_rows rely on index j being
// seat j. A rival's row depends on the phase: little more than a name and lot in "hero", the
// stored `revealed` row in "shop", and otherwise the public row.
Value Table::_participant_rows(int i, const std::string& now) const {
  Value rows = make_array(static_cast<std::size_t>(seat_count()));
  const Value& revealed = get_array(d, "revealed");
  for (int j = 0; j < seat_count(); ++j) {
    const TournamentSeat& p = participant(j);
    const int64_t lot = get_int(seat(j), "lot", 0);
    if (j == i) {
      Value own;
      if (const Value* stored = _stored_row(p)) {
        // Copied once into a record with room for the lot.
        own = make_dict(stored->size() + 1);
        for (const auto& [key, value] : stored->items()) own.get_ref<Value::object_t&>().emplace_back(key, value);
      } else {
        own = p.to_value();
      }
      own["lot"] = lot;
      rows.push_back(std::move(own));
    } else if (now == "hero") {
      Value row{{"id", p.id}, {"name", p.name}, {"nick_tag", p.nick_tag.value_or("")}, {"lot", lot}};
      if (is_bot(j)) row["bot"] = true;
      rows.push_back(std::move(row));
    } else if (now == "shop" && static_cast<std::size_t>(j) < revealed.size()) {
      // Rivals are shown as they stood when the round was prepared.
      Value row = revealed[static_cast<std::size_t>(j)];
      // Both are in PUBLIC_KEYS, yet a rival's are withheld in this phase.
      row.erase("first_move");
      row.erase("first_ritual");
      rows.push_back(std::move(row));
    } else if (_shared_public_rows == nullptr) {
      rows.push_back(_public(p));
    } else if (Value& shared = (*_shared_public_rows)[static_cast<std::size_t>(j)]; shared.is_null()) {
      rows.push_back(_public(p));  // not given back: made afresh
    } else if (!teams()) {
      // Lent, not copied: the snapshot is only encoded and gives it back.
      rows.push_back(std::move(shared));
    } else {
      rows.push_back(shared);  // a team snapshot marks its rows
    }
  }
  return rows;
}

// Finds the seat's pair, whose index also serves the report's entries and the stored summaries.
// Those two lists can be shorter, and then the defaults set by snapshot stay. With `settled`, snap
// must already hold last_round_report as an object.
void Table::_opponent_of(int i, Value& snap, bool settled) const {
  const Value& plain_summaries = get_array(d, "summaries");
  for (std::size_t slot = 0; slot < game.current_pairs.size(); ++slot) {
    const PairEntry& pair = game.current_pairs[slot];
    if (!pair.holds(i)) continue;
    snap["current_opponent_id"] = pair.a == i ? pair.b : pair.a;
    if (!settled) return;
    const std::vector<MatchEntry>& entries = game.last_round_report.entries;
    if (slot < entries.size()) {
      // Marked on a copy, since is_player holds for the seat being shown and the game's report is
      // common to all.
      MatchEntry entry = entries[slot];
      entry.is_player = true;
      snap["last_round_report"]["player_result"] = entry.to_value();
    }
    if (slot < plain_summaries.size()) {
      Value summary = plain_summaries[slot];
      summary["my_side"] = pair.a == i ? 0 : 1;
      snap["last_player_summary"] = std::move(summary);
    }
    return;
  }
}

// Returns the skill of the seat's newest card action in this round, or an empty text. If the log
// ends with a buy and then a row with some other verb, that last row is skipped and the buy's
// skill is returned. A skill the database does not know is passed over and older rows are tried.
std::string Table::_last_round_card(const Value& seat_state, int round) {
  static constexpr std::array<std::string_view, 5> CARD_VERBS = {"buy", "sell", "improve", "temper", "reforge"};
  const Value& log = get_array(seat_state, "log");
  for (auto row = log.rbegin(); row != log.rend(); ++row) {
    if (!row->is_array() || row->size() < 4) continue;
    if (as_int((*row)[0], -1) != round || !(*row)[0].is_number_integer()) continue;
    const std::string verb = as_string((*row)[1], "");
    if (std::find(CARD_VERBS.begin(), CARD_VERBS.end(), verb) == CARD_VERBS.end()) continue;
    const std::string skill = as_string((*row)[3], "");
    if (!skill.empty() && GameDatabase::has_skill(skill)) return skill;
  }
  return "";
}

}  // namespace velkor
