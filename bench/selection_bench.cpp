// One matchmaking lane of a pass: 256 searching players in rooms of one to
// eight (1 × 1) or one to three (3 × 3), with mixed ratings, round trips and
// waits. The lane takes groups until the selection has nothing more, or
// until its 3,500 µs slice is spent, when the search saves its place and
// defers. The bound: a lane ends within its slice plus at most one attempt
// (`overrun_us` against `attempt_us`, the dearest single attempt). A
// deferred search resumed over later polls must return the groups of one
// uncut search (`mismatches`).
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <random>
#include <string>
#include <vector>

#include "server/services/queue_service.h"
#include "server/team_parties.h"

namespace velkor {
namespace {

constexpr int PLAYERS = 256;
constexpr double NOW = 500.0;

int64_t steady_us() {
  return std::chrono::duration_cast<std::chrono::microseconds>(std::chrono::steady_clock::now().time_since_epoch())
      .count();
}

struct Queue {
  AccountBook accounts;
  TeamParties::Queues queues;
  TeamParties::Online online;
  TeamParties::Clients clients;
  uint32_t codes = 0;
  TeamParties parties{steady_us, [this](std::size_t count) {
                        Bytes bytes(count, 0);
                        ++codes;
                        for (std::size_t i = 0; i < count && i < 4; ++i) bytes[count - 1 - i] = uint8_t(codes >> (8 * i));
                        return bytes;
                      }};

  Value message(const char* type, Value extra = make_dict()) {
    extra["type"] = type;
    return extra;
  }

  void build(uint64_t seed, bool teams) {
    std::mt19937_64 gen(seed);
    const auto pick = [&](int low, int high) { return std::uniform_int_distribution<int>(low, high)(gen); };
    for (int made = 0; made < PLAYERS;) {
      const int roll = pick(0, 9);
      int size = teams ? (roll < 5 ? 1 : roll < 7 ? 2 : 3) : (roll < 5 ? 1 : roll < 7 ? 2 : pick(3, 8));
      size = std::min(size, PLAYERS - made);
      const int base = 1000 + pick(-450, 450);
      const double start = NOW - pick(0, 150);
      std::vector<std::string> keys;
      for (int i = 0; i < size; ++i) {
        std::string key = "player";
        key += std::to_string(made + i);
        AccountRecord record;
        record.nick = key;
        record.rating = base + pick(-80, 80);
        accounts.put(key, std::move(record));
        const auto socket = static_cast<WsServer::Id>(online.size() + 1);
        online[key] = socket;
        ConnectionRecord connection(0.0);
        connection.rtt = 0.02 + 0.01 * pick(0, 40);
        clients.insert_or_assign(socket, std::move(connection));
        keys.push_back(std::move(key));
      }
      if (size > 1) {
        Value create = make_dict();
        create["teams"] = teams;
        parties.request(keys[0], message("party_create", create), queues, accounts, start);
        Value enter = make_dict();
        enter["code"] = parties.owner.at(keys[0]);
        enter["teams"] = teams;
        for (int i = 1; i < size; ++i) parties.request(keys[i], message("party_enter", enter), queues, accounts, start);
      }
      Value join = make_dict();
      join["hero"] = "ignis";
      for (const std::string& key : keys) {
        parties.request(key, message(teams ? "team_join" : "join", join), queues, accounts, start);
      }
      if (pick(0, 9) == 0) {
        for (const std::string& key : keys) queues.at(key)["priority"] = true;
      }
      made += size;
    }
  }

