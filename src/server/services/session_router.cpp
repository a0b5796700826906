// The router: every message of a signed-in socket, by socket kind, player
// state and type, in the order of the rules below.
#include <algorithm>
#include <array>
#include <cctype>

#include "base/deflate.h"
#include "base/value_codec.h"
#include "catalog/game_database.h"
#include "net/protocol.h"
#include "server/clans.h"
#include "server/cosmetics.h"
#include "server/season_replies.h"
#include "server/seat_fill.h"
#include "server/services/account_service.h"
#include "server/services/cup_service.h"
#include "server/services/lobby_service.h"
#include "server/services/queue_service.h"
#include "server/services/reunion_service.h"
#include "server/services/season_service.h"
#include "server/services/server_host.h"
#include "server/services/session_service.h"

#include "server/services/table_service.h"
#include "server/team_table.h"
#include "core/utf8.h"

namespace velkor {

namespace {

// A stored team archive never inflates past this: its `size` is read from the
// checkpoint and must not decide how much memory a request may take.
constexpr std::size_t TEAM_REPORT_CAP = 8 * 1024 * 1024;
// Limit for the client's `ref` echoed in a review reply; a longer one is cut, not refused.
constexpr std::size_t REF_LIMIT = 16;
// Registering for a cup this close to its start, or closer, counts as already checked in.
constexpr double CUP_CHECK_SECONDS = 600.0;

constexpr std::string_view TEXT_FRIENDLY_NO_CUP = "Дружеская комната не участвует в кубке.";
constexpr std::string_view TEXT_LEAVE_ROOM_FOR_CUP = "Перед участием в кубке покиньте группу.";
constexpr std::string_view TEXT_NO_PRIVATE = SeatFill::NO_PRIVATE;
constexpr std::string_view TEXT_NO_CUP = SeatFill::NO_CUP;

bool one_of(const std::string& type, std::initializer_list<std::string_view> types) {
  return std::find(types.begin(), types.end(), type) != types.end();
}

bool exactly_true(const Value& message, std::string_view key) { return as_bool(member(message, key), false); }

// A field as text: strings as they are, numbers and booleans as JSON, "" otherwise.
std::string string_form(const Value& value) {
  if (value.is_string()) return value.get<std::string>();
  if (value.is_number() || value.is_boolean()) return ValueCodec::to_json(value);
  return "";
}

// Room codes compare without regard to case or outer blanks: " ab12 " becomes "AB12", and the
// number 1234 becomes "1234". Blanks inside the code stay.
std::string room_code(const Value& value) {
  std::string code = string_form(value);
  // The character is taken as unsigned because `isspace` and `toupper` are undefined for negative
  // values, which bytes of non-ASCII text can have.
  const auto blank = [](unsigned char c) { return std::isspace(c) != 0; };
  code.erase(code.begin(), std::find_if_not(code.begin(), code.end(), blank));
  code.erase(std::find_if_not(code.rbegin(), code.rend(), blank).base(), code.end());
  std::transform(code.begin(), code.end(), code.begin(), [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
  return code;
}

// Exact match against the game's own list, so an id from a message is stored only when it names a
// known hero.
bool is_hero(const Value& value) {
  if (!value.is_string()) return false;
  const std::string& id = value.get_ref<const std::string&>();
  return std::find(GameDatabase::HERO_ORDER.begin(), GameDatabase::HERO_ORDER.end(), id) !=
         GameDatabase::HERO_ORDER.end();
}

bool visitor_key(const std::string& key) { return key.starts_with("lab:access:"); }

}  // namespace

// An empty key marks a socket that has not signed in. Its message goes to `_login` only when
// `refuse_first_message` lets it through; all later ones go to `_request`.
void SessionService::route(SocketId socket, const Value& message) {
  const ConnectionRecord* record = host().client(socket);
  if (record == nullptr) return;
  if (record->key.empty()) {
    // Messages wait unanswered while a store check of this socket is in flight.
    if (record->store_pending) return;
    if (!refuse_first_message(host(), socket, message)) _login(socket, message);
    return;
  }
  _request(socket, message);
}

void SessionService::_error(const std::string& key, std::string_view code, std::string_view text) {
  Value error = make_dict();
  error["type"] = "error";
  // An empty code leaves the field out altogether, so the client gets plain text to show.
  if (!code.empty()) error["code"] = std::string(code);
  error["message"] = std::string(text);
  host().send(key, error);
}

// The order of the rules decides the outcome: pong, disk error, mail link, visitor, preview,
// restriction, profile, then the player's place in cup, table or lobby. Each rule that takes a
// message returns, so moving one changes who may do what.
void SessionService::_request(SocketId socket, const Value& message) {
  ServerHost& server = host();
  ConnectionRecord* record = server.client(socket);
  if (record == nullptr) return;
  const std::string type = as_string(member(message, "type"), "");
  if (type == "pong") {
    // A negative `ping` means that no ping is open. One sent at 12.0 and answered at 12.5 gives
    // 0.5 seconds; the reset to -1 makes a second pong count for nothing.
    if (record->ping >= 0.0) {
      record->rtt = std::max(0.0, server.now() - record->ping);
      record->ping = -1.0;
    }
    return;
  }
  // Comes after the pong, so round trips are still measured while every other request is dropped.
  if (server.flags().disk_error) return;
  // A copy, so that the key stays valid whatever the handlers below do to the connection record.
  const std::string key = record->key;
  AccountService& accounts = _links->accounts;
  LobbyService& lobby = _links->lobby;
  // Gets the first look at any mail link, before the socket kinds are told apart; false lets the
  // message go on through the rules.
  if (type == "mail_link" && accounts.store_mail(socket, message)) return;
  if (visitor_key(key)) {
    if (type == "mail_link" && one_of(as_string(member(message, "action"), ""),
                                      {"recover_send", "recover_verify", "register", "revoke_send", "revoke_verify"})) {
      accounts.mail_request(socket, key, message);
    } else if (type == "sync") {
      lobby.access_lobby(key);
    } else {
      _error(key, Protocol::CODE_EMAIL, TEXT_SIGN_IN_FIRST);
    }
    return;
  }
  if (record->lab) {
    // Recovery is open to a preview socket only while no account exists under its key.
    if (type == "mail_link" && one_of(as_string(member(message, "action"), ""), {"recover_send", "recover_verify"}) &&
        !server.state().accounts.contains(key)) {
      accounts.mail_request(socket, key, message);
    } else if (type == "sync") {
      lobby.lobby(key);
    } else {
      _error(key, "", TEXT_PREVIEW_ONLY);
    }
    return;
  }
  if (restricted(key, *record) && !_restricted_request(key, *record, type)) return;
  // Stands before the table and cup rules, so these requests are also served to a player at a
  // table or in a cup.
  if (_profile_request(key, type, message)) return;

  const ServerState& state = server.state();
  const bool seated = state.membership.contains(key);
  // A seat takes precedence over cup membership: a cup player whose match is running falls through
  // to `_seat_request`.
  if (!seated && state.grand_members.contains(key)) {
    if (type == "check") {
      const auto series = state.grand_members.find(key);
      // The id must name the series that the player is in, so a late check for another cup changes
      // nothing. The lobby record is sent in any case.
      const bool same = string_form(member(message, "id")) == series->second;
      if (same && _links->cups.check_in(key, series->second)) {
        server.mark_modified();
      }
    }
    lobby.lobby(key);
    return;
  }
  if (!seated && state.team_members.contains(key)) {
    // Whatever the type, a waiting team cup player is answered with the bracket, or with nothing
    // when there is none.
    const Value bracket = _links->cups.team_bracket(key);
    if (!bracket.is_null()) server.send(key, bracket);
    return;
  }
  if (seated) {
    _seat_request(key, type, message);
    return;
  }
  _free_request(socket, key, type, message);
}

// A restricted player may only finish what it is part of. True when the request goes on.
bool SessionService::_restricted_request(const std::string& key, const ConnectionRecord& record,
                                         const std::string& type) {
  const ServerState& state = host().state();
  if (state.membership.contains(key) && one_of(type, {"sync", "action"})) return true;
  if ((state.grand_members.contains(key) || state.team_members.contains(key)) && one_of(type, {"sync", "check"})) {
    return true;
  }
  // An invited player may still answer or cancel the invitation, since others may be waiting on
  // it.
  if (_links->queue.invited(key) && one_of(type, {"confirm", "cancel", "sync"})) return true;
  // The refusal depends on the client: one that cannot sign in is told to update, the others are
  // asked for an email.
  if (!record.can_sign_in) {
    _error(key, Protocol::CODE_VERSION, Protocol::text_update_for_email());
  } else {
    _error(key, Protocol::CODE_EMAIL, Protocol::TEXT_EMAIL);
  }
  return false;
}

// True means that the message is dealt with, even when nothing was sent; false hands a type of
// another kind back to `_request`.
bool SessionService::_profile_request(const std::string& key, const std::string& type, const Value& message) {
  ServerHost& server = host();
  AccountBook& book = server.state().accounts;
  if (!one_of(type, {"report_name", "result_seen", "progress_equip", "season", "frame"})) return false;
  if (!book.contains(key)) return true;
  LobbyService& lobby = _links->lobby;
  if (type == "report_name") {
    const std::string refusal = _links->accounts.report_name(key, message);
    if (refusal.empty()) server.mark_modified();
    const Value& ref = member(message, "ref");
    Value reply = make_dict();
    reply["type"] = "review_reply";
    reply["message"] = refusal;
    reply["ref"] = ref.is_string() ? Utf8::truncate(ref.get<std::string>(), REF_LIMIT) : std::string();
    server.send(key, reply);
  } else if (type == "result_seen") {
    const AccountRecord* account = book.find(key);
    const Value& unread = member(account->rest, "unread_result");
    // The id must match, so confirming result 7 does not erase result 8 that has since replaced
    // it. The `has_member` test keeps a message without an id from matching a stored result
    // without one, as both would read as null.
    if (unread.is_object() && has_member(message, "id") && member(unread, "id") == member(message, "id")) {
      book.at(key).rest.erase("unread_result");
      server.mark_modified();
    }
  } else if (type == "progress_equip") {
    SeasonReplies::Answer answer = SeasonReplies::progress_equip(book.at(key), message);
    if (answer.modified) server.mark_modified();
    server.send(key, answer.reply);
  } else {
    Value season = lobby.profile(key, true);
    season["type"] = "season";
    if (type == "season") {
      SeasonReplies::months(season, book.at(key), message);
    } else {
      SeasonReplies::Answer answer = SeasonReplies::frame(book.at(key), message);
      if (answer.modified) server.mark_modified();
      // The frame may have changed: the fields are read again.
      if (answer.modified) {
        season = lobby.profile(key, true);
        season["type"] = "season";
      }
      // Merged last, so the reply's fields win over profile fields of the same name.
      season.update(answer.reply);
    }
    server.send(key, season);
  }
  return true;
}

// At a table only sync and action have an effect; other types that get this far are dropped
// without an answer.
void SessionService::_seat_request(const std::string& key, const std::string& type, const Value& message) {
  std::string table_id;
  // Fills `table_id` as well; a negative seat means there is no place to act from.
  const int seat = _seat(key, table_id);
  if (seat < 0) return;
  if (type == "sync") {
    const Value snapshot = _resume_snapshot(table_id, seat);
    if (!snapshot.is_null()) host().send(key, snapshot);
  } else if (type == "action") {
    _seat_action(key, table_id, seat, message);
  }
}

void SessionService::_seat_action(const std::string& key, const std::string& table_id, int seat,
                                  const Value& message) {
  ServerHost& server = host();
  // A table in its restore pause shows where it stands instead of acting.
  if (server.table_held(table_id)) {
    const Value snapshot = _resume_snapshot(table_id, seat);
    if (!snapshot.is_null()) server.send(key, snapshot);
    return;
  }
  // Only a field that is no number goes unanswered: a number that is not
  // whole is the table's to refuse, with its message and receipt.
  for (const std::string_view field : {"n", "turn", "rev"}) {
    // The text "3" ends the request here, while 2.5 is passed on to the table.
    if (!member(message, field).is_number()) return;
  }
  TableService& tables = _links->tables;
  const TeamTable* team = tables.team_table(table_id);
  // Both values are read before the action, because `act` may change them and the comparison below
  // needs the old ones.
  const int64_t last = team != nullptr ? get_int(team->seat(seat), "last", 0) : 0;
  const std::string signal = team != nullptr ? team->signal_key(seat) : std::string();
  const Value reply = tables.act(table_id, seat, message);
  if (reply.is_null()) return;
  // Only a newer action tells the allies. If `last` goes from 4 to 5 they are told; the same
  // action sent again leaves it at 5 and they are not.
  if (team != nullptr && get_bool(reply, "ok", false) && get_int(team->seat(seat), "last", 0) > last) {
    _team_notices(table_id, seat, as_string(member(message, "verb"), ""), reply, signal);
  }
  Value snapshot = tables.snapshot(table_id, seat, false);
  // Marked before the early return, so the change is recorded even when there is no snapshot to
  // send.
  if (tables.take_dirty(table_id)) server.mark_table_changed(table_id);
  if (!snapshot.is_object()) return;
  snapshot["answer"] = reply;
  server.send(key, snapshot);
}

// After a new successful action at a 3 × 3 table: the allies that must see
// it now (the support packet in the shop, fresh snapshots in the draft).
void SessionService::_team_notices(const std::string& table_id, int seat, const std::string& verb, const Value& reply,
                                   const std::string& signal_before) {
  const TeamTable* team = _links->tables.team_table(table_id);
  if (team == nullptr) return;
  // First seat of the sender's team: with three seats a team, seat 4 belongs to team 1, whose
  // seats are 3 to 5.
  const int first = TeamTable::team_of(seat) * TeamTable::TEAM_SIZE;
  if (team->phase() == "shop") {
    // Other shop actions matter to the allies only when they altered the seat's signal key, which
    // was read before the action.
    if (verb != "support_request" && verb != "support" && team->signal_key(seat) == signal_before) return;
    _notify_support(table_id, seat);
    // At a filled table a support request also sends notices for the CPU seats of the sender's
    // team.
    if (verb != "support_request" || !team->filled()) return;
    for (int mate = first; mate < first + TeamTable::TEAM_SIZE; ++mate) {
      if (team->is_bot(mate)) _notify_support(table_id, mate);
    }
    return;
  }
  if (team->phase() != "hero") return;
  std::vector<int> told;
  // The audience depends on the action: a hero choice or completed exchange concerns every seat, a
  // swap only the ally asked, a pledge the sender's own team.
  if (verb == "hero" || get_bool(reply, "exchanged", false)) {
    for (int other = 0; other < team->seat_count(); ++other) told.push_back(other);
  } else if (verb == "swap") {
    // A reply without an ally gives -1, which the range test below skips.
    told.push_back(static_cast<int>(get_int(reply, "ally", -1)));
  } else if (verb == "pledge") {
    for (int mate = first; mate < first + TeamTable::TEAM_SIZE; ++mate) told.push_back(mate);
  }
  const Value& users = get_array(team->d, "users");
  for (const int other : told) {
    // The sender is left out because `_seat_action` sends it a snapshot together with the answer.
    if (other == seat || other < 0 || other >= team->seat_count() || team->is_bot(other)) continue;
    const std::string key = as_string(users[static_cast<std::size_t>(other)], "");
    if (host().online().contains(key)) host().send(key, team->snapshot(other));
  }
}

void SessionService::_notify_support(const std::string& table_id, int seat) {
  _links->tables.notify_support(table_id, seat);
}

// Requests of a player with no table and no cup. Branches with their own reply return early;
// check, cancel, a waiting confirm, sync and unknown types end with a fresh lobby record.
void SessionService::_free_request(SocketId socket, const std::string& key, const std::string& type,
                                   const Value& message) {
  ServerHost& server = host();
  QueueService& queue = _links->queue;
  const auto fresh_lobby = [&](const std::string& whom) { _links->lobby.lobby(whom); };
  // Draining stops only what could lead to a new match; cancelling and leaving a room still work,
  // so nobody is held in a queue.
  if (server.flags().draining &&
      one_of(type, {"join", "team_join", "confirm", "check", "party_create", "party_enter", "party_preview"})) {
    server.maintenance_notice(key);
    return;
  }
  if (type == "party_preview") {
    const ConnectionRecord* record = server.client(socket);
    if (record != nullptr) {
      server.send(key, queue.preview_room(key, room_code(member(message, "code")), record->friendly));
    }
    return;
  }
  if (type == "mail_link") {
    _links->accounts.mail_request(socket, key, message);
    return;
  }
  if (type == "regroup") {
    const std::vector<std::string> members = _links->reunion.vote(key, message);
    // Without a counted vote only the voter gets a new lobby record; otherwise every member of the
    // offer does.
    if (members.empty()) fresh_lobby(key);
    for (const std::string& whom : members) fresh_lobby(whom);
    return;
  }
  if (type == "clan") {
    _clan_request(socket, key, message);
    return;
  }
  if (one_of(type, {"party_create", "party_enter", "party_leave", "party_unready", "team_join", "join"})) {
    _room_request(socket, key, type, message);
    return;
  }
  if (type == "team_report") {
    _team_report(key);
    return;
  }
  if (type == "chronicle") {
    _chronicle(key, message);
    return;
  }
  if (type == "check") {
    queue.check_in(key);
  } else if (type == "cancel") {
    queue.dequeue(key);
  } else if (type == "confirm") {
    const QueueService::Confirmed confirmed = queue.confirm(key, string_form(member(message, "id")));
    // Only a confirm that still waits for others is answered with the lobby here.
    if (confirmed != QueueService::Confirmed::waiting) return;
  }
  fresh_lobby(key);
}

void SessionService::_room_request(SocketId socket, const std::string& key, const std::string& type,
                                   const Value& message) {
  ServerHost& server = host();
  QueueService& queue = _links->queue;
  const ConnectionRecord* record = server.client(socket);
  if (record == nullptr) return;
  const bool was_friendly = queue.in_friendly_room(key);
  bool wants_friendly = exactly_true(message, "friendly");
  if (type == "party_enter" && !wants_friendly) {
    // A code may lead to a friendly room although the message does not say so; the look-up makes
    // the friendly rules below apply to it too.
    wants_friendly = queue.room_friendly(room_code(member(message, "code")));
  }
  const bool friendly = wants_friendly || was_friendly;
  const bool cup = type == "join" && exactly_true(message, "cup");
  // While CPU seats fill groups, friendly rooms and cups are closed, but leaving and unready stay
  // possible for a player already in a room.
  if (server.flags().fill_after > 0 && type != "party_leave" && type != "party_unready") {
    if (friendly) {
      _error(key, "", TEXT_NO_PRIVATE);
      return;
    }
    if (cup) {
      _error(key, "", TEXT_NO_CUP);
      return;
    }
  }
  if (friendly && !record->friendly) {
    _error(key, "", Protocol::TEXT_FRIENDLY_UPDATE);
    return;
  }
  if (cup) {
    if (friendly) {
      _error(key, "", TEXT_FRIENDLY_NO_CUP);
    } else if (queue.in_room(key)) {
      _error(key, "", TEXT_LEAVE_ROOM_FOR_CUP);
    } else if (queue.ticket(key).is_null() && is_hero(member(message, "hero")) &&
               server.state().accounts.contains(key)) {
      server.state().accounts.at(key).rest["hero"] = member(message, "hero");
      Value ticket = make_dict();
      ticket["cup"] = true;
      ticket["start"] = server.now();
      ticket["priority"] = false;
      ticket["group"] = "";
      ticket["confirmed"] = false;
      // With the start 400 seconds away the player is checked in at once; at 900 seconds it must
      // still send a check. Exactly 600 counts as checked.
      ticket["checked"] = static_cast<double>(server.flags().cup_start) - server.unix_time() <= CUP_CHECK_SECONDS;
      queue.register_for_cup(key, ticket);
      _links->reunion.cancel(key);
      server.mark_dirty_lobby();
      _links->lobby.lobby(key);
    }
    return;
  }
  // Filled by `room_request` with the keys that need a new lobby record, which may include others
  // than the sender.
  std::vector<std::string> lobbies;
  const std::string refusal = queue.room_request(key, message, lobbies);
  if (!refusal.empty()) {
    _error(key, "", refusal);
    return;
  }
  // Entering, leaving or joining something else ends the stay-together offer for its whole trio;
  // unready alone keeps it open.
  if (type != "party_unready") _links->reunion.cancel(key);
  server.mark_dirty_lobby();
  for (const std::string& whom : lobbies) _links->lobby.lobby(whom);
}

// Unpacks the stored team archive in three stages: check the fields, inflate, decode. Any stage
// that fails ends the request without a reply.
void SessionService::_team_report(const std::string& key) {
  const AccountRecord* account = host().state().accounts.find(key);
  if (account == nullptr) return;
  const Value& chronicle = member(account->rest, "team_chronicle");
  const Value& data = member(chronicle, "data");
  const std::optional<int64_t> size = to_int(member(chronicle, "size"));
  // The order matters: `size` is read only once known to be present, and the sign is tested before
  // the cast to unsigned.
  if (!data.is_binary() || !size || *size < 0 || static_cast<uint64_t>(*size) > TEAM_REPORT_CAP) return;
  Bytes inflated;
  if (Deflate::decompress(data.get_binary(), static_cast<std::size_t>(*size), inflated) != Error::ok) return;
  Value rounds;
  if (ValueCodec::decode(inflated, rounds) != Error::ok || !rounds.is_array()) return;
  Value reply = make_dict();
  reply["type"] = "team_report";
  reply["rounds"] = std::move(rounds);
  reply["player_id"] = member(chronicle, "player_id");
  host().send(key, reply);
}

// Without a `cup` field the latest game is sent, whatever its kind. If the latest is a cup game,
// false selects `solo_chronicle`; if it is a solo game, true sends nothing.
void SessionService::_chronicle(const std::string& key, const Value& message) {
  const AccountRecord* account = host().state().accounts.find(key);
  if (account == nullptr) return;
  const Value* item = &member(account->rest, "chronicle");
  if (has_member(message, "cup")) {
    const Value& cup = member(message, "cup");
    if (!cup.is_boolean()) return;
    const bool wanted = cup.get<bool>();
    if (!item->is_null() && get_bool(*item, "cup", false) != wanted) {
      // Static, because `item` still points to it after this block ends.
      static const Value none;
      item = wanted ? &none : &member(account->rest, "solo_chronicle");
    }
  }
  if (item->is_null()) return;
  Value reply = make_dict();
  reply["type"] = "chronicle";
  reply["game"] = *item;
  host().send(key, reply);
}

// A clan request: the refusal as an error, else the clans changed (a
// checkpoint follows, the matchmaking looks again) and a fresh lobby record.
// Joining by code is limited like a room's look-up: codes are as short.
void SessionService::_clan_request(SocketId socket, const std::string& key, const Value& message) {
  ServerHost& server = host();
  const ConnectionRecord* record = server.client(socket);
  if (record == nullptr) return;
  const bool join = as_string(member(message, "action"), "") == "join";
  const std::string address = record->limit_key;
  // Tested before the clans see the code, so a blocked player learns nothing about whether it
  // exists.
  if (join && _clan_codes.blocked(key, address, server.now())) {
    _error(key, "", CodeLookupLimit::TEXT_TOO_MANY_TRIES);
    return;
  }
  const std::string refusal = _links->seasons.clan_request(key, message);
  // Only a code that matched no clan counts as a failed try; a refusal for another reason does not
  // use up the limit.
  if (join && refusal == Clans::NOT_FOUND) _clan_codes.failed(key, address, server.now());
  if (!refusal.empty()) {
    _error(key, "", refusal);
    return;
  }
  server.mark_modified();
  server.mark_dirty_lobby();
  _links->lobby.lobby(key);
}

}  // namespace velkor
