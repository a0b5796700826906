#pragma once

#include "net/return_view.h"

namespace velkor {

class ServerHost;

// The server's maps and accounts as ReturnState::status reads them.
class ServerReturnView final : public ReturnView {
 public:
  explicit ServerReturnView(ServerHost& host) : _host(host) {}

  bool has_account(const std::string& key) const override;
  bool online(const std::string& key) const override;
  std::optional<Seat> seat(const std::string& key) const override;
  bool team_cup_member(const std::string& key) const override;
  bool grand_cup_member(const std::string& key) const override;
  bool queued(const std::string& key) const override;
  Value unread_result(const std::string& key) const override;

 private:
  ServerHost& _host;
};

}  // namespace velkor
