// The server's whole poll under load: 256 open links, each a headless bot on
// the real client link, seated at 32 live tables of eight that were started
// a few seconds apart, so their phases (hero choice, shop, battle, results)
// are staggered. Every poll reads the bots' commands and pongs, steps the
// tables, sends snapshots and clocks, journals and checkpoints, and
// precomputes duels in its spare time. The bots are stepped between polls, on
// a network loop of their own, and not measured. The budget is 5 ms at the 99th percentile.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "base/crypto.h"
#include "net/testing/bot_player.h"
#include "net/transport/net_loop.h"
#include "server/server_assembly.h"

namespace velkor {
namespace {

constexpr int TABLES = 32;
constexpr int SEATS = 8;
constexpr double SET_UP_STEP = 0.25;       // server seconds per poll while the tables fill
constexpr double STAGGER_SECONDS = 4.0;    // between two tables' launches
constexpr double MEASURED_STEP = 1.0 / 60;  // the dedicated loop's frame

// The checkpoint and its journal go to a memory-backed folder when the
// machine has one (VELKOR_BENCH_DISK=1 keeps them on the temporary folder's
// disk): the measure is the poll's own work, not the disk's sync latency,
// which is the machine's and shared with everything else on it.
std::filesystem::path storage_root() {
  const char* disk = std::getenv("VELKOR_BENCH_DISK");
  std::error_code error;
  if ((disk == nullptr || std::string(disk) != "1") && std::filesystem::is_directory("/dev/shm", error)) {
    return "/dev/shm";
  }
  return std::filesystem::temp_directory_path();
}

double percentile(std::vector<double>& sorted, double share) {
  if (sorted.empty()) return 0.0;
  return sorted[std::min(sorted.size() - 1, static_cast<std::size_t>(share * static_cast<double>(sorted.size())))];
}

// What a poll did, read from outside between polls: the tables' turns (a
// table step stores the table), the newest pulse stamp on the links, the
// journal records written and the checkpoint file's time.
struct PollMarks {
  int64_t turns = 0;
  double pulse = -1.0;
  std::filesystem::file_time_type checkpoint{};
};

// The slow polls sorted by what they did, so that the cost that decides the
// 99th percentile is named: a checkpoint, a table step (with or without a
// pulse), a pulse alone, or something else.
class PollKinds {
 public:
  void add(const PollMarks& before, const PollMarks& after, double us) {
    const bool saved = after.checkpoint != before.checkpoint;
    const bool stepped = after.turns != before.turns;
    const bool pulsed = after.pulse > before.pulse;
    Kind& kind = saved ? _saved : stepped && pulsed ? _both : stepped ? _stepped : pulsed ? _pulsed : _other;
    kind.polls.push_back(us);
    if (us > 5000.0) ++kind.over;
  }
  void report(benchmark::State& state) {
    const std::pair<const char*, Kind*> kinds[] = {
        {"save", &_saved}, {"step", &_stepped}, {"pulse", &_pulsed}, {"step_pulse", &_both}, {"other", &_other}};
    for (const auto& [name, kind] : kinds) {
      std::sort(kind->polls.begin(), kind->polls.end());
      const std::string prefix(name);
      state.counters[prefix + "_polls"] = static_cast<double>(kind->polls.size());
      state.counters[prefix + "_over_5ms"] = static_cast<double>(kind->over);
      state.counters[prefix + "_median_us"] = percentile(kind->polls, 0.5);
      state.counters[prefix + "_max_us"] = kind->polls.empty() ? 0.0 : kind->polls.back();
    }
  }

 private:
  struct Kind {
    std::vector<double> polls;
    int over = 0;
  };
  Kind _saved, _stepped, _pulsed, _both, _other;
};

// The step polls' time by phase, as the server's metrics saw it, so that the
// cost deciding a slow table step is named too: the table's own step, its
// store, its broadcast, the journal record, the pulse or the precomputation.
class StepPhases {
 public:
  void add(const PollPhases& phases, double us) {
    const int64_t values[] = {phases.step_us,          phases.store_us,         phases.broadcast_us,
                              phases.advance_us - phases.step_us - phases.store_us - phases.broadcast_us,
                              phases.commit_store_us,  phases.commit_encode_us, phases.commit_record_us,
                              phases.commit_write_us,  phases.pulse_us,         phases.prepare_us,
                              phases.prepare_late_us};
    for (std::size_t i = 0; i < PHASES; ++i) _phases[i].push_back(static_cast<double>(values[i]));
    _polls.push_back(us);
    _journal_bytes.push_back(static_cast<double>(phases.journal_bytes));
    _reused += phases.duels_reused;
    _finished += phases.duels_finished;
    _fresh += phases.duels_fresh;
    if (us > 5000.0) {
      std::size_t largest = 0;
      for (std::size_t i = 0; i < PHASES - 1; ++i) {
        if (values[i] > values[largest]) largest = i;
      }
      ++_decided_by[largest];
    }
  }
  void print(const char* kind) {
    if (_polls.empty()) return;
    std::printf("%s polls: %zu, median %.0f us, max %.0f us\n", kind, _polls.size(), median(_polls),
                *std::max_element(_polls.begin(), _polls.end()));
    std::printf("  %-16s %10s %10s %10s %8s\n", "phase", "median_us", "p90_us", "max_us", "slowest");
    for (std::size_t i = 0; i < PHASES; ++i) {
      std::vector<double>& values = _phases[i];
      std::sort(values.begin(), values.end());
      std::printf("  %-16s %10.0f %10.0f %10.0f %8d\n", NAMES[i], percentile(values, 0.5), percentile(values, 0.9),
                  values.back(), _decided_by[i]);
    }
    std::sort(_journal_bytes.begin(), _journal_bytes.end());
    std::printf("  journal record bytes: median %.0f, max %.0f; fights' duels: %lld reused, %lld finished, "
                "%lld fresh\n",
                percentile(_journal_bytes, 0.5), _journal_bytes.back(), static_cast<long long>(_reused),
                static_cast<long long>(_finished), static_cast<long long>(_fresh));
  }

