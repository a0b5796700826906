// The real server's poll under the loads that once stalled it, on loose
// connections (the server's own frames, no sockets): 1,000 clients that
// create and leave friendly rooms all the time, new accounts signing in on
// a server of 100,000 accounts (one at a time and 100 at once), and the
// first full checkpoint after a start with 100,000 accounts. Each reports
// the poll's figures as counters (milliseconds).
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include <unistd.h>

#include "base/testing/fault_guard.h"
#include "net/protocol.h"
#include "net/transport/net_loop.h"
#include "server/server_assembly.h"
#include "server/services/season_service.h"
#include "server/testing/service_of.h"

namespace velkor {
namespace {

constexpr double FRAME = 1.0 / 60.0;
constexpr int64_t FRAME_US = 1000000 / 60;
constexpr int BIG = 100000;

std::string token(int i) {
  std::string digits = std::to_string(i);
  return std::string(64 - digits.size(), 'a').append(digits);
}

std::string address(int i) {
  std::string text("10.");
  text.append(std::to_string(i / 65536 % 256)).append(".").append(std::to_string(i / 256 % 256));
  return text.append(".").append(std::to_string(i % 256));
}

std::string hello(int i) {
  Value message = Protocol::greeting();
  message["type"] = "hello";
  message["token"] = token(i);
  message["nick"] = std::string("Игрок ").append(std::to_string(i));
  return Protocol::encode_client_frame(message);
}

int64_t now_us() {
  return std::chrono::duration_cast<std::chrono::microseconds>(std::chrono::steady_clock::now().time_since_epoch())
      .count();
}

double percentile(std::vector<int64_t> polls, double part) {
  if (polls.empty()) return 0.0;
  std::sort(polls.begin(), polls.end());
  const auto at = static_cast<std::size_t>(part * static_cast<double>(polls.size() - 1));
  return static_cast<double>(polls[at]) / 1000.0;
}

// A started server on its own folder; the accounts are put in after the start.
struct World {
  NetLoop loop;
  std::filesystem::path folder;
  std::unique_ptr<Server> server;
  int next_token = 0;

