// One pulse of lobby records: every free player online gets its record
// rebuilt, with the server's 10,000 accounts in the season books and 200
// players searching (their tickets scanned for every record). The budget is
// 1.5 ms per pulse for 256 free players; sending the frames is the outbox's
// and not measured here. The profile part of each record is encoded once per
// change of its account or the season books, and spliced in.
#include <benchmark/benchmark.h>

#include <map>
#include <string>
#include <vector>

#include "net/transport/net_loop.h"
#include "server/server_assembly.h"
#include "server/services/lobby_service.h"
#include "server/services/season_service.h"
#include "server/testing/service_of.h"
#include "server/testing/vacant_queue.h"

namespace velkor {
namespace {

constexpr int ACCOUNTS = 10000;
constexpr int FREE_PLAYERS = 256;
constexpr int TICKETS = 200;

std::string account_key(int i) { return std::string(56, '0') + std::to_string(10000000 + i); }

// A queue of searching players and nothing else.
class SearchingQueue final : public test::VacantQueueService {
 public:
  std::map<std::string, Value> ticket_map;

  const std::map<std::string, Value>& tickets() const override { return ticket_map; }
};

void BM_LobbyPulse(benchmark::State& state) {
  NetLoop loop;
  ServerAssembly::Parts parts;
  auto queue = std::make_unique<SearchingQueue>();
  SearchingQueue* tickets = queue.get();
  parts.queue = std::move(queue);
  const std::unique_ptr<Server> server = ServerAssembly::build(loop, ServerLog([](std::string_view) {}, [](std::string_view) {}), {}, std::move(parts));
  SeasonService* seasons = test::service_of<SeasonService>(*server);
  LobbyService* lobby = test::service_of<LobbyService>(*server);
  for (int i = 0; i < ACCOUNTS; ++i) {
    AccountRecord account;
    account.nick = std::string("Игрок ").append(std::to_string(i));
    account.rating = 900 + i % 600;
    server->state().accounts.put(account_key(i), std::move(account));
  }
  seasons->sync_seasons();
  // The free players are the first 256, and 200 of them search: their
  // records each scan every ticket.
  for (int i = 0; i < TICKETS; ++i) {
    Value ticket = make_dict();
    ticket["start"] = -static_cast<double>(i % 90);
    ticket["cup"] = false;
    ticket["teams"] = i % 2 == 0;
    ticket["group"] = "";
    ticket["checked"] = false;
    tickets->ticket_map[account_key(i)] = std::move(ticket);
  }
  std::vector<std::string> players;
  for (int i = 0; i < FREE_PLAYERS; ++i) players.push_back(account_key(i));
  for (auto _ : state) {
    // As the pulse does: the tickets summed up once, then every record.
    const LobbyService::TicketSummary summary = lobby->summarize();
    for (const std::string& key : players) benchmark::DoNotOptimize(lobby->encoded_record(key, &summary));
  }
  state.counters["records"] = FREE_PLAYERS;
}
BENCHMARK(BM_LobbyPulse)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace velkor
