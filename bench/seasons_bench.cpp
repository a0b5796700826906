// The season services the lobby calls for every free player at every pulse:
// the standings, the month ranks and the clan card, over a large account store.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "run/seasons.h"
#include "server/account_roster.h"
#include "server/clans.h"

namespace velkor {
namespace {

constexpr int64_t JAN_10 = 1767214800 + 9 * 86400;
constexpr int ACCOUNTS = 10000;
constexpr int KEYS = 256;

struct SeasonWorld {
  AccountMap accounts;
  AccountRoster roster{accounts};
  Seasons seasons;
  Clans clans;
  std::vector<std::string> keys;
  int64_t month = 0;

  SeasonWorld() {
    for (int i = 0; i < ACCOUNTS; ++i) {
      const std::string key = "account" + std::to_string(i);
      accounts[key].nick = "Игрок" + std::to_string(i);
      keys.push_back(key);
    }
    seasons.sync(roster, JAN_10);
    month = seasons.calendar()->month.start;
    const Value no_queues = make_dict();
    for (int i = 0; i < ACCOUNTS; ++i) {
      AccountRecord& account = accounts[keys[i]];
      for (int game = 0; game < i % 6; ++game) {
        Value result = {{"id", std::string("t").append(std::to_string(game))}, {"teams", game % 3 == 2}, {"place", 1 + (i + game) % 8},
                        {"technical", false}};
        seasons.record(AccountRoster::view(account), result, std::nullopt);
      }
      // 500 clans of 20.
      if (i % 20 == 0) {
        clans.request(keys[i], {{"action", "create"}, {"name", "Клан " + std::to_string(i / 20)}}, accounts, no_queues, month);
      } else {
        const std::string code = clans.profile(keys[i - i % 20], accounts, month).clan.code;
        clans.request(keys[i], {{"action", "join"}, {"code", code}}, accounts, no_queues, month);
      }
    }
  }
};

SeasonWorld& world() {
  static SeasonWorld instance;
  return instance;
}

// 256 lobby records' season parts, the boards and clan board already built.
void BM_LobbySeasonParts(benchmark::State& state) {
  SeasonWorld& w = world();
  for (int i = 0; i < KEYS; ++i) w.clans.profile(w.keys[i], w.accounts, w.month);
  w.seasons.summary(w.roster, w.keys[0]);
  for (auto _ : state) {
    for (int i = 0; i < KEYS; ++i) {
      const std::string& key = w.keys[static_cast<std::size_t>(i) * 37 % ACCOUNTS];
      benchmark::DoNotOptimize(w.seasons.summary(w.roster, key));
      benchmark::DoNotOptimize(w.seasons.match_ranks(w.roster, key));
      benchmark::DoNotOptimize(w.clans.profile(key, w.accounts, w.month, w.seasons.revision()));
    }
  }
  state.SetItemsProcessed(state.iterations() * KEYS);
}
BENCHMARK(BM_LobbySeasonParts)->Unit(benchmark::kMicrosecond);

// The same after a change of the books: the first call rebuilds the boards.
void BM_BoardsRebuild(benchmark::State& state) {
  SeasonWorld& w = world();
  for (auto _ : state) {
    w.seasons.bump();
    benchmark::DoNotOptimize(w.seasons.match_ranks(w.roster, w.keys[0]));
  }
}
BENCHMARK(BM_BoardsRebuild)->Unit(benchmark::kMillisecond);

// The poll's calendar check inside a week.
void BM_SyncBetweenBoundaries(benchmark::State& state) {
  SeasonWorld& w = world();
  int64_t now = JAN_10;
  for (auto _ : state) benchmark::DoNotOptimize(w.seasons.sync(w.roster, ++now % 1000 + JAN_10));
}
BENCHMARK(BM_SyncBetweenBoundaries)->Unit(benchmark::kNanosecond);

}  // namespace
}  // namespace velkor
// The three calls one by one, to see which one a change slowed.
namespace velkor {
namespace {
void BM_SummaryAlone(benchmark::State& state) {
  SeasonWorld& w = world();
  for (auto _ : state)
    for (int i = 0; i < KEYS; ++i) benchmark::DoNotOptimize(w.seasons.summary(w.roster, w.keys[i * 37 % ACCOUNTS]));
}
BENCHMARK(BM_SummaryAlone)->Unit(benchmark::kMicrosecond);
void BM_MatchRanksAlone(benchmark::State& state) {
  SeasonWorld& w = world();
  for (auto _ : state)
    for (int i = 0; i < KEYS; ++i) benchmark::DoNotOptimize(w.seasons.match_ranks(w.roster, w.keys[i * 37 % ACCOUNTS]));
}
BENCHMARK(BM_MatchRanksAlone)->Unit(benchmark::kMicrosecond);
void BM_ClanProfileAlone(benchmark::State& state) {
  SeasonWorld& w = world();
  for (auto _ : state)
    for (int i = 0; i < KEYS; ++i) benchmark::DoNotOptimize(w.clans.profile(w.keys[i * 37 % ACCOUNTS], w.accounts, w.month, w.seasons.revision()));
}
BENCHMARK(BM_ClanProfileAlone)->Unit(benchmark::kMicrosecond);
}  // namespace
}  // namespace velkor
