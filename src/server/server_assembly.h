#pragma once

#include <memory>

#include "server/server.h"

namespace velkor {

// The one place that knows the server's whole service list and its order:
// the dedicated server, the game's --server and the home server all build
// their server here.
class ServerAssembly {
 public:
  static std::unique_ptr<Server> build(NetLoop& loop, ServerLog log = ServerLog(), Server::TickSource ticks = {});
  // The service list on an existing server, in the poll's order.
  static void install(Server& server);
};

}  // namespace velkor
