#include "server/services/lobby_service.h"

#include <cmath>
#include <cstdio>

#include "net/protocol.h"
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

constexpr int64_t TEAM_CUP_TEAMS = 8;
constexpr int64_t TEAM_QUEUE_CAPACITY = 24;  // 8 teams of 3
constexpr int64_t SOLO_CAPACITY = 8;
constexpr int64_t GRAND_CAPACITY = 64;

int64_t whole_seconds_left(double until, double now) {
  return std::max<int64_t>(0, static_cast<int64_t>(std::ceil(until - now)));
}

std::string gathering_caption(int64_t teams, int64_t left) {
  char text[128];
  std::snprintf(text, sizeof text, "Готовы %lld из %lld команд   ·   Добор ещё %lld с", static_cast<long long>(teams),
                static_cast<long long>(TEAM_CUP_TEAMS), static_cast<long long>(left));
  return text;
}

bool is_cup_chronicle(const Value& chronicle) { return get_bool(chronicle, "cup", false); }

}  // namespace

void LobbyService::run(PollStep step, double) {
  if (step != PollStep::pulse_visitors) return;
  std::vector<std::string> visitors;
  for (const auto& [visitor, socket] : host().access_sockets()) visitors.push_back(visitor);
  for (const std::string& visitor : visitors) access_lobby(visitor);
}

void LobbyService::pulse_player(const std::string& key) {
  ServerHost& server = host();
  const ServerState& state = server.state();
  if (const auto seat = state.membership.find(key); seat != state.membership.end()) {
    TableService* tables = server.find<TableService>();
    const auto table = state.tables.find(seat->second);
    if (tables == nullptr || table == state.tables.end()) return;
    const Value& users = member(table->second.table, "users");
    for (std::size_t i = 0; i < users.size(); ++i) {
      if (as_string(users[i], "") != key) continue;
      const bool paused = server.flags().disk_error || server.table_held(seat->second);
      const Value clock = tables->pulse_clock(seat->second, static_cast<int>(i), paused);
      if (!clock.is_null()) server.send(key, clock);
      return;
    }
    return;
  }
  // A restricted player who is no longer part of a match, cup or invitation
  // gets no lobby: it is told why and let go, rather than left to time out.
  const auto online = server.online().find(key);
  const ConnectionRecord* record = online == server.online().end() ? nullptr : server.client(online->second);
  const SessionService* session = server.find<SessionService>();
  if (record != nullptr && !record->lab && session != nullptr && session->restricted(key, *record) &&
      !session->returning(key)) {
    if (!record->can_sign_in) {
      server.refuse(online->second, Protocol::CODE_VERSION, Protocol::text_update_for_email(), Protocol::CLOSE_POLICY);
    } else {
      server.refuse(online->second, Protocol::CODE_EMAIL, Protocol::TEXT_EMAIL, Protocol::CLOSE_EMAIL);
    }
    return;
  }
  lobby(key);
}

Value LobbyService::profile(const std::string& key, bool with_modes) {
  ServerHost& server = host();
  Value fields = make_dict();
  const AccountRecord* account = server.state().accounts.find(key);
  if (account == nullptr) return fields;
  SeasonService* seasons = server.find<SeasonService>();
  const Value& rest = account->rest;
  const Value& chronicle = member(rest, "chronicle");
  fields["rating"] = account->rating;
  fields["league"] = std::string(Seasons::league(account->rating));
  fields["crowns"] = account->crowns;
  fields["season"] = seasons != nullptr ? seasons->summary(key, with_modes) : make_dict();
  fields["history"] = account->history;
  fields["has_team_archive"] = !member(rest, "team_chronicle").is_null();
  fields["has_cup_archive"] = !chronicle.is_null() && is_cup_chronicle(chronicle);
  fields["has_solo_archive"] =
      !member(rest, "solo_chronicle").is_null() || (!chronicle.is_null() && !is_cup_chronicle(chronicle));
  if (!chronicle.is_null()) fields["chronicle"] = is_cup_chronicle(chronicle) ? "Хроника кубка" : "Хроника матча";
  fields["match_ranks"] = seasons != nullptr ? seasons->match_ranks(key) : make_dict();
  fields["player_tag"] = PlayerProfile::public_tag(key);
  fields["nick"] = account->nick;
  if (with_modes) fields["progress"] = Journey::view(*account).to_value();
  if (server.online().contains(key)) {
    if (const AccountService* accounts = server.find<AccountService>()) fields["mail"] = accounts->mail_status(key);
  }
  return fields;
}

