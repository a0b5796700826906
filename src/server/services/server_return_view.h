#pragma once

#include "net/return_view.h"

namespace velkor {

class QueueService;
class ServerHost;
class TableService;

// The server's maps and accounts, with the seats of its tables and the
// tickets of its queue, as ReturnState::status reads them.
class ServerReturnView final : public ReturnView {
 public:
  ServerReturnView(ServerHost& host, TableService& tables, const QueueService& queue)
      : _host(host), _tables(tables), _queue(queue) {}

  bool has_account(const std::string& key) const override;
  bool online(const std::string& key) const override;
  std::optional<Seat> seat(const std::string& key) const override;
  bool team_cup_member(const std::string& key) const override;
  bool grand_cup_member(const std::string& key) const override;
  bool queued(const std::string& key) const override;
  Value unread_result(const std::string& key) const override;

 private:
  ServerHost& _host;
  TableService& _tables;
  const QueueService& _queue;
};

}  // namespace velkor