  explicit World(const std::string& name) {
    folder = std::filesystem::temp_directory_path() /
             std::string("velkor-").append(name).append("-").append(std::to_string(getpid()));
    std::filesystem::remove_all(folder);
    std::filesystem::create_directories(folder);
  }
  ~World() {
    server.reset();
    std::filesystem::remove_all(folder);
  }
  void start() {
    server = ServerAssembly::build(loop, ServerLog([](std::string_view) {}, [](std::string_view) {}));
    server->start(0, "127.0.0.1", folder / "velkor_server.bin");
  }
  // Accounts that played this month, so that they are on every board.
  void fill(int accounts) {
    SeasonService* seasons = test::service_of<SeasonService>(*server);
    for (int i = 0; i < accounts; ++i) {
      AccountRecord account;
      account.nick = std::string("Игрок ").append(std::to_string(i));
      account.rating = 1000;
      account.history = make_array();
      const std::string key = std::string("k").append(token(1000000 + i).substr(1));
      server->state().accounts.put(key, std::move(account));
      seasons->enroll(key);
      Value result{{"id", std::string("t").append(std::to_string(i))},
                   {"teams", i % 3 == 0},
                   {"place", 1 + i % 8},
                   {"technical", false}};
      seasons->seasons().record(AccountRoster::view(*server->state().accounts.edit(key), &key), result, std::nullopt);
    }
    next_token = accounts;
    seasons->prepare_boards();  // as a start on these accounts does
    server->save();
    server->poll(FRAME);
  }
  // A new player's hello; answers the time it took.
  int64_t sign_in_new() {
    const int i = next_token++;
    const auto socket = server->adopt_loose_connection(address(i));
    const int64_t began = now_us();
    server->take_frame(socket, hello(i));
    return now_us() - began;
  }
  // `polls` polls of a frame each; answers their times.
  std::vector<int64_t> polls(int count) {
    std::vector<int64_t> times;
    for (int i = 0; i < count; ++i) {
      const int64_t began = now_us();
      server->poll(FRAME);
      times.push_back(now_us() - began);
    }
    return times;
  }
};

// 1,000 signed-in clients; each poll a sixtieth of them create a friendly
// room and leave it again, so every client churns once a second. The
// argument: milliseconds that each call of the checkpoint's write that waits
// for the disk takes at least (0: the machine's disk as it is).
void BM_ChurningClientsPoll(benchmark::State& state) {
  const test::DiskWaitGuard slow_disk(std::chrono::milliseconds(state.range(0)));
  World world("churn");
  world.start();
  std::vector<Server::SocketId> sockets;
  for (int i = 0; i < 1000; ++i) {
    sockets.push_back(world.server->adopt_loose_connection(address(i)));
    world.server->take_frame(sockets.back(), hello(i));
    if (i % 50 == 49) world.polls(1);
  }
  world.polls(120);
  const std::string create = Protocol::encode_client_frame(
      Value{{"type", "party_create"}, {"teams", false}, {"friendly", true}, {"cup", false}});
  const std::string leave = Protocol::encode_client_frame(Value{{"type", "party_leave"}});
  std::vector<int64_t> times;
  std::vector<int64_t> pulses;
  std::vector<int64_t> writes;
  const int64_t writes_before = world.server->metrics().full_writes;
  std::size_t turn = 0;
  for (auto _ : state) {
    // On real sockets the requests are read inside the poll: timed with it.
    const int64_t began = now_us();
    for (int n = 0; n < 17; ++n, ++turn) {
      world.server->take_frame(sockets[turn % sockets.size()], turn / sockets.size() % 2 == 0 ? create : leave);
    }
    world.server->poll(FRAME);
    const int64_t spent = now_us() - began;
    times.push_back(spent);
    // Polls a frame apart, as the server's loop runs them: the disk answers
    // the checkpoint's steps in real time.
    if (spent < FRAME_US) std::this_thread::sleep_for(std::chrono::microseconds(FRAME_US - spent));
    pulses.push_back(world.server->metrics().last_poll.pulse_us);
    writes.push_back(world.server->metrics().last_poll.persist_us);
  }
  state.counters["pulse_max_ms"] = percentile(pulses, 1.0);
  state.counters["write_max_ms"] = percentile(writes, 1.0);
  state.counters["p50_ms"] = percentile(times, 0.5);
  state.counters["p99_ms"] = percentile(times, 0.99);
  state.counters["max_ms"] = percentile(times, 1.0);
  state.counters["full_writes_per_s"] = static_cast<double>(world.server->metrics().full_writes - writes_before) /
                                        (static_cast<double>(times.size()) * FRAME);
}
BENCHMARK(BM_ChurningClientsPoll)->Arg(0)->Arg(4)->Iterations(1200)->Unit(benchmark::kMillisecond);

// A sign-in that creates an account on a server started on a checkpoint of
// 100,000 accounts: the time of its hello (the first one apart), and the
// longest poll while they keep coming one a poll.
void BM_NewAccountSignIn(benchmark::State& state) {
  World world("signin");
  world.start();
  world.fill(BIG);
  world.server->stop();
  world.start();
  world.polls(2);
  std::vector<int64_t> sign_ins;
  std::vector<int64_t> polls;
  for (auto _ : state) {
    sign_ins.push_back(world.sign_in_new());
    const std::vector<int64_t> poll = world.polls(1);
    polls.push_back(poll[0]);
  }
  state.counters["first_sign_in_ms"] = sign_ins.empty() ? 0.0 : static_cast<double>(sign_ins.front()) / 1000.0;
  state.counters["sign_in_p50_ms"] = percentile(sign_ins, 0.5);
  state.counters["sign_in_max_ms"] = percentile(sign_ins, 1.0);
  state.counters["poll_max_ms"] = percentile(polls, 1.0);
}
BENCHMARK(BM_NewAccountSignIn)->Iterations(100)->Unit(benchmark::kMillisecond);

// 100 new players sign in at once on a server of 100,000 accounts: the
// longest poll of the two seconds that follow (the checkpoint included).
void BM_HundredNewSignIns(benchmark::State& state) {
  World world("hundred");
  world.start();
  world.fill(BIG);
  world.polls(70);
  std::vector<int64_t> worst;
  int64_t hellos = 0;
  for (auto _ : state) {
    for (int n = 0; n < 100; ++n) hellos += world.sign_in_new();
    const std::vector<int64_t> polls = world.polls(120);
    worst.push_back(*std::max_element(polls.begin(), polls.end()));
  }
  state.counters["hellos_ms"] = static_cast<double>(hellos) / 1000.0 / static_cast<double>(worst.size());
  state.counters["poll_max_ms"] = percentile(worst, 1.0);
}
BENCHMARK(BM_HundredNewSignIns)->Iterations(3)->Unit(benchmark::kMillisecond);

// A start on a checkpoint of 100,000 accounts, then a change: the first
// full checkpoint's poll, and the start itself.
void BM_FirstCheckpointAfterStart(benchmark::State& state) {
  World world("first");
  world.start();
  world.fill(BIG);
  world.server->stop();
  std::vector<int64_t> starts;
  std::vector<int64_t> first;
  for (auto _ : state) {
    const int64_t began = now_us();
    world.start();
    starts.push_back(now_us() - began);
    world.polls(2);
    world.sign_in_new();
    const std::vector<int64_t> polls = world.polls(90);
    first.push_back(*std::max_element(polls.begin(), polls.end()));
    world.server->stop();
  }
  state.counters["start_ms"] = percentile(starts, 1.0);
  state.counters["poll_max_ms"] = percentile(first, 1.0);
}
BENCHMARK(BM_FirstCheckpointAfterStart)->Iterations(2)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace velkor
