#include "server/server_assembly.h"

#include "server/services/plain_account_service.h"
#include "server/services/session_service.h"

namespace velkor {

std::unique_ptr<Server> ServerAssembly::build(NetLoop& loop, ServerLog log, Server::TickSource ticks) {
  auto server = std::make_unique<Server>(loop, std::move(log), std::move(ticks));
  install(*server);
  return server;
}

void ServerAssembly::install(Server& server) {
  server.add_service(std::make_unique<SessionService>());
  server.add_service(std::make_unique<PlainAccountService>());
}

}  // namespace velkor
