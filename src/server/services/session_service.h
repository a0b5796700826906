#pragma once

#include <string>
#include <string_view>

#include "server/services/server_service.h"

namespace velkor {

// Sign-in and routing: every valid message of every socket comes here. The
// first message of a socket signs it in as a player, a preview socket or an
// account-page visitor (or refuses it); the router hands the later ones to
// the services that answer them.
class SessionService : public ServerService {
 public:
  std::string_view name() const override { return "session"; }
  std::vector<PollStep> steps() const override { return {PollStep::route}; }

  void route(SocketId socket, const Value& message) override;

  // The checks every first message passes before its sign-in: a compatible
  // hello ("version"), a valid token ("profile"), working storage
  // ("storage"). True when the socket was refused.
  static bool refuse_first_message(ServerHost& host, SocketId socket, const Value& message);

 private:
  void _login(SocketId socket, const Value& hello);
  void _request(SocketId socket, const Value& message);
};

}  // namespace velkor
