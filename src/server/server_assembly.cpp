#include "server/server_assembly.h"

#include <utility>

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

namespace {

// The part a caller gave, else this build's own service `Own`, which `own`
// then points at so that it can be wired.
template <class Own, class Part, class... Args>
std::unique_ptr<Part> given_or_own(std::unique_ptr<Part> given, Own*& own, Args&&... args) {
  if (given) return given;
  auto made = std::make_unique<Own>(std::forward<Args>(args)...);
  own = made.get();
  return made;
}

}  // namespace

std::unique_ptr<Server> ServerAssembly::build(NetLoop& loop, ServerLog log, Server::TickSource ticks, Parts parts,
                                              const Clock& clock) {
  auto server = std::make_unique<Server>(loop, std::move(log), std::move(ticks), clock);
  install(*server, std::move(parts));
  return server;
}

// Tables and cups run live; trios may vote to stay together. Every service is
// made first, then each is given the siblings it calls, then the list takes
// them in the poll's order.
void ServerAssembly::install(Server& server, Parts parts) {
  LiveTableService* live_tables = nullptr;
  LiveCupService* live_cups = nullptr;
  TeamReunion* team_reunion = nullptr;
  auto session = std::make_unique<SessionService>();
  std::unique_ptr<AccountService> accounts =
      parts.accounts ? std::move(parts.accounts) : std::make_unique<AccountService>();
  auto seasons = std::make_unique<SeasonService>();
  std::unique_ptr<TableService> tables = given_or_own(std::move(parts.tables), live_tables, server.clock());
  std::unique_ptr<CupService> cups = given_or_own(std::move(parts.cups), live_cups, server.clock());
  std::unique_ptr<QueueService> queue =
      parts.queue ? std::move(parts.queue) : std::make_unique<QueueService>();
  std::unique_ptr<ReunionService> reunion = given_or_own(std::move(parts.reunion), team_reunion);
  auto lobby = std::make_unique<LobbyService>();

  // A given account or queue service derives from this build's own and is wired like it.
  accounts->link({*lobby, *queue, *session, *tables});
  lobby->link({*accounts, *cups, *queue, *reunion, *seasons, *session, *tables});
  session->link({*accounts, *cups, *lobby, *queue, *reunion, *seasons, *tables});
  seasons->link({*queue});
  queue->link({*lobby, *session});
  if (live_tables != nullptr) live_tables->link({*cups, *lobby, *queue, *reunion, *seasons, *session});
  if (live_cups != nullptr) live_cups->link({*tables, *lobby, *queue, *reunion, *seasons});
  if (team_reunion != nullptr) team_reunion->link({*queue});
  server.use_services({accounts.get(), tables.get(), seasons.get()});

  server.add_service(std::move(session));
  server.add_service(std::move(accounts));
  server.add_service(std::move(seasons));
  server.add_service(std::move(tables));
  server.add_service(std::move(cups));
  server.add_service(std::move(queue));
  server.add_service(std::move(reunion));
  server.add_service(std::move(lobby));
}

}  // namespace velkor