void LobbyService::lobby(const std::string& key) {
  ServerHost& server = host();
  const auto online = server.online().find(key);
  if (online == server.online().end()) return;
  const ServerState& state = server.state();
  if (state.membership.contains(key)) return;
  const ConnectionRecord* record = server.client(online->second);
  if (record == nullptr) return;
  if (record->lab) {
    server.send(key, _preview_lobby(key));
    return;
  }
  const SessionService* session = server.find<SessionService>();
  if (session != nullptr && session->restricted(key, *record) && !session->returning(key)) return;
  CupService* cups = server.find<CupService>();
  if (state.grand_members.contains(key) || state.team_members.contains(key)) {
    const Value packet = cups == nullptr                         ? Value()
                         : state.grand_members.contains(key) ? cups->grand_packet(key)
                                                              : cups->team_bracket(key);
    if (!packet.is_null()) server.send(key, packet);
    return;
  }
  server.send(key, lobby_record(key));
}

Value LobbyService::lobby_record(const std::string& key) {
  ServerHost& server = host();
  const ServerFlags flags = server.flags();
  const double now = server.now();
  QueueService* queue = server.find<QueueService>();
  const ReunionService* reunion = server.find<ReunionService>();
  const AccountRecord* account = server.state().accounts.find(key);
  const Value ticket = queue != nullptr ? queue->ticket(key) : Value();
  const bool has_ticket = ticket.is_object();
  const bool teams = get_bool(ticket, "teams", false);
  const bool cup = get_bool(ticket, "cup", false);

  Value record = make_dict();
  record["type"] = "lobby";
  record["status"] = "idle";
  record["window"] = 0;
  record["search_rating"] =
      account != nullptr ? Seasons::matchmaking(AccountRoster::view(const_cast<AccountRecord&>(*account)), teams)
                         : AccountRecord::START_RATING;
  record["wait_reason"] = "";
  record["party"] = queue != nullptr ? queue->room_info(key) : make_dict();
  record["capacity"] = flags.grand_enabled && flags.fill_after == 0 ? GRAND_CAPACITY : SOLO_CAPACITY;
  record["start"] = flags.cup_start;
  record["count"] = 0;
  record["ready"] = 0;
  record["wait"] = 0;
  record["checked"] = false;
  record.update(profile(key, false));
  if (account != nullptr && !has_ticket && has_member(account->rest, "unread_result")) {
    record["unread_result"] = member(account->rest, "unread_result");
  }
  record["maintenance"] = flags.draining;
  if (reunion != nullptr) {
    Value offer = reunion->info(key);
    if (!offer.is_null()) record["regroup"] = std::move(offer);
  }
  if (queue == nullptr) return record;

  // The room.
  if (queue->in_room(key)) {
    record["search_rating"] = queue->average(key);
    const std::string stop = queue->invite_stop(key);
    if (!stop.empty() && record["party"].is_object()) record["party"]["invite_stop"] = stop;
  }
  if (!has_ticket) return record;

  // The search.
  const auto wait = static_cast<int64_t>(std::floor(std::max(0.0, now - get_real(ticket, "start", now))));
  if (get_bool(ticket, "priority", false)) record["priority"] = true;
  record["wait"] = wait;
  record["window"] = cup && !teams ? -1 : QueueService::window(wait);
  record["status"] = "queue";
  record["cup"] = cup;
  record["teams"] = teams;
  record["team_cup"] = false;
  if (teams) record["capacity"] = TEAM_QUEUE_CAPACITY;
  record["checked"] = get_bool(ticket, "checked", false);

  const std::string group_id = get_string(ticket, "group", "");
  const Value group = group_id.empty() ? Value() : queue->group(group_id);
  int64_t team_count = 0;
  if (group.is_object()) {
    _invitation(key, group, record);
  } else {
    int64_t count = 0;
    int64_t ready = 0;
    double earliest = get_real(ticket, "start", now);
    for (const auto& [other, other_ticket] : queue->tickets()) {
      if (get_bool(other_ticket, "cup", false) != cup || get_bool(other_ticket, "teams", false) != teams ||
          !get_string(other_ticket, "group", "").empty()) {
        continue;
      }
      ++count;
      if (get_bool(other_ticket, "checked", false)) ++ready;
      if (!has_member(other_ticket, "gather_until")) earliest = std::min(earliest, get_real(other_ticket, "start", now));
    }
    record["count"] = count;
    record["ready"] = ready;
    if (flags.fill_after > 0 && !cup) {
      const double fill_at = has_member(ticket, "gather_until") ? get_real(ticket, "gather_until", now)
                                                                 : earliest + flags.fill_after;
      record["fill_after"] = flags.fill_after;
      record["fill_left"] = whole_seconds_left(fill_at, now);
    }
    if (!cup) record.update(queue->search_info(key));
    if (teams) {
      team_count = get_int(ticket, "team_count", 0);
      record["team_count"] = team_count;
      record["gather_left"] = whole_seconds_left(get_real(ticket, "gather_until", 0.0), now);
    }
    if (teams && team_count >= 2) {
      record["wait_reason"] = gathering_caption(team_count, get_int(record, "gather_left", 0));
    } else if (!cup) {
      record["wait_reason"] = queue->wait_reason(teams, count);
    }
  }
  return record;
}

