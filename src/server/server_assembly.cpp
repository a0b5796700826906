#include "server/server_assembly.h"

#include "server/services/cup_service_live.h"
#include "server/services/lobby_service.h"
#include "server/services/account_service.h"
#include "server/services/reunion_service.h"
#include "server/services/season_service.h"
#include "server/services/session_service.h"
#include "server/services/live_table_service.h"
#include "server/services/queue_service.h"
#include "server/team_reunion.h"

namespace velkor {

std::unique_ptr<Server> ServerAssembly::build(NetLoop& loop, ServerLog log, Server::TickSource ticks, Parts parts,
                                              const Clock& clock) {
  auto server = std::make_unique<Server>(loop, std::move(log), std::move(ticks), clock);
  install(*server, std::move(parts));
  return server;
}

// Tables and cups run live; trios may vote to stay together.
void ServerAssembly::install(Server& server, Parts parts) {
  server.add_service(std::make_unique<SessionService>());
  server.add_service(parts.accounts ? std::move(parts.accounts) : std::make_unique<AccountService>());
  server.add_service(std::make_unique<SeasonService>());
  server.add_service(parts.tables ? std::move(parts.tables) : std::make_unique<LiveTableService>(server.clock()));
  server.add_service(parts.cups ? std::move(parts.cups) : std::make_unique<LiveCupService>(server.clock()));
  server.add_service(parts.queue ? std::move(parts.queue) : std::make_unique<QueueService>());
  server.add_service(parts.reunion ? std::move(parts.reunion) : std::make_unique<TeamReunion>());
  server.add_service(std::make_unique<LobbyService>());
}

}  // namespace velkor
