/*
 * Runs the life of a party room: it is created or entered by code, gathers ready members, is
 * locked for a match, and is released or restored afterwards. `request` takes the client messages
 * and hands them to `_create`, `_enter`, `_search` or `leave`, which return a refusal text or an
 * empty string. `rooms` and `owner` are changed together, so a key's room can be found through its
 * code. Members who drop stay in the room with a deadline, and `expire` later removes them unless
 * the room is in a match. The two restore methods stage their rooms first and commit them only
 * after the whole save has passed.
 */
#include <algorithm>
#include <cstdio>

#include "catalog/game_database.h"
#include "run/player_profile.h"
#include "server/team_parties.h"

namespace velkor {

namespace {

// The type check has to come first, because `get_ref` throws on a value of another type.
bool known_hero(const Value& value) {
  if (!value.is_string()) return false;
  const auto& id = value.get_ref<const std::string&>();
  return std::find(GameDatabase::HERO_ORDER.begin(), GameDatabase::HERO_ORDER.end(), id) !=
         GameDatabase::HERO_ORDER.end();
}

// A present member that is not `false`: the "present and not false" of the room rules.
bool set_and_not_false(const Value& msg, std::string_view key) {
  // Presence alone is not enough and truth is not required: a number 0 or an empty text counts as
  // set, only an absent member or a plain `false` does not.
  if (!has_member(msg, key)) return false;
  const Value& value = member(msg, key);
  return !(value.is_boolean() && !value.get<bool>());
}

Value key_list(const std::vector<std::string>& keys) {
  Value list = make_array();
  for (const std::string& key : keys) list.push_back(key);
  return list;
}

// The keys of a saved member list; false when it is no list of strings.
bool read_keys(const Value& value, std::vector<std::string>& out) {
  if (!value.is_array()) return false;
  // A bad item further on leaves the keys read so far in `out`, so callers must drop the list when
  // the answer is false.
  out.clear();
  for (const Value& item : value) {
    if (!item.is_string()) return false;
    out.push_back(item.get<std::string>());
  }
  return true;
}

}  // namespace

std::string TeamParties::request(const std::string& key, const Value& msg, Queues& queues, AccountBook& accounts,
                                 double now) {
  const std::string type = get_string(msg, "type", "");
  // Comes before the dispatch, so while a ticket is queued even leaving or clearing readiness is
  // refused. This keeps the room's members in step with their tickets.
  if (queues.contains(key)) return std::string(TEXT_CANCEL_FIRST);
  if (has_member(msg, "friendly") && !member(msg, "friendly").is_boolean()) return std::string(TEXT_CHECK_MODE);
  const bool search = type == "join" || type == "team_join";
  // Without a `friendly` flag the room's own kind is used and the check passes. A flag that
  // differs means the client is looking at another room than the one it is in; outside rooms the
  // kind counts as not friendly.
  if (search && get_bool(msg, "friendly", is_friendly(key)) != is_friendly(key)) {
    return std::string(TEXT_ROOM_CHANGED);
  }
  if (type == "party_create") return _create(key, msg);
  if (type == "party_enter") return _enter(key, msg, queues);
  if (type == "party_leave") {
    leave(key);
  } else if (type == "party_unready") {
    // Only this member's readiness is withdrawn; the others stay ready, unlike on a join, a leave
    // or a drop.
    if (PartyRoom* room = room_of(key)) room->ready.erase(key);
  } else if (search) {
    return _search(key, msg, queues, accounts, now);
  }
  return "";
}

std::string TeamParties::_create(const std::string& key, const Value& msg) {
  if (owner.contains(key)) return std::string(TEXT_ALREADY_IN_GROUP);
  // A message without `teams` asks for a 3 × 3 room, whereas a friendly room needs an explicit
  // `false`. So `friendly` alone, with no `teams`, is refused below.
  const bool teams = !has_member(msg, "teams") || member(msg, "teams") == Value(true);
  const bool friendly = get_bool(msg, "friendly", false);
  if (friendly) {
    const bool duels = has_member(msg, "teams") && member(msg, "teams") == Value(false);
    if (!duels || set_and_not_false(msg, "cup")) return std::string(TEXT_FRIENDLY_DUELS_ONLY);
  }
  // The code is drawn before anything is written, so a failed draw leaves `rooms` and `owner` as
  // they were.
  const std::string code = _code();
  if (code.empty()) return std::string(TEXT_NO_CODE);
  rooms[code] = _room({key}, teams && !friendly, friendly);
  owner[key] = code;
  return "";
}

std::string TeamParties::_enter(const std::string& key, const Value& msg, const Queues& queues) {
  const std::string code = clean_code(member(msg, "code"));
  if (owner.contains(key)) return std::string(TEXT_LEAVE_CURRENT);
  const auto found = rooms.find(code);
  if (found == rooms.end() || found->second.members.empty()) return std::string(TEXT_GROUP_NOT_FOUND);
  PartyRoom& room = found->second;
  if (get_bool(msg, "friendly", room.friendly) != room.friendly || (room.friendly && set_and_not_false(msg, "cup"))) {
    return std::string(TEXT_MODE_CHANGED);
  }
  // Only a stated mode can clash with the room; a client that sends just the code accepts the mode
  // it finds. On a clash the refusal names the screen that belongs to the room's mode.
  const bool teams = has_member(msg, "teams") ? member(msg, "teams") == Value(true) : room.teams;
  if (teams != room.teams) return std::string(room.teams ? TEXT_OPEN_TEAMS : TEXT_OPEN_DUELS);
  if (room.active) return std::string(TEXT_IN_MATCH);
  // Tickets are written for a whole room at once, so the head's ticket tells whether the room is
  // searching. A newcomer let in then would be a member without a ticket.
  if (static_cast<int>(room.members.size()) >= _capacity(room) || queues.contains(room.members.front())) {
    return std::string(TEXT_FULL_OR_SEARCHING);
  }
  room.members.push_back(key);
  // The newcomer is not ready and the others agreed to a smaller group, so everyone has to confirm
  // again.
  room.ready.clear();
  owner[key] = code;
  return "";
}

std::string TeamParties::_search(const std::string& key, const Value& msg, Queues& queues, AccountBook& accounts,
                                 double now) {
  const Value& hero = member(msg, "hero");
  if (!known_hero(hero)) return std::string(TEXT_PICK_HERO);
  const bool teams = get_string(msg, "type", "") == "team_join";
  PartyRoom* room = room_of(key);
  if (room == nullptr) {
    // A player without a room is a block of one and is queued at once; nobody else has to be
    // ready.
    if (AccountRecord* account = accounts.edit(key)) account->rest["hero"] = hero;
    _write_tickets({key}, teams, queues, now);
    return "";
  }
  if (room->active || room->teams != teams) return std::string(TEXT_LEAVE_GROUP_FOR_MODE);
  if (room->friendly) {
    if (set_and_not_false(msg, "cup") || set_and_not_false(msg, "teams")) {
      return std::string(TEXT_LEAVE_ROOM_FOR_MODE);
    }
    if (room->members.size() < 2) return std::string(TEXT_INVITE_FRIEND);
    if (!room->offline.empty()) return std::string(TEXT_WAIT_FRIENDS);
    // Friendly rooms get no tickets: the chosen hero is kept as the value of the readiness entry,
    // and the account's hero stays as it is.
    room->ready[key] = hero;
    return "";
  }
  if (AccountRecord* account = accounts.edit(key)) account->rest["hero"] = hero;
  room->ready[key] = true;
  // The search starts with the last member to become ready. In a trio, the first two calls return
  // here with readiness recorded, and the third goes on to write three tickets.
  for (const std::string& member_key : room->members) {
    if (!room->ready.contains(member_key)) return "";
  }
  if (!room->offline.empty()) return "";
  // From here on the tickets carry the state. Leftover readiness would let one member alone
  // restart the search after a cancel.
  room->ready.clear();
  _write_tickets(room->members, teams, queues, now);
  return "";
}

// The members share one `start`, so the whole block has waited equally long. An existing ticket of
// a member is overwritten.
void TeamParties::_write_tickets(const std::vector<std::string>& block, bool teams, Queues& queues, double now) {
  for (const std::string& member_key : block) {
    Value ticket = make_dict();
    ticket["teams"] = teams;
    ticket["cup"] = false;
    ticket["start"] = now;
    ticket["priority"] = false;
    ticket["group"] = "";
    ticket["confirmed"] = false;
    ticket["checked"] = false;
    queues[member_key] = std::move(ticket);
  }
}

std::vector<std::string> TeamParties::members(const std::string& key) const {
  const PartyRoom* room = room_of(key);
  return room != nullptr ? room->members : std::vector<std::string>{key};
}

bool TeamParties::is_friendly(const std::string& key) const {
  const PartyRoom* room = room_of(key);
  return room != nullptr && room->friendly;
}

const PartyRoom* TeamParties::room_of(const std::string& key) const {
  const auto code = owner.find(key);
  if (code == owner.end()) return nullptr;
  const auto room = rooms.find(code->second);
  return room == rooms.end() ? nullptr : &room->second;
}

PartyRoom* TeamParties::room_of(const std::string& key) {
  // The cast is sound because this overload runs on a non-const object; the lookup itself stays in
  // one place.
  return const_cast<PartyRoom*>(static_cast<const TeamParties&>(*this).room_of(key));
}

void TeamParties::leave(const std::string& key) {
  const auto code = owner.find(key);
  if (code == owner.end()) return;
  // The room must be found before the next line, since erasing the `owner` entry invalidates
  // `code`.
  const auto found = rooms.find(code->second);
  owner.erase(code);
  if (found == rooms.end()) return;
  PartyRoom& room = found->second;
  room.members.erase(std::remove(room.members.begin(), room.members.end(), key), room.members.end());
  room.offline.erase(key);
  // Readiness was given for the old group, so the rest must confirm again. The order of the
  // remaining members is kept, which is how the second one becomes the head.
  room.ready.clear();
  if (room.members.empty()) rooms.erase(found);
}

Value TeamParties::info(const std::string& key, const AccountBook& accounts, const Queues& queues) const {
  const auto code = owner.find(key);
  const PartyRoom* room = room_of(key);
  // A room found proves that `owner` has the key, so `code` may be dereferenced below only after
  // this check.
  if (room == nullptr) return make_dict();
  Value rows = make_array();
  for (const std::string& member_key : room->members) {
    const AccountRecord* account = accounts.find(member_key);
    Value row = make_dict();
    row["nick"] = account != nullptr ? account->nick : std::string(PlayerProfile::DEFAULT_NAME);
    row["self"] = member_key == key;
    row["rating"] = rating_of(accounts, member_key, room->teams);
    row["online"] = !room->offline.contains(member_key);
    // Readiness is cleared when the search begins, so a queued ticket has to count as ready too.
    row["ready"] = room->ready.contains(member_key) || queues.contains(member_key);
    rows.push_back(std::move(row));
  }
  // Rows and keys are passed in the same member order, so a row and its key share an index.
  PlayerProfile::mark_duplicates(rows, key_list(room->members));
  Value out = make_dict();
  out["code"] = code->second;
  out["members"] = std::move(rows);
  out["ready"] = room->ready.contains(key);
  out["capacity"] = _capacity(*room);
  out["teams"] = room->teams;
  out["again"] = room->again;
  out["friendly"] = room->friendly;
  return out;
}

void TeamParties::disconnected(const std::string& key, double now) {
  PartyRoom* room = room_of(key);
  if (room == nullptr) return;
  // One drop clears readiness for the whole room, so a search cannot start on confirmations given
  // before it. The member keeps the seat for 60 seconds: a drop at 100 runs out at 160.
  room->ready.clear();
  room->offline[key] = now + RETURN_TIME;
}

void TeamParties::connected(const std::string& key) {
  if (PartyRoom* room = room_of(key)) room->offline.erase(key);
}

bool TeamParties::expire(double now) {
  // The keys are collected first because `leave` changes `offline` and may erase the room, which
  // would break the loops over them.
  std::vector<std::string> leaving;
  bool friendly_changed = false;
  for (const auto& [code, room] : rooms) {
    if (room.active) continue;
    for (const auto& [key, until] : room.offline) {
      // The deadline itself counts as run out: with `until` 160 the member stays at 159.9 and goes
      // at 160.
      if (until > now) continue;
      leaving.push_back(key);
      friendly_changed = friendly_changed || room.friendly;
    }
  }
  for (const std::string& key : leaving) leave(key);
  return friendly_changed;
}

Value TeamParties::lock_for_match(const std::vector<std::string>& users) {
  Value locked = make_dict();
  for (const std::string& key : users) {
    const auto code = owner.find(key);
    // Seated players may share a room; the first one met locks it and records all its members, the
    // others are skipped.
    if (code == owner.end() || locked.contains(code->second)) continue;
    // Relies on every code in `owner` having a room; `at` throws if that is broken.
    PartyRoom& room = rooms.at(code->second);
    room.active = true;
    room.ready.clear();
    locked[code->second] = key_list(room.members);
  }
  return locked;
}

void TeamParties::finish_match(const std::vector<std::string>& users, double now) {
  for (const std::string& key : users) {
    if (PartyRoom* room = room_of(key)) {
      room->active = false;
      room->again = true;
      room->ready.clear();
    }
  }
  // Has to follow the loop, because `expire` passes over active rooms. A member who dropped at 100
  // and never came back is removed here when the match ends at 200.
  expire(now);
}

bool TeamParties::restore_match(const Value& saved, bool teams, const std::vector<std::string>& users, double now,
                                bool cup, bool friendly) {
  // Null stands for a match without rooms and is accepted; any other value that is not an object
  // is rejected.
  if (!saved.is_null() && !saved.is_object()) return false;
  const Value rooms_saved = saved.is_object() ? saved : make_dict();
  if (friendly) {
    // A friendly table is exactly one room of two or three, and its member list must equal `users`
    // in the same order too.
    if (teams || cup || rooms_saved.size() != 1 || users.size() < 2 || users.size() > 3) return false;
    std::vector<std::string> keys;
    const auto only = rooms_saved.begin();
    if (!_valid_code(Value(only.key())) || !read_keys(only.value(), keys) || keys != users) return false;
  }
  std::map<std::string, PartyRoom> staged;
  std::unordered_set<std::string> placed;
  for (const auto& [code, list] : rooms_saved.items()) {
    std::vector<std::string> keys;
    if (!read_keys(list, keys) || keys.empty()) return false;
    const bool in_match = std::any_of(keys.begin(), keys.end(), [&](const std::string& k) {
      return std::find(users.begin(), users.end(), k) != users.end();
    });
    // For a cup, a room with none of its members among `users` is passed over. One with only some
    // of them there is still rejected by the member check below.
    if (cup && !in_match) continue;
    if (rooms.contains(code) || staged.contains(code)) return false;
    PartyRoom room = _room(keys, teams && !friendly, friendly);
    if (static_cast<int>(keys.size()) > _capacity(room)) return false;
    for (const std::string& k : keys) {
      if (std::find(users.begin(), users.end(), k) == users.end()) return false;
      // `owner` catches players who already have a room, `placed` those listed twice in this save,
      // whether in one room or in two.
      if (owner.contains(k) || !placed.insert(k).second) return false;
      // Nobody is connected yet after a restore, so each member starts offline until `connected`
      // is called. The room is active, so the deadline has no effect before the match ends.
      room.offline[k] = now + RETURN_TIME;
    }
    room.active = true;
    staged.emplace(code, std::move(room));
  }
  // Nothing can be rejected any more, so the shared maps are written only here. The members are
  // read before the room is moved.
  for (auto& [code, room] : staged) {
    for (const std::string& k : room.members) owner[k] = code;
    rooms.emplace(code, std::move(room));
  }
  return true;
}

Value TeamParties::waiting_friendly() const {
  // The codes come in order and once each: appended, not looked up.
  Value saved = make_dict();
  auto& entries = saved.get_ref<Value::object_t&>();
  for (const auto& [code, room] : rooms) {
    // The same test as in `waiting_entry`, so no null entry gets into the save.
    if (room.friendly && !room.active) entries.emplace_back(code, waiting_entry(code));
  }
  return saved;
}

Value TeamParties::waiting_entry(const std::string& code) const {
  const auto found = rooms.find(code);
  if (found == rooms.end() || !found->second.friendly || found->second.active) return Value();
  Value entry = make_dict();
  entry["members"] = key_list(found->second.members);
  entry["again"] = found->second.again;
  return entry;
}

bool TeamParties::restore_waiting(const Value& saved, const AccountBook& accounts,
                                  const std::unordered_set<std::string>& busy, double now) {
  // A save without waiting rooms is valid and adds nothing.
  if (saved.is_null()) return true;
  if (!saved.is_object()) return false;
  std::map<std::string, PartyRoom> staged;
  std::unordered_set<std::string> placed;
  for (const auto& [code, entry] : saved.items()) {
    if (!_valid_code(Value(code)) || rooms.contains(code) || !entry.is_object()) return false;
    std::vector<std::string> keys;
    const Value& again = member(entry, "again");
    // The size limit is checked here because `_room` accepts any number of members.
    if (!read_keys(member(entry, "members"), keys) || keys.empty() || keys.size() > FRIENDLY_MAX ||
        !again.is_boolean()) {
      return false;
    }
    PartyRoom room = _room(keys, false, true);
    room.again = again.get<bool>();
    for (const std::string& k : keys) {
      // One member who has no account, already has a room, is busy or appears twice rejects the
      // whole save, not just that room.
      if (!accounts.contains(k) || owner.contains(k) || busy.contains(k) || !placed.insert(k).second) return false;
      // The 60 seconds count from the restore, not from the earlier drop, so each member gets the
      // full time to return.
      room.offline[k] = now + RETURN_TIME;
    }
    staged.emplace(code, std::move(room));
  }
  for (auto& [code, room] : staged) {
    for (const std::string& k : room.members) owner[k] = code;
    rooms.emplace(code, std::move(room));
  }
  return true;
}

int TeamParties::_capacity(const PartyRoom& room) {
  // Must be tested first: friendly rooms have `teams` false and would otherwise hold 8 instead of
  // 3.
  if (room.friendly) return FRIENDLY_MAX;
  return room.teams ? TEAM_SIZE : DUEL_SIZE;
}

bool TeamParties::_valid_code(const Value& value) {
  if (!value.is_string()) return false;
  const auto& text = value.get_ref<const std::string&>();
  if (text.size() != CODE_LENGTH) return false;
  // Matches what `_code` draws, upper-case hex digits only, so "0AFF03" passes and "0aff03" does
  // not.
  return std::all_of(text.begin(), text.end(), [](char c) { return (c >= '0' && c <= '9') || (c >= 'A' && c <= 'F'); });
}

std::string TeamParties::_code() {
  // 24-bit codes: a taken one is drawn again; the bound only guards a broken source.
  for (int attempt = 0; attempt < 4096; ++attempt) {
    const Bytes bytes = _random(3);
    if (bytes.size() != 3) return "";
    char text[8];
    // Each byte gives two digits, so bytes 10, 255 and 3 become "0AFF03"; with the terminator that
    // takes seven of the eight characters.
    std::snprintf(text, sizeof text, "%02X%02X%02X", bytes[0], bytes[1], bytes[2]);
    if (!rooms.contains(text)) return text;
  }
  return "";
}

PartyRoom TeamParties::_room(const std::vector<std::string>& ids, bool teams, bool friendly) {
  PartyRoom room;
  room.members = ids;
  room.teams = teams;
  room.friendly = friendly;
  return room;
}

// Makes typed text comparable with the room keys: " a1b2c3 " becomes "A1B2C3". Length and digits
// are not checked, so malformed text simply finds no room in `_enter`.
std::string TeamParties::clean_code(const Value& value) {
  if (!value.is_string()) return "";
  const auto& text = value.get_ref<const std::string&>();
  const auto blank = [](char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f'; };
  std::size_t begin = 0;
  std::size_t end = text.size();
  while (begin < end && blank(text[begin])) ++begin;
  while (end > begin && blank(text[end - 1])) --end;
  std::string code = text.substr(begin, end - begin);
  for (char& c : code) {
    // Only ASCII letters are shifted, independent of the locale; other bytes pass through
    // unchanged.
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  }
  return code;
}

}  // namespace velkor