void LobbyService::_invitation(const std::string& key, const Value& group, Value& record) {
  ServerHost& server = host();
  const QueueService* queue = server.find<QueueService>();
  const Value& users = get_array(group, "users");
  int64_t ready = 0;
  int64_t away = 0;
  std::size_t index = 0;
  for (std::size_t i = 0; i < users.size(); ++i) {
    const std::string user = as_string(users[i], "");
    if (user == key) index = i;
    const bool online = server.online().contains(user);
    if (!online) ++away;
    if (online && get_bool(queue->ticket(user), "confirmed", false)) ++ready;
  }
  record["status"] = "confirm";
  record["id"] = member(group, "id");
  record["count"] = static_cast<int64_t>(users.size());
  record["confirmed"] = get_bool(queue->ticket(key), "confirmed", false);
  record["left"] = get_real(group, "deadline", server.now()) - server.now();
  record["ready"] = ready;
  record["returning"] = away;
  if (queue->seat_fill_preview(key, group, record)) return;
  if (!get_bool(record, "teams", false)) return;
  const bool team_cup = get_bool(group, "team_cup", false);
  record["team_cup"] = team_cup;
  record["capacity"] = static_cast<int64_t>(users.size());
  const std::size_t trio = 3 * (index / 3);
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
  record["team_rating"] = average(trio);
  if (!team_cup && users.size() >= 6) record["enemy_rating"] = average(3 - trio);
  std::vector<std::string> allies;
  for (std::size_t i = trio; i < trio + 3 && i < users.size(); ++i) allies.push_back(as_string(users[i], ""));
  Value book = make_dict();
  for (const std::string& ally : allies) {
    if (const AccountRecord* account = server.state().accounts.find(ally)) book[ally] = account->to_value();
  }
  Value names = make_array();
  for (const std::string& name : PlayerProfile::roster_names(allies, book)) names.push_back(name);
  record["allies"] = std::move(names);
}

Value LobbyService::_preview_lobby(const std::string& key) {
  ServerHost& server = host();
  Value lobby = make_dict();
  lobby["type"] = "lobby";
  lobby["status"] = "preview";
  const AccountService* accounts = server.find<AccountService>();
  lobby["mail"] = accounts != nullptr ? accounts->mail_status(key) : make_dict();
  if (const AccountRecord* account = server.state().accounts.find(key)) {
    const ProgressRecord progress = Journey::view(*account);
    lobby["nick"] = account->nick;
    lobby["level"] = progress.level;
    lobby["games"] = progress.games;
    lobby["xp"] = progress.xp;
    if (SeasonService* seasons = server.find<SeasonService>()) lobby["match_ranks"] = seasons->match_ranks(key);
  }
  return lobby;
}

void LobbyService::access_lobby(const std::string& visitor_key) {
  ServerHost& server = host();
  const auto socket = server.access_sockets().find(visitor_key);
  if (socket == server.access_sockets().end()) return;
  const ConnectionRecord* record = server.client(socket->second);
  if (record == nullptr) return;
  const std::string owner = record->access_owner;
  const AccountService* accounts = server.find<AccountService>();
  Value lobby = make_dict();
  lobby["type"] = "lobby";
  lobby["status"] = "preview";
  lobby["access"] = true;
  lobby["mail"] = accounts != nullptr ? accounts->mail_status(owner) : make_dict();
  if (const AccountRecord* account = server.state().accounts.find(owner)) {
    lobby["nick"] = account->nick;
    if (accounts != nullptr && accounts->mail_linked(owner)) {
      if (SeasonService* seasons = server.find<SeasonService>()) lobby["match_ranks"] = seasons->match_ranks(owner);
      lobby["return_state"] = ReturnState::status(ServerReturnView(server), owner);
    }
  }
  server.send(visitor_key, lobby);
}

}  // namespace velkor