 private:
  static constexpr std::size_t PHASES = 11;
  static constexpr const char* NAMES[PHASES] = {"table_step", "table_store",   "broadcast",     "other_tables",
                                                "commit_store", "commit_encode", "commit_record", "commit_write",
                                                "pulse",      "precompute",    "precompute_late"};
  static double median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    return percentile(values, 0.5);
  }
  std::vector<double> _phases[PHASES];
  std::vector<double> _polls;
  std::vector<double> _journal_bytes;
  int64_t _reused = 0, _finished = 0, _fresh = 0;
  int _decided_by[PHASES] = {};
};

class Hall {
 public:
  Hall() : _folder(storage_root() / ("velkor_poll_bench_" + Crypto::random_hex(6))) {
    std::filesystem::create_directories(_folder);
    server = ServerAssembly::build(loop, ServerLog([](std::string_view) {}, [](std::string_view) {}));
    ready = server->start(0, "127.0.0.1", _folder / "velkor_server.bin") == Error::ok;
  }
  ~Hall() {
    bots.clear();
    server.reset();
    std::error_code ignored;
    std::filesystem::remove_all(_folder, ignored);
  }

  // One table's eight bots sign in, search, confirm and sit down.
  bool seat_table(int table) {
    const std::size_t first = bots.size();
    const std::string url = "ws://127.0.0.1:" + std::to_string(server->port());
    for (int seat = 0; seat < SEATS; ++seat) {
      BotPlayer::Options options;
      options.url = url;
      options.nick = "Бот " + std::to_string(table * SEATS + seat);
      options.device_key = Crypto::sha256_hex("bench bot " + std::to_string(table * SEATS + seat));
      bots.push_back(std::make_unique<BotPlayer>(bot_loop, options, [this] { return ms; }));
      if (bots.back()->start() != Client::StartResult::ok) return false;
    }
    const std::size_t seated_before = static_cast<std::size_t>(table * SEATS);
    return step_until([&] { return server->state().membership.size() >= seated_before + SEATS; }, SET_UP_STEP) &&
           first + SEATS == bots.size();
  }
  PollMarks marks() const {
    PollMarks marks;
    for (const auto& [id, table] : server->state().tables) marks.turns += get_int(table.table(), "turn", 0);
    for (const auto& [socket, record] : server->clients()) marks.pulse = std::max(marks.pulse, record.ping);
    std::error_code error;
    marks.checkpoint = std::filesystem::last_write_time(_folder / "velkor_server.bin", error);
    return marks;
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
  template <class Done>
  bool step_until(Done done, double dt) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    while (!done()) {
      if (std::chrono::steady_clock::now() > deadline) return false;
      step(dt);
    }
    return true;
  }

  NetLoop loop;
  // The bots' sockets live on a loop of their own: their handlers run
  // between the polls, never inside the measured server poll.
  NetLoop bot_loop;
  std::unique_ptr<Server> server;
  std::vector<std::unique_ptr<BotPlayer>> bots;
  int64_t ms = 1'000'000;
  bool ready = false;

 private:
  std::filesystem::path _folder;
};

void BM_ServerPollWithLiveTables(benchmark::State& state) {
  Hall hall;
  if (!hall.ready) {
    state.SkipWithError("the server did not start");
    return;
  }
  for (int table = 0; table < TABLES; ++table) {
    if (!hall.seat_table(table)) {
      state.SkipWithError("the bots were not seated");
      return;
    }
    const int polls = static_cast<int>(STAGGER_SECONDS / SET_UP_STEP);
    for (int i = 0; i < polls; ++i) hall.step(SET_UP_STEP);
  }
  hall.server->metrics().poll_peak_us = 0;

  std::vector<double> polls_us;
  PollKinds kinds;
  StepPhases step_phases, step_pulse_phases;
  for (auto _ : state) {
    const PollMarks before = hall.marks();
    const auto began = std::chrono::steady_clock::now();
    hall.server->poll(MEASURED_STEP);
    const auto spent = std::chrono::duration<double>(std::chrono::steady_clock::now() - began).count();
    state.SetIterationTime(spent);
    polls_us.push_back(spent * 1e6);
    const PollMarks after = hall.marks();
    kinds.add(before, after, spent * 1e6);
    if (after.turns != before.turns && after.checkpoint == before.checkpoint) {
      (after.pulse > before.pulse ? step_pulse_phases : step_phases).add(hall.server->metrics().last_poll, spent * 1e6);
    }
    hall.after_poll(MEASURED_STEP);
  }
  kinds.report(state);
  step_phases.print("step");
  step_pulse_phases.print("step_pulse");
  std::sort(polls_us.begin(), polls_us.end());
  const auto at = [&](double share) { return percentile(polls_us, share); };
  state.counters["links"] = static_cast<double>(hall.server->clients().size());
  state.counters["tables"] = static_cast<double>(hall.server->state().tables.size());
  state.counters["median_us"] = at(0.5);
  state.counters["p99_us"] = at(0.99);
  state.counters["poll_peak_us"] = static_cast<double>(hall.server->metrics().poll_peak_us);
  state.counters["save_peak_us"] = static_cast<double>(hall.server->metrics().save_peak_us);
  state.counters["over_5ms"] = static_cast<double>(
      std::count_if(polls_us.begin(), polls_us.end(), [](double us) { return us > 5000.0; }));
}
BENCHMARK(BM_ServerPollWithLiveTables)->UseManualTime()->Iterations(3000)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace velkor
