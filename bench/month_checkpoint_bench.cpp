// A full server checkpoint of accounts as they look after a month of play,
// the way the poll writes it after a rated finish: the bytes built (only the
// accounts changed since the last checkpoint encoded anew, and only their
// groups compressed anew), framed, written to a temporary file, synced and
// renamed over the checkpoint. Each account
// carries a season's books, 12 history records with their standings, a 1 × 1
// chronicle on one in ten and a team chronicle on one in ten. Between two
// checkpoints one table of eight finished: those accounts got a new record.
// The counters report the bytes written, the payload they hold, and the
// accounts encoded and groups compressed anew.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <filesystem>
#include <optional>
#include <string>
#include <unistd.h>
#include <vector>

#include "base/bytes.h"
#include "run/seasons.h"
#include "server/account_roster.h"
#include "server/checkpoint_encoder.h"
#include "server/checkpoint_file.h"
#include "server/server_state.h"

namespace velkor {
namespace {

constexpr int64_t MONTH_START = 1767225600;  // a Monday in the season
constexpr int SEATS = 8;

std::string account_key(int i) { return std::string(56, 'a') + std::to_string(10000000 + i); }

Value standings(int table) {
  Value rows = make_array();
  for (int place = 1; place <= SEATS; ++place) {
    rows.push_back({{"place", place},
                    {"name", "Игрок " + std::to_string(table * SEATS + place)},
                    {"nick_tag", ""},
                    {"points", place <= SEATS ? 10 - place : 0},
                    {"technical", false},
                    {"technical_repeat", false}});
  }
  return rows;
}

// One rated result as the finish builds it, before the season adds its keys.
Value result(int account, int match) {
  const int table = account / SEATS + match * 1000;
  const int place = 1 + (account + match) % SEATS;
  return Value{{"id", "t" + std::to_string(table)}, {"cup", false},  {"teams", match % 3 == 0},
               {"place", match % 3 == 0 ? 1 + place % 2 : place},  {"points", 10 - place},
               {"date", MONTH_START + match * 86400 + account},    {"rounds", 14 + place},
               {"won", false},                                     {"standings", standings(table)},
               {"hero", "hero_" + std::to_string(place)},          {"technical", false},
               {"round_wins", 7},  {"round_losses", 6},  {"damage", 1820 + account % 300},
               {"healing", 410},   {"shield_granted", 220}, {"kills", 9}, {"assists", 4}, {"aid", 3},
               {"support_actions", 11},
               {"reward", Value{{"xp", 40}, {"total_xp", 480 + match * 40}, {"level", 2}, {"month_xp", 480}}}};
}

Value solo_chronicle(int account) {
  Value log = make_array();
  for (int row = 0; row < 60; ++row) log.push_back(Value::array({1 + row / 4, "buy", row % 5, "skill_" + std::to_string(row % 23), 12}));
  Value duels = make_array();
  for (int round = 1; round <= 15; ++round) {
    duels.push_back({{"round", round},  {"opponent", (account + round) % SEATS}, {"won", round % 2 == 0},
                     {"damage", 300 + round}, {"taken", 280}, {"hp", 100 - round * 5},
                     {"seed", 1000003 * round}, {"summary", Value{{"duration", 21.5}, {"kills", 3}, {"events", 48}}}});
  }
  Value build = make_array();
  for (int card = 0; card < 10; ++card) build.push_back({{"id", "skill_" + std::to_string(card)}, {"star", 1 + card % 3}});
  return Value{{"id", "t" + std::to_string(account / SEATS)},
               {"cup", false},
               {"player", Value{{"name", "Игрок"}, {"hero_id", "hero_3"}, {"hp", 40.0}, {"placement", 2}, {"build", build}}},
               {"log", std::move(log)},
               {"duels", std::move(duels)},
               {"schools", Value::array({"fire", "ice", "storm", "stone", "light", "shadow", "life", "blood"})}};
}

Value team_chronicle(int account) {
  Bytes packed(6000);
  for (std::size_t i = 0; i < packed.size(); ++i) packed[i] = static_cast<uint8_t>((i * 131 + account) % 251);
  return Value{{"data", Value::binary(std::move(packed))}, {"size", 38000}, {"player_id", account % 6}};
}

ServerState month_of_play(int accounts, Seasons& seasons) {
  ServerState state;
  for (int i = 0; i < accounts; ++i) {
    AccountRecord record;
    record.nick = "Игрок " + std::to_string(i);
    record.rest["created"] = MONTH_START - 86400 * 20 + i;
    record.rest["hero"] = "hero_" + std::to_string(i % 12);
    for (int match = 0; match < static_cast<int>(Seasons::HISTORY_LIMIT); ++match) {
      Value entry = result(i, match);
      seasons.record(AccountRoster::view(record), entry, std::nullopt);
    }
    if (i % 10 == 3) record.rest["chronicle"] = solo_chronicle(i);
    if (i % 10 == 7) record.rest["team_chronicle"] = team_chronicle(i);
    state.accounts.put(account_key(i), std::move(record));
  }
  return state;
}

// The month's accounts, built once for every benchmark of this program.
struct Month {
  Seasons seasons;
  ServerState server;
  int finished = 0;

