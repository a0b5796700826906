// The server's pulse under load: 256 bot links seated at 32 live tables of
// eight, started a few seconds apart, and the poll that sends every seated
// player its table's clock. Only the polls that carry a pulse are timed (one
// every 0.75 s of server time); the polls between them run untimed, and the
// bots answer on a network loop of their own between polls. The budget of a
// whole poll is 5 ms at the 99th percentile; the pulse is meant to be a small
// part of it.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "base/crypto.h"
#include "net/testing/bot_player.h"
#include "net/transport/net_loop.h"
#include "server/server_assembly.h"

namespace velkor {
namespace {

constexpr int TABLES = 32;
constexpr int SEATS = 8;
constexpr double SET_UP_STEP = 0.25;
constexpr double STAGGER_SECONDS = 4.0;
constexpr double FRAME = 1.0 / 60;
constexpr int MAX_POLLS_PER_PULSE = 120;  // a pulse is due every 45 frames
constexpr int MAX_SEATING_POLLS = 2400;   // ten minutes of server time per table

// A server with its bots; the checkpoint lives in memory when the machine
// offers a memory-backed folder, so that the disk's latency stays out.
class PulseHall {
 public:
  PulseHall() : _folder(folder_root() / ("velkor_pulse_bench_" + Crypto::random_hex(6))) {
    std::filesystem::create_directories(_folder);
    server = ServerAssembly::build(loop, ServerLog([](std::string_view) {}, [](std::string_view) {}));
    ready = server->start(0, "127.0.0.1", _folder / "velkor_server.bin") == Error::ok;
  }
  ~PulseHall() {
    bots.clear();
    server.reset();
    std::error_code ignored;
    std::filesystem::remove_all(_folder, ignored);
  }

  bool seat_all() {
    for (int table = 0; table < TABLES; ++table) {
      if (!seat_table(table)) return false;
      for (int i = 0; i < static_cast<int>(STAGGER_SECONDS / SET_UP_STEP); ++i) step(SET_UP_STEP);
    }
    return true;
  }

  // Whether the poll that just ran sent the pulse: its seated players were
  // marked as waiting for their answer at this very server time.
  bool pulsed() const {
    const auto& clients = server->clients();
    return std::any_of(clients.begin(), clients.end(),
                       [&](const auto& entry) { return entry.second.ping == server->now(); });
  }

  void step(double dt) {
    server->poll(dt);
    after_poll(dt);
  }
  void after_poll(double dt) {
    loop.poll();
    bot_loop.poll();
    ms += static_cast<int64_t>(dt * 1000);
    for (auto& bot : bots) bot->poll(dt);
  }

  NetLoop loop;
  NetLoop bot_loop;
  std::unique_ptr<Server> server;
  std::vector<std::unique_ptr<BotPlayer>> bots;
  int64_t ms = 1'000'000;
  bool ready = false;

 private:
  static std::filesystem::path folder_root() {
    std::error_code error;
    return std::filesystem::is_directory("/dev/shm", error) ? std::filesystem::path("/dev/shm")
                                                           : std::filesystem::temp_directory_path();
  }

  bool seat_table(int table) {
    const std::string url = "ws://127.0.0.1:" + std::to_string(server->port());
    for (int seat = 0; seat < SEATS; ++seat) {
      const int number = table * SEATS + seat;
      BotPlayer::Options options;
      options.url = url;
      options.nick = "Бот " + std::to_string(number);
      options.device_key = Crypto::sha256_hex("pulse bot " + std::to_string(number));
      bots.push_back(std::make_unique<BotPlayer>(bot_loop, options, [this] { return ms; }));
      if (bots.back()->start() != Client::StartResult::ok) return false;
    }
    // Bounded by server time rather than the machine's, so that the bench
    // also runs under an instruction counter.
    const std::size_t seated = static_cast<std::size_t>((table + 1) * SEATS);
    for (int poll = 0; poll < MAX_SEATING_POLLS; ++poll) {
      if (server->state().membership.size() >= seated) return true;
      step(SET_UP_STEP);
    }
    return false;
  }

  std::filesystem::path _folder;
};

// One iteration: the untimed polls up to the next pulse, then the pulse's
// own poll, timed.
void BM_PulsePollWithLiveTables(benchmark::State& state) {
  PulseHall hall;
  if (!hall.ready || !hall.seat_all()) {
    state.SkipWithError("the bots were not seated");
    return;
  }
  std::vector<double> pulses_us;
  for (auto _ : state) {
    double spent = 0.0;
    for (int poll = 0; poll < MAX_POLLS_PER_PULSE; ++poll) {
      const auto began = std::chrono::steady_clock::now();
      hall.server->poll(FRAME);
      spent = std::chrono::duration<double>(std::chrono::steady_clock::now() - began).count();
      const bool pulse = hall.pulsed();
      hall.after_poll(FRAME);
      if (pulse) break;
    }
    state.SetIterationTime(spent);
    pulses_us.push_back(spent * 1e6);
  }
  std::sort(pulses_us.begin(), pulses_us.end());
  const auto at = [&](double share) {
    return pulses_us[std::min(pulses_us.size() - 1, static_cast<std::size_t>(share * static_cast<double>(pulses_us.size())))];
  };
  state.counters["links"] = static_cast<double>(hall.server->clients().size());
  state.counters["median_us"] = at(0.5);
  state.counters["p90_us"] = at(0.9);
  state.counters["max_us"] = pulses_us.back();
}
BENCHMARK(BM_PulsePollWithLiveTables)->UseManualTime()->Iterations(64)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace velkor
