#pragma once

#include <memory>

#include "server/server.h"
#include "server/services/account_service.h"
#include "server/services/cup_service.h"
#include "server/services/queue_service.h"
#include "server/services/reunion_service.h"
#include "server/services/table_service.h"

namespace velkor {

// The one place that knows the server's whole service list, its order and
// which service calls which: the dedicated server, the game's --server and
// the home server all build their server here.
class ServerAssembly {
 public:
  // The services that later parts of the server replace; each left empty is
  // the one this build has (accounts without store sign-in; the queue
  // service; live tables; live cups; the stay-together vote).
  struct Parts {
    std::unique_ptr<AccountService> accounts;
    std::unique_ptr<TableService> tables;
    std::unique_ptr<CupService> cups;
    std::unique_ptr<QueueService> queue;
    std::unique_ptr<ReunionService> reunion;
  };

  static std::unique_ptr<Server> build(NetLoop& loop, ServerLog log = ServerLog(), Server::TickSource ticks = {},
                                       Parts parts = {}, const Clock& clock = Clock::machine());
  // The service list on an existing server, in the poll's order.
  static void install(Server& server, Parts parts = {});
};

}  // namespace velkor
