// The 3 × 3 team cup on the server: its stages of team tables, the booking
// of each match, the trios leaving and the bracket shown to waiting trios.
#include <algorithm>

#include "base/crypto.h"
#include "net/constellation.h"
#include "net/return_state.h"
#include "run/player_profile.h"
#include "server/invite_group.h"
#include "server/launched_table.h"
#include "server/services/cup_service_live.h"
#include "server/services/cup_tables.h"
#include "server/services/lobby_service.h"
#include "server/services/queue_service.h"
#include "server/services/reunion_service.h"
#include "server/services/season_service.h"
#include "server/services/server_host.h"
#include "server/table.h"

namespace velkor {

bool LiveCupService::launch_team_cup(const std::vector<std::string>& users) {
  return !_start_team_cup(users).empty();
}

// Only the first reason for a refusal is kept, and up to that point no state has been written. A
// wrong count is found before the id is looked at.
std::string LiveCupService::_start_team_cup(const std::vector<std::string>& users) {
  ServerHost& server = host();
  ServerState& state = server.state();
  const std::string id = Crypto::random_hex(12);
  std::string refusal;
  if (!TeamCupSeries::accepts(users.size())) {
    refusal = std::to_string(users.size()) + " players are not three to eight trios";
  } else if (id.size() != 24 || _team_cups.contains(id)) {
    refusal = "no secure random source";
  }
  for (const std::string& key : users) {
    if (refusal.empty() && (state.grand_members.contains(key) || state.team_members.contains(key) ||
                            state.membership.contains(key))) {
      refusal = "a player is already playing";
    }
  }
  if (!refusal.empty()) {
    // The group and its tickets are gone already: the players search again.
    server.log().error("Team cup not started: " + refusal);
    for (const std::string& key : users) _links->lobby.lobby(key);
    server.mark_dirty_lobby();
    return std::string();
  }
  Value rooms = _links->queue.parties().lock_for_match(users);
  TeamCupSeries cup = TeamCupSeries::create(id, users, _squads(users), std::move(rooms));
  // The players are indexed before the first stage opens. _team_waiting finds a player's cup
  // through this index, and a trio released while the stage opens must stay out of it.
  for (const std::string& key : users) state.team_members[key] = id;
  // A map keeps its elements in place, so this reference stays good while other cups come and go.
  TeamCupSeries& placed = _team_cups.emplace(id, std::move(cup)).first->second;
  _open_team_stage(placed, false);
  return id;
}

std::vector<TeamCupSquad> LiveCupService::_squads(const std::vector<std::string>& users) {
  ServerHost& server = host();
  SeasonService& seasons = _links->seasons;
  // `rows` and `keys` run parallel to `users`. A player without an account gets an empty name
  // instead of being skipped, or the indices below would shift.
  Value rows = make_array();
  Value keys = make_array();
  for (const std::string& key : users) {
    const AccountRecord* account = server.state().accounts.find(key);
    rows.push_back(Value{{"name", account != nullptr ? account->nick : std::string()}});
    keys.push_back(key);
  }
  // Runs over all players at once, before the names are read, so that equal nicks are noticed
  // across trios and not just within one.
  PlayerProfile::mark_duplicates(rows, keys);
  std::vector<TeamCupSquad> squads;
  // Steps through whole trios: nine players give starts 0, 3 and 6 and the squad numbers 1, 2 and
  // 3.
  for (std::size_t first = 0; first + 2 < users.size(); first += 3) {
    std::vector<std::string> clans;
    std::vector<std::string> names;
    for (std::size_t i = first; i < first + 3; ++i) {
      clans.push_back(seasons.clans().name_for(users[i]));
      names.push_back(PlayerProfile::display_name(rows[i]));
    }
    squads.push_back(TeamCupSquad::named(static_cast<int>(squads.size() + 1), clans, std::move(names)));
  }
  return squads;
}

void LiveCupService::_open_team_stage(TeamCupSeries& cup, bool next) {
  const std::vector<std::size_t> opened = next ? cup.open_next_stage() : cup.open_stage();
  for (const std::size_t index : opened) {
    if (!_match_table(cup, index)) {
      // Without its table the match goes to team a, so the bracket goes on.
      host().log().error("Team cup " + cup.id + " match " + std::to_string(index) + " booked without its game");
      const TeamCupSeries::Booking booking = cup.book(index, true, {0, 0}, host().now());
      // The trios this booking releases leave at once, just as after a match that was played.
      for (const int64_t team : booking.released) _release_team(cup, team);
    }
  }
  // Stored once, after all matches of the stage have their table or their booking.
  _store_team(cup);
  // Goes through all members, yet reaches only those who wait: _match_table has put the players of
  // a match into `membership`, and _team_waiting skips them.
  for (const std::string& key : cup.members()) _team_waiting(key);
}

bool LiveCupService::_match_table(const TeamCupSeries& cup, std::size_t index) {
  ServerHost& server = host();
  const TeamCupMatch& match = cup.matches[index];
  InviteGroup group;
  group.id = Crypto::random_hex(12);
  // Team a's trio is added first and team b's after it, so a sits in seats 0 to 2 and b in 3 to 5.
  // _advance_team_cup relies on this order when it reads winner 0 as team a.
  for (const int64_t team : {match.a, match.b}) {
    const auto& trio = cup.teams[static_cast<std::size_t>(team)];
    group.users.insert(group.users.end(), trio.begin(), trio.end());
  }
  int64_t seed = 0;
  // Every check that can fail comes before the membership is written, so a false answer leaves no
  // player bound to a table that does not exist.
  if (group.id.size() != 24 || server.state().tables.contains(group.id) || !_draw_seed(seed)) {
    return false;
  }
  std::string refusal;
  std::unique_ptr<Table> table =
      LaunchedTable::make(group, true, server.state().accounts, seed, _clock, Table::KeySource(), refusal);
  if (table == nullptr || table->seat_count() != static_cast<int>(group.users.size())) return false;
  table->d["team_series"] = cup.id;
  table->d["team_stage"] = match.stage;
  // Read back as `team_game` when the table finishes, to find the match in the bracket.
  table->d["team_game"] = static_cast<int64_t>(index);
  for (const std::string& key : group.users) server.state().membership[key] = group.id;
  // Hands over ownership; `table` is empty afterwards.
  _links->tables.start(std::move(table));
  return true;
}

void LiveCupService::_advance_team_cup(const std::string& id, const Value& table) {
  ServerHost& server = host();
  const auto found = _team_cups.find(id);
  if (found == _team_cups.end()) return;  // the cup is over already
  TeamCupSeries& cup = found->second;
  // Must come before the booking: _store_team writes the whole cup and would otherwise put an
  // outdated `continuing` over the saved one.
  _adopt_continuing(cup);
  const int64_t index = get_int(table, "team_game", -1);
  if (index < 0) return;
  const Value& rounds = get_array(table, "rounds");
  // The rounds won by each team, a missing entry counting as 0. With rounds 7 and 4 and winner 1,
  // the match is booked as 7 to 4 with team a not the winner.
  const std::array<int64_t, 2> won = {rounds.size() > 0 ? as_int(rounds[0], 0) : 0,
                                      rounds.size() > 1 ? as_int(rounds[1], 0) : 0};
  const TeamCupSeries::Booking booking =
      cup.book(static_cast<std::size_t>(index), get_int(table, "winner", 0) == 0, won, server.now());
  // A booking that did not take effect releases nobody and stores nothing.
  if (!booking.booked) return;
  // Releasing reads the cup, so it has to happen before the cup is erased below.
  for (const int64_t team : booking.released) _release_team(cup, team);
  if (booking.over) {
    server.state().team_series.erase(id);
    _team_cups.erase(found);
    server.mark_modified();
    server.mark_dirty_lobby();
    return;
  }
  _store_team(cup);
  // Only the players of this table are told. Those just released are no longer in `team_members`
  // and have had their final bracket.
  for (const Value& user : get_array(table, "users")) {
    const std::string key = as_string(user, "");
    if (server.state().team_members.contains(key)) _team_waiting(key);
  }
}

// The trio leaves the cup: its rooms leave the match, it is offered to stay
// together, its unread result becomes the whole cup's and it gets the final bracket.
void LiveCupService::_release_team(const TeamCupSeries& cup, int64_t team) {
  ServerHost& server = host();
  ServerState& state = server.state();
  const std::vector<std::string>& trio = cup.teams[static_cast<std::size_t>(team)];
  for (const std::string& key : trio) state.team_members.erase(key);
  _links->queue.parties().finish_match(trio, server.now());
  // The offer must exist before the messages go out, since _attach_regroup looks it up for each
  // player.
  _links->reunion.propose(trio, cup.id, cup.friend_rooms, true);
  for (const std::string& key : trio) {
    if (AccountRecord* account = state.accounts.edit(key)) {
      ReturnState::cup(account->rest, account->history, cup.id, cup.stage);
    }
    // The message is built from the cup directly; team_bracket would answer null, as the player
    // has left the index above.
    if (server.online().contains(key)) server.send(key, _team_message(cup, key, true));
  }
  server.mark_dirty_lobby();
}

void LiveCupService::_poll_team_cups() {
  ServerHost& server = host();
  const ServerFlags flags = server.flags();
  if (flags.disk_error || flags.protecting) return;
  // Opening a stage erases no cup, so the loop can do it in place, unlike _tick_grand. The pause
  // is measured against the server's time and not counted down by `dt`.
  for (auto& [id, cup] : _team_cups) {
    if (cup.due(server.now())) _open_team_stage(cup, true);
  }
}

Value LiveCupService::_team_message(const TeamCupSeries& cup, const std::string& key, bool final) {
  ServerHost& server = host();
  Value squads = make_array();
  for (const TeamCupSquad& squad : cup.squads) squads.push_back(squad.to_value());
  Value matches = make_array();
  for (const TeamCupMatch& match : cup.matches) matches.push_back(match.to_value());
  Value packet{{"type", "team_bracket"},
               {"id", cup.id},
               {"stage", cup.stage},
               {"squads", std::move(squads)},
               {"mine", cup.team_of(key)},
               {"matches", std::move(matches)},
               {"finished", final},
               {"pending", cup.waiting},
               {"seconds", cup.seconds_left(server.now())}};
  const AccountRecord* account = server.state().accounts.find(key);
  const Value history = account != nullptr ? account->history : make_array();
  const Value reward = Constellation::cup_reward(history, cup.id);
  if (reward.is_object() && !reward.empty()) packet["reward"] = reward;
  // A waiting player needs the bracket and a possible reward only; the profile, record and regroup
  // offer belong to the last message.
  if (!final) return packet;
  const Value fields = _links->lobby.profile(key, false);
  for (const auto& [name, field] : fields.items()) {
    // The profile only fills names still free, so the cup's own fields, `type` and `id` among
    // them, are never overwritten.
    if (!packet.contains(name)) packet[name] = field;
  }
  if (history.is_array() && !history.empty()) packet["record"] = history[0];
  _attach_regroup(packet, key);
  return packet;
}

void LiveCupService::_team_waiting(const std::string& key) {
  ServerHost& server = host();
  // Players at a table are left alone: the bracket is for those between matches.
  if (!server.online().contains(key) || server.state().membership.contains(key)) return;
  const Value packet = team_bracket(key);
  // Null when the player is in no cup or the cup no longer runs; then nothing is sent.
  if (!packet.is_null()) server.send(key, packet);
}

void LiveCupService::_attach_regroup(Value& packet, const std::string& key) {
  Value offer = _links->reunion.info(key);
  if (offer.is_object()) packet["regroup"] = std::move(offer);
}

void LiveCupService::_store_team(const TeamCupSeries& cup) {
  host().state().team_series[cup.id] = cup.to_value();
  host().mark_modified();
}

void LiveCupService::_adopt_continuing(TeamCupSeries& cup) {
  // Cleared first, so that a player dropped from the saved set is dropped here too. Without a
  // saved cup the set stays empty.
  cup.continuing.clear();
  const auto saved = host().state().team_series.find(cup.id);
  if (saved == host().state().team_series.end()) return;
  for (const auto& [key, away] : get_dict(saved->second, "continuing").items()) {
    // Only entries that are true count: with one player true and another false, just the first is
    // taken over.
    if (as_bool(away, false)) cup.continuing.insert(key);
  }
}

void LiveCupService::signed_in(const std::string& key) {
  ServerHost& server = host();
  const auto member_of = server.state().team_members.find(key);
  if (member_of == server.state().team_members.end()) return;
  const auto found = _team_cups.find(member_of->second);
  if (found == _team_cups.end()) return;
  const auto seated = server.state().membership.find(key);
  // Null both for a player without a seat and for a table that is no longer running; either way
  // the code goes on to `continuing`.
  Table* table = seated != server.state().membership.end() ? _links->tables.table(seated->second) : nullptr;
  if (table != nullptr) {
    const Value& users = get_array(table->d, "users");
    for (int i = 0; i < table->seat_count() && static_cast<std::size_t>(i) < users.size(); ++i) {
      // Only a seat already lost counts here. A player whose seat is still in play falls through
      // to the part below the loop.
      if (as_string(users[static_cast<std::size_t>(i)], "") != key || !get_bool(table->seat(i), "technical", false)) {
        continue;
      }
      table->seat(i)["returned_after_out"] = true;
      server.mark_table_changed(table->id());
      server.mark_modified();
      return;
    }
  }
  // The saved set is taken over before the key is removed, so the store keeps the other players'
  // entries as they last stood. Nothing is written when the player was not in it.
  _adopt_continuing(found->second);
  if (found->second.continuing.erase(key) > 0) _store_team(found->second);
}

void LiveCupService::_restore_team_rooms() {
  ServerHost& server = host();
  for (const auto& [id, cup] : _team_cups) {
    // A failure is only logged; the cup stays in play without its rooms.
    if (!_links->queue.parties().restore_match(cup.friend_rooms, true, cup.members(), server.now(), true)) {
      server.log().error("Team cup " + id + " resumed without its rooms");
    }
  }
}

}  // namespace velkor
