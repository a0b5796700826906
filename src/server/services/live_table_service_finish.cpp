/*
 * Ends a table whose result changes no rating, builds the finished packet of one seat and takes
 * the table off the server. The unrated finish frees the players' memberships first, then settles
 * and records each account's result and sends the packets. The table is removed last, because
 * results and packets are read from the live table until then.
 */
#include <cmath>

#include "server/services/live_table_service.h"
#include "server/services/lobby_service.h"
#include "server/services/queue_service.h"
#include "server/services/reunion_service.h"
#include "server/services/server_host.h"
#include "server/team_parties.h"

namespace velkor {

void LiveTableService::_finish_unrated(const std::string& table_id) {
  ServerHost& server = host();
  ServerState& state = server.state();
  RatedFinishSteps& steps = _finish_steps();
  Table& live = *table(table_id);
  const Value& users = get_array(live.d, "users");

  std::vector<std::string> humans;
  for (const Value& user : users) {
    const std::string key = as_string(user, "");
    if (!key.empty() && state.accounts.contains(key)) humans.push_back(key);
  }
  // A membership is erased only while it still names this table, so a player already seated
  // elsewhere keeps the other seat.
  for (const std::string& key : humans) {
    const auto seat = state.membership.find(key);
    if (seat != state.membership.end() && seat->second == table_id) state.membership.erase(seat);
  }
  steps.finish_match(humans);

  // Computer-filled matches still earn experience; friendly ones earn nothing.
  const bool rewarded = live.filled() && !live.friendly();
  // One row per seat in seat order, computer seats included, so a row's position is its seat
  // number. The settle call below relies on this when it passes seat i with the record.
  std::vector<Value> rows;
  for (int i = 0; i < live.seat_count(); ++i) {
    rows.push_back({{"place", live.participant(i).placement},
                    {"technical", get_bool(live.seat(i), "technical", false)},
                    {"inactive", !live.is_bot(i) && live.inactive(i)},
                    {"hero", live.participant(i).hero_id}});
  }
  const Value finish_record = _finish_record(live, rows);
  const auto date = static_cast<int64_t>(std::floor(server.unix_time()));

  // The user list can be shorter than the seat count, so both limits are needed to keep the index
  // valid.
  for (int i = 0; i < live.seat_count() && i < static_cast<int>(users.size()); ++i) {
    const std::string key = as_string(users[static_cast<std::size_t>(i)], "");
    AccountRecord* account = live.is_bot(i) || key.empty() ? nullptr : state.accounts.edit(key);
    if (account == nullptr) continue;
    // Stays empty for an unrewarded match; the packet below then carries no "reward" key at all.
    Value reward = make_dict();
    if (rewarded) reward = steps.settle(*account, finish_record, i, date).to_value();
    const TournamentSeat& p = live.participant(i);
    Value result{{"id", table_id},
                 {"teams", live.teams()},
                 {"cup", live.in_team_cup()},
                 {"round", live.game.round},
                 {"technical", get_bool(live.seat(i), "technical", false)},
                 {"place", p.placement},
                 {"mixed", live.filled()}};
    steps.remember(*account, result, reward, make_dict());
    // An offline player has its result recorded above all the same; just the packet is skipped.
    if (!server.online().contains(key)) continue;
    Value finished = _finished_packet(live, i, key, 0);
    if (!reward.empty()) finished["reward"] = std::move(reward);
    server.send(key, finished);
  }
  // This destroys the Table behind `live` and `users`, so nothing may read either of them
  // afterwards.
  _remove(table_id);
}

Value LiveTableService::_finished_packet(const Table& table, int seat, const std::string& key, int64_t rating_delta) {
  ServerHost& server = host();
  Value packet = table.snapshot(seat);
  packet["party"] = _links->queue.room_info(key);
  if (table.teams()) {
    Value offer = _links->reunion.info(key);
    if (offer.is_object()) packet["regroup"] = std::move(offer);
  }
  const AccountRecord* account = server.state().accounts.find(key);
  packet["match_history"] = account != nullptr ? account->history : make_array();
  packet["rating_delta"] = rating_delta;
  // Profile fields only fill gaps: a name already set by the snapshot or the lines above keeps its
  // value.
  const Value fields = _links->lobby.profile(key, false);
  for (const auto& [name, field] : fields.items()) {
    if (!packet.contains(name)) packet[name] = field;
  }
  return packet;
}

void LiveTableService::_remove(const std::string& table_id) {
  ServerHost& server = host();
  server.state().tables.erase(table_id);
  _tables.erase(table_id);
  _dirty.erase(table_id);
  _online_kept.erase(table_id);
  server.mark_modified();
  server.mark_dirty_lobby();
}

}  // namespace velkor