  explicit Month(int accounts) {
    AccountMap none;
    AccountRoster roster(none);
    seasons.sync(roster, MONTH_START + 86400 * 25);
    server = month_of_play(accounts, seasons);
  }
  // One table of eight finished since the last checkpoint.
  void finish_a_table() {
    const int accounts = static_cast<int>(server.accounts.size());
    for (int seat = 0; seat < SEATS; ++seat) {
      const int who = (finished * 7919 + seat * 104729) % accounts;
      AccountRecord& account = server.accounts.at(account_key(who));
      Value entry = result(who, 100 + finished);
      entry["id"] = "late" + std::to_string(finished);
      seasons.record(AccountRoster::view(account), entry, std::nullopt);
    }
    ++finished;
  }
};

Month& month(int accounts) {
  static Month shared(accounts);
  return shared;
}

// The checkpoint's path in a folder of this run's own, removed at the end.
class BenchFile {
 public:
  BenchFile() { std::filesystem::create_directories(_folder); }
  ~BenchFile() {
    std::error_code ignored;
    std::filesystem::remove_all(_folder, ignored);
  }
  BenchFile(const BenchFile&) = delete;
  BenchFile& operator=(const BenchFile&) = delete;
  operator const std::filesystem::path&() const { return _file; }

 private:
  std::filesystem::path _folder =
      std::filesystem::temp_directory_path() / ("velkor-month-bench-" + std::to_string(getpid()));
  std::filesystem::path _file = _folder / "velkor_server.bin";
};

enum class Stage { build, write };

// `stage`: the file's bytes only (encoded, compressed, framed); or the whole
// write (bytes, temporary file, sync, rename).
void run_checkpoints(benchmark::State& state, Stage stage) {
  Month& books = month(static_cast<int>(state.range(0)));
  const BenchFile file;
  std::string buffer;
  CheckpointEncoder::encode(books.server, "0123456789abcdef0123456789abcdef", buffer);  // the restore's first write
  CheckpointEncoder::Outcome outcome;
  bool failed = false;
  for (auto _ : state) {
    books.finish_a_table();
    outcome = CheckpointEncoder::encode(books.server, "0123456789abcdef0123456789abcdef", buffer);
    failed = failed || !outcome.ok;
    if (stage == Stage::write) failed = failed || CheckpointFile::write_buffer(file, buffer) != Error::ok;
    benchmark::DoNotOptimize(buffer.data());
  }
  if (failed) state.SkipWithError("the checkpoint could not be built or written");
  state.counters["accounts_encoded"] = static_cast<double>(outcome.accounts_encoded);
  state.counters["groups_packed"] = static_cast<double>(outcome.groups_packed);
  state.counters["groups"] = static_cast<double>(books.server.accounts.group_count());
  state.counters["payload_bytes"] = static_cast<double>(books.server.accounts.encoded_bytes());
  state.counters["bytes_written"] =
      static_cast<double>(stage == Stage::write ? std::filesystem::file_size(file) : buffer.size());
}

// What a start pays for the same file: reading it, checking its frame,
// inflating its segments and decoding the value.
void BM_MonthCheckpointRead(benchmark::State& state) {
  Month& books = month(static_cast<int>(state.range(0)));
  const BenchFile file;
  std::string buffer;
  bool failed = !CheckpointEncoder::encode(books.server, "0123456789abcdef0123456789abcdef", buffer).ok ||
                CheckpointFile::write_buffer(file, buffer) != Error::ok;
  for (auto _ : state) {
    Value saved;
    std::string why;
    failed = failed || CheckpointFile::read(file, saved, why) != Error::ok;
    benchmark::DoNotOptimize(saved);
  }
  if (failed) state.SkipWithError("the checkpoint could not be written or read back");
  state.counters["bytes_read"] = static_cast<double>(std::filesystem::file_size(file));
}

void BM_MonthCheckpointWrite(benchmark::State& state) { run_checkpoints(state, Stage::write); }
void BM_MonthCheckpointBytes(benchmark::State& state) { run_checkpoints(state, Stage::build); }

// On a shared machine the least of several repetitions is the figure that
// other work disturbed least (--benchmark_repetitions=N).
double least(const std::vector<double>& runs) { return runs.empty() ? 0.0 : *std::min_element(runs.begin(), runs.end()); }

BENCHMARK(BM_MonthCheckpointWrite)->Arg(10000)->Unit(benchmark::kMillisecond)->ComputeStatistics("min", least);
BENCHMARK(BM_MonthCheckpointBytes)->Arg(10000)->Unit(benchmark::kMillisecond)->ComputeStatistics("min", least);
BENCHMARK(BM_MonthCheckpointRead)->Arg(10000)->Unit(benchmark::kMillisecond)->ComputeStatistics("min", least);

}  // namespace
}  // namespace velkor