  std::vector<std::string> pop(bool teams, int64_t deadline) {
    return teams ? parties.pop_team_cup(queues, accounts, online, clients, NOW, deadline)
                 : parties.pop_solo(queues, accounts, online, clients, NOW, deadline);
  }
  void invite(const std::vector<std::string>& group, int number) {
    std::string id = "g";
    id += std::to_string(number);
    for (const std::string& key : group) queues.at(key)["group"] = id;
  }
};

// Every group of one uncut search, in order.
std::vector<std::vector<std::string>> uncut(uint64_t seed, bool teams) {
  Queue queue;
  queue.build(seed, teams);
  std::vector<std::vector<std::string>> groups;
  for (int number = 0;; ++number) {
    std::vector<std::string> group = queue.pop(teams, 0);
    if (group.empty()) break;
    queue.invite(group, number);
    groups.push_back(std::move(group));
  }
  return groups;
}

void BM_SelectionLane(benchmark::State& state) {
  const bool teams = state.range(0) != 0;
  int64_t lanes = 0;
  int64_t deferred = 0;
  int64_t lane_max = 0;
  int64_t lane_total = 0;
  int64_t overrun_max = 0;
  int64_t attempt_max = 0;
  int64_t mismatches = 0;
  uint64_t seed = 1;
  for (auto _ : state) {
    state.PauseTiming();
    Queue queue;
    queue.build(seed, teams);
    Queue probe;
    probe.build(seed, teams);
    state.ResumeTiming();

    const int64_t began = steady_us();
    const int64_t deadline = began + QueueService::SELECTION_SLICE_US;
    int number = 0;
    bool cut = false;
    while (true) {
      std::vector<std::string> group = queue.pop(teams, deadline);
      if (group.empty()) {
        cut = queue.parties.deferred();
        break;
      }
      queue.invite(group, number++);
      if (steady_us() >= deadline) {
        cut = true;
        break;
      }
    }
    const int64_t spent = steady_us() - began;

    state.PauseTiming();
    ++lanes;
    deferred += cut ? 1 : 0;
    lane_max = std::max(lane_max, spent);
    lane_total += spent;
    overrun_max = std::max<int64_t>(overrun_max, spent - QueueService::SELECTION_SLICE_US);
    // The dearest single attempt: a deadline already reached stops after one.
    for (int i = 0; i < 40; ++i) {
      const int64_t at = steady_us();
      probe.pop(teams, at + 1);
      attempt_max = std::max(attempt_max, steady_us() - at);
      if (!probe.parties.deferred()) break;
    }
    // Resumed over later polls, the search gives the uncut groups.
    if (seed <= 3) {
      Queue resumed;
      resumed.build(seed, teams);
      std::vector<std::vector<std::string>> groups;
      for (int n = 0; n < 64; ++n) {
        std::vector<std::string> group;
        do {
          group = resumed.pop(teams, steady_us() + 200);
        } while (resumed.parties.deferred());
        if (group.empty()) break;
        resumed.invite(group, n);
        groups.push_back(std::move(group));
      }
      if (groups != uncut(seed, teams)) ++mismatches;
    }
    ++seed;
    state.ResumeTiming();
  }
  state.counters["lane_us_max"] = static_cast<double>(lane_max);
  state.counters["lane_us_mean"] = lanes > 0 ? static_cast<double>(lane_total) / static_cast<double>(lanes) : 0.0;
  state.counters["deferred_lanes"] = static_cast<double>(deferred);
  state.counters["overrun_us"] = static_cast<double>(std::max<int64_t>(0, overrun_max));
  state.counters["attempt_us"] = static_cast<double>(attempt_max);
  state.counters["within_bound"] = overrun_max <= attempt_max ? 1.0 : 0.0;
  state.counters["mismatches"] = static_cast<double>(mismatches);
}
BENCHMARK(BM_SelectionLane)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond)->Iterations(30);

// The lobby pulse's search captions for every searching player, over the
// blocks built once for the pulse as the queue service does.
void BM_SearchInfoPulse(benchmark::State& state) {
  const bool teams = state.range(0) != 0;
  Queue queue;
  queue.build(7, teams);
  for (auto _ : state) {
    const std::vector<QueueBlock> blocks =
        queue.parties._blocks(queue.queues, queue.accounts, queue.online, queue.clients, NOW, teams);
    for (const auto& [key, ticket] : queue.queues) {
      benchmark::DoNotOptimize(TeamParties::_search_info(key, teams, blocks));
    }
  }
}
BENCHMARK(BM_SearchInfoPulse)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace velkor
