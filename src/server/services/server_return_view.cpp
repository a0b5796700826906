/*
 * Answers questions about one player from the host's live maps, the tables and the queue, keeping
 * no copy, so each answer reflects the moment of the call.
 */
#include "server/services/server_return_view.h"

#include "server/services/queue_service.h"
#include "server/services/server_host.h"
#include "server/services/table_service.h"

namespace velkor {

bool ServerReturnView::has_account(const std::string& key) const { return _host.state().accounts.contains(key); }

bool ServerReturnView::online(const std::string& key) const { return _host.online().contains(key); }

// Three outcomes: nothing when the player has no membership, a default Seat when the membership
// names a missing table or one that does not list the key, else the real seat. With `users` of a,
// b, c, key "c" gives seat 2.
std::optional<ReturnView::Seat> ServerReturnView::seat(const std::string& key) const {
  const ServerState& state = _host.state();
  const auto member = state.membership.find(key);
  if (member == state.membership.end()) return std::nullopt;
  const auto table = state.tables.find(member->second);
  if (table == state.tables.end()) return Seat{};
  const Value& users = get_array(table->second.table(), "users");
  for (std::size_t i = 0; i < users.size(); ++i) {
    if (as_string(users[i], "") == key) return _tables.return_seat(member->second, static_cast<int>(i));
  }
  return Seat{};
}

bool ServerReturnView::team_cup_member(const std::string& key) const {
  return _host.state().team_members.contains(key);
}

bool ServerReturnView::grand_cup_member(const std::string& key) const {
  return _host.state().grand_members.contains(key);
}

bool ServerReturnView::queued(const std::string& key) const {
  return !_queue.ticket(key).is_null();
}

Value ServerReturnView::unread_result(const std::string& key) const {
  const AccountRecord* account = _host.state().accounts.find(key);
  // An unknown account reads as null.
  return account == nullptr ? Value() : member(account->rest, "unread_result");
}

}  // namespace velkor
