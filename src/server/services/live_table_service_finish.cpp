#include "net/return_state.h"
#include "server/services/live_table_service.h"
#include "server/services/queue_service.h"
#include "server/services/server_host.h"
#include "server/team_parties.h"

namespace velkor {

void LiveTableService::_finish(const std::string& table_id) {
  Table* live = table(table_id);
  if (live == nullptr) return;
  if (!live->friendly() && !live->filled()) {
    // Rated results need the result records; until they exist the table
    // still closes, its players are freed and nothing is booked.
    host().log().info("Table " + table_id + " finished; its results were not rated");
  }
  _finish_unrated(table_id);
}

void LiveTableService::_finish_unrated(const std::string& table_id) {
  ServerHost& server = host();
  ServerState& state = server.state();
  Table& live = *table(table_id);
  const Value& users = get_array(live.d, "users");

  std::vector<std::string> humans;
  for (const Value& user : users) {
    const std::string key = as_string(user, "");
    if (!key.empty() && state.accounts.contains(key)) humans.push_back(key);
  }
  QueueService* queue = server.find<QueueService>();
  for (const std::string& key : humans) {
    const auto seat = state.membership.find(key);
    if (seat != state.membership.end() && seat->second == table_id) state.membership.erase(seat);
  }
  if (queue != nullptr) {
    queue->parties().finish_match(humans, server.now());
    queue->friendly_rooms_changed();
  }

  for (int i = 0; i < live.seat_count() && i < static_cast<int>(users.size()); ++i) {
    const std::string key = as_string(users[static_cast<std::size_t>(i)], "");
    AccountRecord* account = live.is_bot(i) || key.empty() ? nullptr : state.accounts.edit(key);
    if (account == nullptr) continue;
    const Participant& p = live.participant(i);
    Value result{{"id", table_id},
                 {"teams", live.teams()},
                 {"cup", get_bool(live.d, "cup", false)},
                 {"round", live.game.round},
                 {"technical", get_bool(live.seat(i), "technical", false)},
                 {"place", p.placement},
                 {"mixed", live.filled()}};
    ReturnState::remember(account->rest, result, make_dict());
    if (!server.online().contains(key)) continue;
    Value finished = live.snapshot(i);
    finished["rating_delta"] = 0;
    finished["match_history"] = account->history;
    finished["party"] = queue != nullptr ? queue->parties().info(key, state.accounts, queue->queues) : make_dict();
    server.send(key, finished);
  }

  state.tables.erase(table_id);
  _tables.erase(table_id);
  _dirty.erase(table_id);
  server.mark_modified();
  server.mark_dirty_lobby();
}

}  // namespace velkor
