/*
 * Keeps the running tables, moves them through their phases and sends the players what they show.
 * A table exists twice, as a live object in _tables and as a checkpoint in the server state, and
 * _store brings the second up to date from the first. When time moves a table on, it is stored and
 * then broadcast, in that order, because the broadcast builds its frames from the stored form. A
 * player's action instead changes the live table at once and leaves the storing to store_tables.
 * Callers name a table by its id, and an id that is not running gives an empty answer or does
 * nothing.
 */
#include "server/services/live_table_service.h"

#include <algorithm>

#include "server/services/server_host.h"
#include "server/team_table.h"

namespace velkor {

// It is all or nothing: one table that fails its check empties _tables again and leaves the reason
// in _refusal.
bool LiveTableService::restored() {
  _tables.clear();
  _dirty.clear();
  _unstored.clear();
  _online_kept.clear();
  _refusal.clear();
  for (const auto& [id, saved] : host().state().tables) {
    std::string_view check;
    std::unique_ptr<Table> table = TeamTable::from_checkpoint(saved.to_value(), _clock, {}, &check);
    if (!table) {
      // A table that cannot run would lock its players out for ever.
      _refusal = "table " + id + " failed its check of " + std::string(check);
      _tables.clear();
      return false;
    }
    _tables[id] = std::move(table);
  }
  return false;
}

void LiveTableService::adopt(std::unique_ptr<Table> table) {
  // The id is copied and the table stored before the move, after which `table` is empty.
  const std::string id = table->id();
  _store(*table);
  _tables[id] = std::move(table);
  host().mark_modified();
}

Table* LiveTableService::table(const std::string& table_id) {
  const auto found = _tables.find(table_id);
  return found == _tables.end() ? nullptr : found->second.get();
}

void LiveTableService::_store(const Table& table) {
  // A store now settles any store put off earlier, so store_tables does not write the same table
  // again.
  _unstored.erase(table.id());
  TableCheckpoint& saved = host().state().tables[table.id()];
  saved.store(table.d, table.checkpoint_game(), table.history_revision(), table.summaries_revision());
}

void LiveTableService::store_tables() {
  // The ids are moved out first because _store erases from _unstored, which would break a loop
  // over that set itself.
  const std::set<std::string> ids = std::move(_unstored);
  // A moved-from set has no guaranteed content, so it is emptied explicitly.
  _unstored.clear();
  for (const std::string& id : ids) {
    // A table that finished meanwhile has left the state already.
    if (const Table* live = table(id)) _store(*live);
  }
}

Value LiveTableService::_online_keys(const Table& table) const {
  Value keys = make_dict();
  const auto& online = host().online();
  for (const Value& user : get_array(table.d, "users")) {
    if (!user.is_string()) continue;
    const std::string& key = user.get_ref<const std::string&>();  // every poll, every table: no copy
    if (!key.empty() && online.contains(key)) keys[key] = true;
  }
  return keys;
}

const Value& LiveTableService::_online_keys_kept(const Table& table) {
  Value& kept = _online_kept[table.id()];
  // The kept dictionary still holds exactly the seats' online keys, in order?
  const auto& online = host().online();
  // On a table's first poll the kept value is still null, so the comparison is skipped and the
  // dictionary built.
  bool same = kept.is_object();
  auto entry = same ? kept.begin() : Value::iterator();
  // Walks the seats and the kept entries side by side. If a and c were kept and b between them
  // comes online, b meets c and the walk stops; if c goes offline, the walk ends with c left over.
  // Both lead to a rebuild.
  for (const Value& user : get_array(table.d, "users")) {
    if (!same) break;
    if (!user.is_string()) continue;
    const std::string& key = user.get_ref<const std::string&>();
    if (key.empty() || !online.contains(key)) continue;
    // A key twice in the list is one entry: rebuilding is the safe answer.
    same = entry != kept.end() && entry.key() == key;
    if (same) ++entry;
  }
  // `same` has to be tested first: when nothing was kept, `entry` belongs to no dictionary and
  // must not be compared.
  if (!same || entry != kept.end()) kept = _online_keys(table);
  return kept;
}

// Calls `visit` for each seat held by an online person, skipping computer seats. It stops at the
// shorter of the seat count and the user list. The key passed is a local copy that lasts only for
// the call, so a visitor that needs it later must copy it.
template <class Visit>
void LiveTableService::_each_online_seat(const Table& table, Visit visit) {
  const Value& users = get_array(table.d, "users");
  const auto& online = host().online();
  for (int i = 0; i < table.seat_count() && i < static_cast<int>(users.size()); ++i) {
    const std::string key = as_string(users[static_cast<std::size_t>(i)], "");
    if (!table.is_bot(i) && online.contains(key)) visit(key, i);
  }
}

void LiveTableService::_broadcast(Table& table) {
  std::vector<int> seats;
  // Indexed by seat number, not by position in `seats`; seats that get no snapshot keep an empty
  // key.
  std::vector<std::string> keys(static_cast<std::size_t>(std::max(0, table.seat_count())));
  _each_online_seat(table, [&](const std::string& key, int seat) {
    seats.push_back(seat);
    keys[static_cast<std::size_t>(seat)] = key;
  });
  // The table was stored just before: each seat's history, the bulk of its
  // snapshot, is spliced in from the saved form's kept encoding.
  const auto saved = host().state().tables.find(table.id());
  const bool stored = saved != host().state().tables.end();
  // So are the seats' records, which every snapshot shows.
  const Value* stored_rows = stored ? &get_array(saved->second.game(), "participants") : nullptr;
  // The rows of the other seats, alike in every snapshot, are encoded once.
  const bool alike = table.rows_shown_alike();
  std::vector<std::string> shared_rows(alike ? static_cast<std::size_t>(table.seat_count()) : 0);
  table.lend_snapshots(seats, [&](int seat, const Value& snapshot) {
    const std::string& key = keys[static_cast<std::size_t>(seat)];
    std::string frame;
    // When splicing is not possible, the frame is dropped and the snapshot goes out by the plain
    // send, so the player gets it either way.
    const bool spliced = stored && (alike ? saved->second.append_snapshot(frame, snapshot, seat, shared_rows)
                                          : saved->second.append_snapshot(frame, snapshot, seat));
    if (spliced) {
      host().send_frame(key, snapshot, std::move(frame));
    } else {
      host().send(key, snapshot);
    }
  }, stored_rows);
}

void LiveTableService::release_table(const std::string& table_id) {
  const Table* live = table(table_id);
  if (live == nullptr) return;
  _each_online_seat(*live, [&](const std::string& key, int seat) {
    Value clock = live->clock_for(seat);
    clock["paused"] = false;
    host().send(key, clock);
  });
}

void LiveTableService::advance_table(const std::string& table_id, double dt) {
  Table* live = table(table_id);
  if (live == nullptr) return;
  if (live->phase() == "finished") {
    _finish(table_id);  // a table restored at its end
    return;
  }
  // A changed turn number is the sign of a phase step. While it stays the same, the poll ends
  // early and nothing is stored, sent or measured.
  const int64_t turn = live->turn();
  PollPhases& phases = host().metrics().last_poll;
  const int64_t step_began = host().tick_us();
  live->advance(dt, _online_keys_kept(*live));
  if (live->turn() == turn) return;
  const int64_t stepped = host().tick_us();
  // The three times join end to end. With the start at 100, the step done at 400, the store at 450
  // and the broadcast at 700, they grow by 300, 50 and 250.
  phases.step_us += stepped - step_began;
  ++phases.tables_stepped;
  if (live->phase() == "battle") {
    phases.duels_reused += live->last_fight().reused;
    phases.duels_finished += live->last_fight().finished;
    phases.duels_fresh += live->last_fight().fresh;
  }
  // A phase step: this poll's journal record holds it before anyone sees it.
  // It changes nothing but the table, so the table's own entry is enough;
  // rewriting every account and table for it would stall the poll.
  live->dirty = false;
  if (live->phase() == "finished") {
    // `live` is not touched after this call, and a finished table skips the store and broadcast
    // below.
    _finish(table_id);
    return;
  }
  // Has to precede _broadcast, which splices histories and seat records from the form saved here.
  _store(*live);
  const int64_t stored = host().tick_us();
  phases.store_us += stored - stepped;
  host().mark_table_changed(table_id);
  // In the silent end the step is still stored and marked as changed, but the players are sent
  // nothing.
  if (!_silent_end(*live)) _broadcast(*live);
  phases.broadcast_us += host().tick_us() - stored;
}

void LiveTableService::prepare_duels(const std::string& table_id, int64_t until_us) {
  if (Table* live = table(table_id)) live->prepare_duels(until_us);
}

Value LiveTableService::snapshot(const std::string& table_id, int seat, bool with_history) {
  Table* live = table(table_id);
  return live == nullptr ? Value() : live->snapshot(seat, with_history);
}

Value LiveTableService::act(const std::string& table_id, int seat, const Value& request) {
  Table* live = table(table_id);
  if (live == nullptr || seat < 0 || seat >= live->seat_count()) return Value();
  // Remembered from before the action, so that a new receipt is noticed even when the table does
  // not call itself dirty: 4 before and 5 after is enough to store it.
  const int64_t last = get_int(live->seat(seat), "last", 0);
  const Value reply = live->act(seat, request);
  // A new receipt is part of the table too: a repeat must find it after a crash.
  if (live->dirty || get_int(live->seat(seat), "last", 0) != last) {
    live->dirty = false;
    _store_later(table_id);
    // Kept until take_dirty asks for it.
    _dirty[table_id] = true;
  }
  return reply;
}

bool LiveTableService::take_dirty(const std::string& table_id) {
  const auto found = _dirty.find(table_id);
  if (found == _dirty.end()) return false;
  // The mark is used up by asking: a second call answers false until another action sets it again.
  _dirty.erase(found);
  return true;
}

Value LiveTableService::pulse_clock(const std::string& table_id, int seat, bool paused) {
  Table* live = table(table_id);
  if (live == nullptr || seat < 0 || seat >= live->seat_count()) return Value();
  // The same choice as in pulse_frame: in the silent end the clock last shown, otherwise the live
  // one.
  const SeatClock* frozen = _frozen_clock(*live, seat);
  Value clock = frozen != nullptr ? frozen->to_value() : live->clock_for(seat);
  clock["paused"] = paused;
  return clock;
}

bool LiveTableService::pulse_frame(const std::string& table_id, int seat, bool paused, std::string& frame,
                                   std::optional<SeatClock>& shown) {
  Table* live = table(table_id);
  // On false, `frame` and `shown` are left as the caller passed them.
  if (live == nullptr || seat < 0 || seat >= live->seat_count()) return false;
  if (const SeatClock* frozen = _frozen_clock(*live, seat)) {
    frame = frozen->pulse_frame(paused);
    // A copy, because `frozen` points into the connection's own record.
    shown = *frozen;
    return true;
  }
  // append_clock adds to the string, so whatever the caller's buffer still holds must go first.
  frame.clear();
  shown = live->append_clock(frame, seat, paused);
  return true;
}

const SeatClock* LiveTableService::_frozen_clock(const Table& live, int seat) {
  // Null means that the live clock applies. That is so outside the silent end, and in it for a
  // seat whose player is offline or has not been shown a clock yet.
  if (!_silent_end(live)) return nullptr;
  // Only computer seats play on at full speed: the players keep the clock
  // they last saw until the finish.
  const Value& users = get_array(live.d, "users");
  const auto index = static_cast<std::size_t>(seat);
  if (index >= users.size() || !users[index].is_string()) return nullptr;
  const auto online = host().online().find(users[index].get_ref<const std::string&>());
  const ConnectionRecord* record = online == host().online().end() ? nullptr : host().client(online->second);
  return record != nullptr && record->visible_clock ? &*record->visible_clock : nullptr;
}

bool LiveTableService::_silent_end(const Table& table) {
  // True once the phase has no more than BOTS_ONLY_PHASE left, the game is not over and only
  // computer seats still play.
  return table.left() <= Table::BOTS_ONLY_PHASE && table.phase() != "finished" && table._only_bots_left();
}

// Null both when no such table runs and when the running one is not a team table.
TeamTable* LiveTableService::team_table(const std::string& table_id) { return dynamic_cast<TeamTable*>(table(table_id)); }

std::string LiveTableService::_online_key(const Table& table, int seat) const {
  const Value& users = get_array(table.d, "users");
  // An empty string stands for a seat out of range, a computer seat or an offline player, so
  // callers need just one test.
  if (seat < 0 || seat >= table.seat_count() || table.is_bot(seat) || static_cast<std::size_t>(seat) >= users.size()) {
    return {};
  }
  const std::string key = as_string(users[static_cast<std::size_t>(seat)], "");
  return host().online().contains(key) ? key : std::string();
}

void LiveTableService::notify_support(const std::string& table_id, int seat) {
  const TeamTable* team = team_table(table_id);
  if (team == nullptr || seat < 0 || seat >= team->seat_count()) return;
  const Value packet = team->support_packet(seat);
  // The first seat of the player's team. With teams of three, seat 4 is in team 1, so `first` is 3
  // and the loop visits 3, 4 and 5, passing over 4 itself.
  const int first = TeamTable::team_of(seat) * TeamTable::TEAM_SIZE;
  for (int mate = first; mate < first + TeamTable::TEAM_SIZE; ++mate) {
    if (mate == seat || !team->can_signal(mate)) continue;
    if (const std::string key = _online_key(*team, mate); !key.empty()) host().send(key, packet);
  }
}

void LiveTableService::shop_presence(const std::string& key, bool offline) {
  const auto seated = host().state().membership.find(key);
  if (seated == host().state().membership.end()) return;
  // Copied, so the id does not depend on the membership entry staying in place.
  const std::string table_id = seated->second;
  TeamTable* team = team_table(table_id);
  if (team == nullptr) return;
  const Value& users = get_array(team->d, "users");
  // Stays -1 when the table does not list the player, and the check below then ends the call.
  int seat = -1;
  for (std::size_t i = 0; i < users.size(); ++i) {
    if (as_string(users[i], "") == key) seat = static_cast<int>(i);
  }
  if (seat < 0 || seat >= team->seat_count()) return;
  team->set_dropped(seat, offline);
  if (team->phase() == "shop") {
    notify_support(table_id, seat);
  } else if (team->phase() == "hero") {
    // Cancelled before the snapshots are made, so the teammates see the table without these
    // exchanges.
    team->cancel_exchanges(seat);
    const int first = TeamTable::team_of(seat) * TeamTable::TEAM_SIZE;
    // The pause is the host's knowledge, not the table's, so it is worked out once here and
    // written into each snapshot.
    const bool paused = host().flags().disk_error || host().table_held(table_id);
    for (int mate = first; mate < first + TeamTable::TEAM_SIZE; ++mate) {
      const std::string mate_key = mate == seat ? std::string() : _online_key(*team, mate);
      if (mate_key.empty()) continue;
      Value snapshot = team->snapshot(mate, true);
      snapshot["paused"] = paused;
      host().send(mate_key, snapshot);
    }
  }
  // The change is put down for storing right here. Left set, the flag would make the next action
  // in act count as a change even if it did nothing.
  team->dirty = false;
  _store_later(table_id);
  host().mark_table_changed(table_id);
}

ReturnView::Seat LiveTableService::return_seat(const std::string& table_id, int seat) {
  Table* live = table(table_id);
  // Answers a default view when the table no longer runs or the seat is out of range.
  if (live == nullptr || seat < 0 || seat >= live->seat_count()) return {};
  ReturnView::Seat view;
  view.technical = get_bool(live->seat(seat), "technical", false);
  view.eliminated = live->participant(seat).eliminated;
  view.teams = live->teams();
  view.cup = live->in_team_cup();
  view.round = live->game.round;
  view.phase = live->phase();
  return view;
}

}  // namespace velkor
