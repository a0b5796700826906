/*
 * Builds and sends what a player sees outside a match: the lobby record, a cup bracket in its
 * place, or a short preview. On each pulse, run counts the waiting tickets once and pulse_player
 * reuses that count for each player, so run has to come first. A lobby record is joined as bytes
 * from a head, the cached profile and a tail under one dictionary header, so a key may stand in
 * only one of the three. Seated players get a clock frame from the same pulse instead.
 */
#include "server/services/lobby_service.h"

#include <cmath>
#include <cstdio>

#include "base/value_codec.h"
#include "net/protocol.h"
#include "server/checkpoint_encoder.h"
#include "net/return_state.h"
#include "run/player_profile.h"
#include "run/seasons.h"
#include "server/account_roster.h"
#include "server/journey.h"
#include "server/services/account_service.h"
#include "server/services/cup_service.h"
#include "server/services/queue_service.h"
#include "server/services/reunion_service.h"
#include "server/services/season_service.h"
#include "server/services/server_host.h"
#include "server/services/server_return_view.h"
#include "server/services/session_service.h"
#include "server/services/table_service.h"

namespace velkor {

namespace {

// The length of the header of an encoded dictionary.
std::size_t map_header_size(std::string_view bytes) {
  // As in MessagePack, 0xde is followed by a two-byte entry count and 0xdf by a four-byte one.
  // Smaller dictionaries keep the count in the first byte itself: 15 entries need one header byte,
  // 16 need three.
  if (bytes.empty()) return 0;
  const auto first = static_cast<unsigned char>(bytes[0]);
  if (first == 0xde) return 3;
  if (first == 0xdf) return 5;
  return 1;
}

// Drops the dictionary's own header, so the entries of several dictionaries can follow each other.
// The caller must already have written a header that counts them all.
void append_entries(std::string& out, const Value& dict) {
  const Bytes bytes = ValueCodec::encode(dict);
  const std::string_view view(reinterpret_cast<const char*>(bytes.data()), bytes.size());
  out.append(view.substr(map_header_size(view)));
}

constexpr int64_t TEAM_CUP_TEAMS = 8;
constexpr int64_t TEAM_QUEUE_CAPACITY = 24;  // 8 teams of 3
constexpr int64_t SOLO_CAPACITY = 8;
constexpr int64_t GRAND_CAPACITY = 64;

// Rounds up, so 2.1 seconds left show as 3 and zero appears only once the moment has come. A
// moment in the past also gives 0.
int64_t whole_seconds_left(double until, double now) {
  return std::max<int64_t>(0, static_cast<int64_t>(std::ceil(until - now)));
}

// With 3 teams and 12 seconds the caption reads "Готовы 3 из 8 команд   ·   Добор ещё 12 с".
// Cyrillic letters take two bytes each in UTF-8, so the buffer must be sized in bytes, not in
// characters; snprintf cuts what does not fit.
std::string gathering_caption(int64_t teams, int64_t left) {
  char text[128];
  std::snprintf(text, sizeof text, "Готовы %lld из %lld команд   ·   Добор ещё %lld с", static_cast<long long>(teams),
                static_cast<long long>(TEAM_CUP_TEAMS), static_cast<long long>(left));
  return text;
}

// A chronicle without the flag counts as a 1 × 1 one.
bool is_cup_chronicle(const Value& chronicle) { return get_bool(chronicle, "cup", false); }

}  // namespace

void LobbyService::run(PollStep step, double) {
  if (step != PollStep::pulse_visitors) return;
  // The tickets do not change while the pulse sends its records.
  _pulse_summary = summarize();
  std::vector<std::string> visitors;
  // The keys are collected first, so the socket map is not being walked while access_lobby sends.
  // A visitor whose socket has gone by then is skipped there.
  for (const auto& [visitor, socket] : host().access_sockets()) visitors.push_back(visitor);
  for (const std::string& visitor : visitors) access_lobby(visitor);
}

void LobbyService::pulse_player(const std::string& key) {
  ServerHost& server = host();
  const ServerState& state = server.state();
  // A player with a membership is dealt with entirely in this branch. Even when the saved table or
  // the seat is not found, no lobby goes out.
  if (const auto seat = state.membership.find(key); seat != state.membership.end()) {
    TableService& tables = _links->tables;
    const auto table = state.tables.find(seat->second);
    if (table == state.tables.end()) return;
    const Value& users = get_array(table->second.table(), "users");
    // The position of the key in the saved table's user list is the seat number.
    for (std::size_t i = 0; i < users.size(); ++i) {
      if (!users[i].is_string() || users[i].get_ref<const std::string&>() != key) continue;
      const bool paused = server.flags().disk_error || server.table_held(seat->second);
      std::string frame;
      std::optional<SeatClock> shown;
      // False means there is no frame to send to this seat now.
      if (tables.pulse_frame(seat->second, static_cast<int>(i), paused, frame, shown)) {
        server.send_clock(key, shown, std::move(frame));
      }
      return;
    }
    return;
  }
  // A restricted player who is no longer part of a match, cup or invitation
  // gets no lobby: it is told why and let go, rather than left to time out.
  const auto online = server.online().find(key);
  const ConnectionRecord* record = online == server.online().end() ? nullptr : server.client(online->second);
  const SessionService& session = _links->session;
  // Players returning to a match, cup or invitation are spared even when restricted, and so are
  // lab connections, which get their preview from _send_lobby.
  if (record != nullptr && !record->lab && session.restricted(key, *record) && !session.returning(key)) {
    // The refusal depends on what the client can do: one that cannot sign in is told to update,
    // the others are told about the email.
    if (!record->can_sign_in) {
      server.refuse(online->second, Protocol::CODE_VERSION, Protocol::text_update_for_email(), Protocol::CLOSE_POLICY);
    } else {
      server.refuse(online->second, Protocol::CODE_EMAIL, Protocol::TEXT_EMAIL, Protocol::CLOSE_EMAIL);
    }
    return;
  }
  _send_lobby(key, &_pulse_summary);
}

// The lobby's profile fields are encoded again only when the account, the
// season books or the mail state changed since they were last encoded.
const LobbyService::CachedProfile& LobbyService::_cached_profile(const std::string& key) {
  ServerHost& server = host();
  const SeasonService& seasons = _links->seasons;
  // The mail status is fetched on each call and compared by value, while the account and the
  // season books are compared by their revision numbers. For an offline key it stays null,
  // matching profile(), which adds "mail" only for connected players.
  Value mail_state = server.online().contains(key) ? _links->accounts.mail_status(key) : Value();
  // A key seen for the first time gets a fresh entry whose `built` is still unset, which forces
  // the first encoding.
  CachedProfile& cached = _profiles[key];
  const uint64_t account = server.state().accounts.revision(key);
  const int64_t books = seasons.revision();
  const int64_t clans = seasons.clans_revision();
  if (!cached.built || cached.account != account || cached.seasons != books || cached.clans != clans ||
      cached.mail != mail_state) {
    // Built without modes, so "progress" is not part of the lobby record.
    const Value fields = profile(key, false);
    const Bytes bytes = ValueCodec::encode(fields);
    cached.entries.assign(reinterpret_cast<const char*>(bytes.data()), bytes.size());
    // Stored without its header, and the number of entries beside it, because encoded_record
    // writes one header for the head, this part and the tail together.
    cached.entries.erase(0, map_header_size(cached.entries));
    cached.count = fields.size();
    cached.account = account;
    cached.seasons = books;
    cached.clans = clans;
    cached.mail = std::move(mail_state);
    cached.built = true;
  }
  return cached;
}

Value LobbyService::profile(const std::string& key, bool with_modes) {
  ServerHost& server = host();
  Value fields = make_dict();
  const AccountRecord* account = server.state().accounts.find(key);
  // An unknown key gives an empty dictionary, which adds no entries to a lobby record or a
  // finished packet.
  if (account == nullptr) return fields;
  SeasonService& seasons = _links->seasons;
  const Value& rest = account->rest;
  const Value& chronicle = member(rest, "chronicle");
  fields["rating"] = account->rating;
  fields["league"] = std::string(Seasons::league(account->rating));
  fields["crowns"] = account->crowns;
  fields["season"] = seasons.summary(key, with_modes);
  fields["history"] = account->history;
  fields["has_team_archive"] = !member(rest, "team_chronicle").is_null();
  fields["has_cup_archive"] = !chronicle.is_null() && is_cup_chronicle(chronicle);
  // The "chronicle" slot holds a 1 × 1 chronicle while there is no cup one, so both places are
  // checked. With a non-cup "chronicle" and no "solo_chronicle", the solo archive is present and
  // the cup archive is not.
  fields["has_solo_archive"] =
      !member(rest, "solo_chronicle").is_null() || (!chronicle.is_null() && !is_cup_chronicle(chronicle));
  if (!chronicle.is_null()) fields["chronicle"] = is_cup_chronicle(chronicle) ? "Хроника кубка" : "Хроника матча";
  fields["guild"] = seasons.guild(key);
  fields["match_ranks"] = seasons.match_ranks(key);
  fields["player_tag"] = PlayerProfile::public_tag(key);
  fields["nick"] = account->nick;
  if (with_modes) fields["progress"] = Journey::view(*account).to_value();
  // _cached_profile fetches the status under the same condition. If the two differed, the cache
  // could keep an outdated "mail" field.
  if (server.online().contains(key)) fields["mail"] = _links->accounts.mail_status(key);
  return fields;
}

// A null summary makes encoded_record count the tickets anew, as they may have changed since the
// last pulse.
void LobbyService::lobby(const std::string& key) { _send_lobby(key, nullptr); }

void LobbyService::_send_lobby(const std::string& key, const TicketSummary* summary) {
  ServerHost& server = host();
  const auto online = server.online().find(key);
  if (online == server.online().end()) return;
  const ServerState& state = server.state();
  // A seated player sees its table, so a lobby sent now would replace the match on its screen with
  // the wrong state.
  if (state.membership.contains(key)) return;
  const ConnectionRecord* record = server.client(online->second);
  if (record == nullptr) return;
  // Comes before the restriction check, so a lab connection gets its preview even when the player
  // is restricted.
  if (record->lab) {
    server.send(key, _preview_lobby(key));
    return;
  }
  const SessionService& session = _links->session;
  // Nothing is sent and nothing is closed here; the refusal with its reason is left to
  // pulse_player.
  if (session.restricted(key, *record) && !session.returning(key)) return;
  CupService& cups = _links->cups;
  if (state.grand_members.contains(key) || state.team_members.contains(key)) {
    // A key in both member lists gets the grand cup's packet. When the cup has no packet to show,
    // the player gets nothing rather than an ordinary lobby.
    const Value packet = state.grand_members.contains(key) ? cups.grand_packet(key) : cups.team_bracket(key);
    if (!packet.is_null()) server.send(key, packet);
    return;
  }
  server.send_encoded(key, "lobby", encoded_record(key, summary));
}

LobbyService::TicketSummary LobbyService::summarize() const {
  TicketSummary summary;
  for (const auto& [key, ticket] : _links->queue.tickets()) {
    const Value& group = member(ticket, "group");
    // A ticket that already belongs to an invitation is no longer waiting and must not raise the
    // search counts.
    if (group.is_string() && !group.get_ref<const std::string&>().empty()) continue;
    // The slot is 2 for a cup plus 1 for teams: 0 is a 1 × 1 search, 1 teams, 2 a 1 × 1 cup, 3 a
    // team cup. _record_parts reads the counts by the same formula, so the two must change
    // together.
    SearchCounts& kind =
        summary.kinds[(get_bool(ticket, "cup", false) ? 2 : 0) + (get_bool(ticket, "teams", false) ? 1 : 0)];
    ++kind.count;
    if (get_bool(ticket, "checked", false)) ++kind.ready;
    // Tickets with a gathering time are left out of the earliest start, because _record_parts
    // takes their fill moment from "gather_until" instead.
    if (!has_member(ticket, "gather_until")) {
      const double start = get_real(ticket, "start", 0.0);
      // The flag tells "none seen yet" from a real start; a plain minimum against an initial zero
      // would stay at zero.
      kind.earliest = kind.any_earliest ? std::min(kind.earliest, start) : start;
      kind.any_earliest = true;
    }
  }
  return summary;
}

std::string LobbyService::encoded_record(const std::string& key, const TicketSummary* summary) {
  // The tickets are counted here only when the caller brought no summary; otherwise `fresh` stays
  // empty and unused.
  const TicketSummary fresh = summary == nullptr ? summarize() : TicketSummary();
  RecordParts parts = _record_parts(key, summary == nullptr ? fresh : *summary);
  const CachedProfile& profile_part = _cached_profile(key);
  std::string bytes;
  bytes.reserve(profile_part.entries.size() + 512);
  // The header must state the exact number of entries that follow, or a decoder would misread the
  // record. An idle connected player with a chronicle, no unread result and no regroup offer has
  // 12 in the head, 14 in the profile and 1 in the tail, so 27.
  CheckpointEncoder::append_map_header(bytes, parts.head.size() + profile_part.count + parts.tail.size());
  append_entries(bytes, parts.head);
  bytes.append(profile_part.entries);
  append_entries(bytes, parts.tail);
  return bytes;
}

// Decodes the very bytes a player would be sent instead of building a second dictionary, so the
// two forms cannot drift apart.
Value LobbyService::lobby_record(const std::string& key) {
  const std::string bytes = encoded_record(key);
  Value record;
  ValueCodec::decode(std::span(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size()), record);
  return record;
}

LobbyService::RecordParts LobbyService::_record_parts(const std::string& key, const TicketSummary& summary) {
  ServerHost& server = host();
  const ServerFlags flags = server.flags();
  const double now = server.now();
  QueueService& queue = _links->queue;
  const AccountRecord* account = server.state().accounts.find(key);
  // Stands in for a missing ticket, so the reads below fall back to their defaults without a null
  // check. It is static because `found` points at it.
  static const Value no_ticket;
  const Value* found = &no_ticket;
  const auto held = queue.tickets().find(key);
  if (held != queue.tickets().end()) found = &held->second;
  const Value& ticket = *found;
  const bool has_ticket = ticket.is_object();
  const bool teams = get_bool(ticket, "teams", false);
  const bool cup = get_bool(ticket, "cup", false);

  RecordParts parts;
  Value& record = parts.head;
  Value& tail = parts.tail;
  // These are the idle values. The search and the invitation overwrite them in place and put new
  // names in the tail, which keeps a key from appearing twice.
  record["type"] = "lobby";
  record["status"] = "idle";
  record["window"] = 0;
  record["search_rating"] =
      account != nullptr ? Seasons::matchmaking(AccountRoster::view(const_cast<AccountRecord&>(*account)), teams)
                         : AccountRecord::START_RATING;
  record["wait_reason"] = "";
  record["party"] = queue.room_info(key);
  // The large capacity applies only while the grand cup is enabled and matches are not being
  // filled.
  record["capacity"] = flags.grand_enabled && flags.fill_after == 0 ? GRAND_CAPACITY : SOLO_CAPACITY;
  record["start"] = flags.cup_start;
  record["count"] = 0;
  record["ready"] = 0;
  record["wait"] = 0;
  record["checked"] = false;
  // The profile fields come here, between the starting keys and the rest.
  if (account != nullptr && !has_ticket && has_member(account->rest, "unread_result")) {
    tail["unread_result"] = member(account->rest, "unread_result");
  }
  tail["maintenance"] = flags.draining;
  Value offer = _links->reunion.info(key);
  if (!offer.is_null()) tail["regroup"] = std::move(offer);

  // The room.
  if (queue.in_room(key)) {
    // A room searches as one, so its average takes the place of the player's own rating.
    record["search_rating"] = queue.average(key);
    const std::string stop = queue.invite_stop(key);
    if (!stop.empty() && record["party"].is_object()) record["party"]["invite_stop"] = stop;
  }
  if (!has_ticket) return parts;

  // The search.
  const auto wait = static_cast<int64_t>(std::floor(std::max(0.0, now - get_real(ticket, "start", now))));
  if (get_bool(ticket, "priority", false)) tail["priority"] = true;
  // The wait is never negative: a start in the future, or a ticket without one, gives 0.
  record["wait"] = wait;
  // A 1 × 1 cup search gets -1 in place of a window. The other searches get one that depends on
  // the wait.
  record["window"] = cup && !teams ? -1 : QueueService::window(wait);
  record["status"] = "queue";
  tail["cup"] = cup;
  tail["teams"] = teams;
  tail["team_cup"] = false;
  if (teams) record["capacity"] = TEAM_QUEUE_CAPACITY;
  record["checked"] = get_bool(ticket, "checked", false);

  const std::string group_id = get_string(ticket, "group", "");
  // If the group named by the ticket is not an object in the queue, the player is shown as still
  // searching.
  const Value group = group_id.empty() ? Value() : queue.group(group_id);
  int64_t team_count = 0;
  if (group.is_object()) {
    _invitation(key, group, parts);
  } else {
    const SearchCounts& kind = summary.kinds[(cup ? 2 : 0) + (teams ? 1 : 0)];
    const int64_t count = kind.count;
    const double own_start = get_real(ticket, "start", now);
    // The player's own start is included because its ticket may be missing from the shared
    // minimum, for example when it has a gathering time.
    const double earliest = kind.any_earliest ? std::min(own_start, kind.earliest) : own_start;
    record["count"] = count;
    record["ready"] = kind.ready;
    if (flags.fill_after > 0 && !cup) {
      // A gathering ticket is filled at its own time, any other one counted from the earliest
      // start. With fill_after 30, starts at 100 and 110 and the time now 112.4, the fill is due
      // at 130, and 17.6 seconds show as 18.
      const double fill_at = has_member(ticket, "gather_until") ? get_real(ticket, "gather_until", now)
                                                                 : earliest + flags.fill_after;
      tail["fill_after"] = flags.fill_after;
      tail["fill_left"] = whole_seconds_left(fill_at, now);
    }
    if (!cup) {
      Value info = queue.search_info(key);
      if (info.is_object()) {
        // These names go into the tail, so search_info must not return one that the head or the
        // profile already uses.
        for (auto& [name, value] : info.items()) tail[name] = std::move(value);
      }
    }
    if (teams) {
      team_count = get_int(ticket, "team_count", 0);
      tail["team_count"] = team_count;
      tail["gather_left"] = whole_seconds_left(get_real(ticket, "gather_until", 0.0), now);
    }
    // The gathering caption needs at least two teams. Below that, an ordinary search shows the
    // queue's reason and a cup search keeps the empty one.
    if (teams && team_count >= 2) {
      record["wait_reason"] = gathering_caption(team_count, get_int(tail, "gather_left", 0));
    } else if (!cup) {
      record["wait_reason"] = queue.wait_reason(teams, count);
    }
  }
  return parts;
}

void LobbyService::_invitation(const std::string& key, const Value& group, RecordParts& parts) {
  Value& record = parts.head;
  Value& tail = parts.tail;
  ServerHost& server = host();
  const QueueService& queue = _links->queue;
  const Value& users = get_array(group, "users");
  int64_t ready = 0;
  int64_t away = 0;
  std::size_t index = 0;
  // Confirmed players count as ready only while connected. Of six players, four confirmed and
  // online, one confirmed but offline and one undecided give ready 4 and returning 1.
  for (std::size_t i = 0; i < users.size(); ++i) {
    const std::string user = as_string(users[i], "");
    if (user == key) index = i;
    const bool online = server.online().contains(user);
    if (!online) ++away;
    if (online && get_bool(queue.ticket(user), "confirmed", false)) ++ready;
  }
  record["status"] = "confirm";
  tail["id"] = member(group, "id");
  record["count"] = static_cast<int64_t>(users.size());
  tail["confirmed"] = get_bool(queue.ticket(key), "confirmed", false);
  tail["left"] = get_real(group, "deadline", server.now()) - server.now();
  record["ready"] = ready;
  tail["returning"] = away;
  // A filled table brings its own fields into the tail, so the team ratings and ally names below
  // are not added for it.
  if (queue.seat_fill_preview(key, group, tail)) {
    // The filled table's size takes the place of the search's: a key may
    // appear only once in the record.
    record["capacity"] = tail["capacity"];
    tail.erase("capacity");
    return;
  }
  // The flag was put into the tail by _record_parts before this call. A 1 × 1 invitation is
  // complete at this point.
  if (!get_bool(tail, "teams", false)) return;
  const bool team_cup = get_bool(group, "team_cup", false);
  tail["team_cup"] = team_cup;
  record["capacity"] = static_cast<int64_t>(users.size());
  // Players stand in the list team by team, three in a row, and this is the first place of the
  // player's own team. Place 4 gives 3 * (4 / 3) = 3, so the team holds places 3 to 5.
  const std::size_t trio = 3 * (index / 3);
  // Players without an account are left out of both sum and divisor, and the result is rounded:
  // 1000 and 1101 with the third missing give 1050.5, so 1051. A team with no account at all gives
  // 0 instead of dividing by zero.
  const auto average = [&](std::size_t from) {
    int64_t sum = 0;
    int64_t n = 0;
    for (std::size_t i = from; i < from + 3 && i < users.size(); ++i) {
      const AccountRecord* account = server.state().accounts.find(as_string(users[i], ""));
      if (account == nullptr) continue;
      sum += Seasons::matchmaking(AccountRoster::view(const_cast<AccountRecord&>(*account)), true);
      ++n;
    }
    return n == 0 ? int64_t{0} : static_cast<int64_t>(std::llround(static_cast<double>(sum) / static_cast<double>(n)));
  };
  tail["team_rating"] = average(trio);
  // With two teams `trio` is 0 or 3, so 3 - trio is the other one. A team cup has more teams: the
  // subtraction would go below zero for the third, and there is no single opponent to rate.
  if (!team_cup && users.size() >= 6) tail["enemy_rating"] = average(3 - trio);
  std::vector<std::string> allies;
  for (std::size_t i = trio; i < trio + 3 && i < users.size(); ++i) allies.push_back(as_string(users[i], ""));
  // roster_names looks the allies up in a dictionary of saved accounts, so one is made with just
  // this team. An ally without an account has no entry in it.
  Value book = make_dict();
  for (const std::string& ally : allies) {
    if (const AccountRecord* account = server.state().accounts.find(ally)) book[ally] = account->to_value();
  }
  Value names = make_array();
  for (const std::string& name : PlayerProfile::roster_names(allies, book)) names.push_back(name);
  tail["allies"] = std::move(names);
}

Value LobbyService::_preview_lobby(const std::string& key) {
  ServerHost& server = host();
  Value lobby = make_dict();
  lobby["type"] = "lobby";
  lobby["status"] = "preview";
  lobby["mail"] = _links->accounts.mail_status(key);
  // Without an account the preview consists of its type, status and mail state alone.
  if (const AccountRecord* account = server.state().accounts.find(key)) {
    const ProgressRecord progress = Journey::view(*account);
    lobby["nick"] = account->nick;
    lobby["level"] = progress.level;
    lobby["games"] = progress.games;
    lobby["xp"] = progress.xp;
    lobby["match_ranks"] = _links->seasons.match_ranks(key);
  }
  return lobby;
}

void LobbyService::access_lobby(const std::string& visitor_key) {
  ServerHost& server = host();
  const auto socket = server.access_sockets().find(visitor_key);
  if (socket == server.access_sockets().end()) return;
  const ConnectionRecord* record = server.client(socket->second);
  if (record == nullptr) return;
  // Two keys are in play from here on: the account data is read for the owner, while the packet
  // goes to the visitor's own key.
  const std::string owner = record->access_owner;
  const AccountService& accounts = _links->accounts;
  Value lobby = make_dict();
  lobby["type"] = "lobby";
  lobby["status"] = "preview";
  lobby["access"] = true;
  lobby["mail"] = accounts.mail_status(owner);
  // A main-store page tells whether the store user already has its profile.
  const bool store_connected = accounts.store_owns(*record, owner);
  if (accounts.main_store()) lobby["zorna_connected"] = store_connected;
  if (const AccountRecord* account = server.state().accounts.find(owner)) {
    lobby["nick"] = account->nick;
    // Ranks and the return state are shown only when the profile has a linked mail or belongs to
    // the store user of this connection. Otherwise the page gets no more of the account than its
    // nick and mail state.
    if (accounts.mail_linked(owner) || store_connected) {
      lobby["match_ranks"] = _links->seasons.match_ranks(owner);
      const ServerReturnView returns(server, _links->tables, _links->queue);
      lobby["return_state"] = ReturnState::status(returns, owner);
    }
  }
  server.send(visitor_key, lobby);
}

}  // namespace velkor
