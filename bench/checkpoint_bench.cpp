// A full server checkpoint as the poll makes it every 5 s while a table is
// live: every account and 32 live tables turned into the framed file's bytes
// (the file write and its fsync aside). Between two checkpoints a few dozen
// accounts change (the players who finished a match or signed in), so each
// iteration touches that many before encoding. The bytes include the
// compression of the changed accounts' groups and of the tables, and the
// frame's digests (of those fresh segments and of the segment table). The
// counters report the accounts encoded and groups compressed anew per
// checkpoint and the size of the file.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include <unistd.h>

#include "base/bytes.h"
#include "server/checkpoint_encoder.h"
#include "server/checkpoint_file.h"
#include "server/server_state.h"

namespace velkor {
namespace {

constexpr int LIVE_TABLES = 32;
constexpr int CHANGED_PER_CHECKPOINT = 64;

std::string account_key(int i) { return std::string(56, '0') + std::to_string(10000000 + i); }

AccountRecord account(int i) {
  AccountRecord record;
  record.nick = "Игрок " + std::to_string(i);
  record.rating = 1000 + i % 700;
  record.crowns = i % 40;
  for (int match = 0; match < 3; ++match) {
    record.history.push_back({{"table", std::string("t").append(std::to_string(i % 97 + match))},
                              {"place", 1 + (i + match) % 8},
                              {"delta", (i + match) % 31 - 15},
                              {"at", 1767000000 + i + match}});
  }
  record.rest["created"] = 1766000000 + i;
  record.rest["mail"] = i % 3 == 0;
  return record;
}

TableCheckpoint table(int t) {
  TableCheckpoint saved;
  saved.edit_table()["id"] = std::string("t").append(std::to_string(t));
  saved.edit_table()["users"] = make_array();
  saved.edit_table()["seats"] = make_array();
  for (int seat = 0; seat < 8; ++seat) {
    saved.edit_table()["users"].push_back(account_key(t * 8 + seat));
    Value row = make_dict();
    row["receipts"] = make_dict();
    for (int n = 1; n <= 12; ++n) row["receipts"][std::to_string(n)] = {{"ok", true}, {"gold", n * 3}};
    row["build"] = make_array();
    for (int card = 0; card < 10; ++card) row["build"].push_back({{"id", "skill_" + std::to_string(card)}, {"star", 1 + card % 3}});
    saved.edit_table()["seats"].push_back(std::move(row));
  }
  saved.edit_table()["hidden_key"] = Value::binary(Bytes(32, static_cast<uint8_t>(t)));
  saved.edit_game()["round"] = 7;
  saved.edit_game()["time_left"] = 31.25;
  saved.edit_game()["pairs"] = make_dict();
  for (int p = 0; p < 28; ++p) saved.edit_game()["pairs"][std::to_string(p)] = {p % 8, (p * 3) % 8};
  return saved;
}

ServerState server_state(int accounts) {
  ServerState state;
  for (int i = 0; i < accounts; ++i) state.accounts.put(account_key(i), account(i));
  for (int t = 0; t < LIVE_TABLES; ++t) state.tables[std::string("t").append(std::to_string(t))] = table(t);
  return state;
}

// One checkpoint as the poll makes it; `write` adds the file's write, sync
// and rename (in the temporary folder).
void run_checkpoints(benchmark::State& state, bool write) {
  const int accounts = static_cast<int>(state.range(0));
  ServerState server = server_state(accounts);
  const std::filesystem::path folder =
      std::filesystem::temp_directory_path() / ("velkor-checkpoint-bench-" + std::to_string(getpid()));
  std::filesystem::create_directories(folder);
  std::string buffer;
  CheckpointEncoder::encode(server, "00000000000000000000000000000000", buffer);  // the restore's first write
  int turn = 0;
  CheckpointEncoder::Outcome outcome;
  bool written = true;
  for (auto _ : state) {
    for (int n = 0; n < CHANGED_PER_CHECKPOINT; ++n) {
      server.accounts.at(account_key((turn * 7919 + n * 104729) % accounts)).crowns += 1;
    }
    ++turn;
    outcome = CheckpointEncoder::encode(server, "0123456789abcdef0123456789abcdef", buffer);
    if (write) written = written && CheckpointFile::write_buffer(folder / "velkor_server.bin", buffer) == Error::ok;
    benchmark::DoNotOptimize(buffer.data());
  }
  std::filesystem::remove_all(folder);
  if (!outcome.ok || !written) state.SkipWithError("the checkpoint could not be built or written");
  state.counters["accounts_encoded"] = static_cast<double>(outcome.accounts_encoded);
  state.counters["groups_packed"] = static_cast<double>(outcome.groups_packed);
  state.counters["file_bytes"] = static_cast<double>(buffer.size());
}

void BM_FullCheckpoint(benchmark::State& state) { run_checkpoints(state, false); }
void BM_FullCheckpointWritten(benchmark::State& state) { run_checkpoints(state, true); }

// On a shared machine the least of several repetitions is the figure that
// other work disturbed least (--benchmark_repetitions=N).
double least(const std::vector<double>& runs) { return runs.empty() ? 0.0 : *std::min_element(runs.begin(), runs.end()); }

BENCHMARK(BM_FullCheckpoint)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond)->ComputeStatistics("min", least);
BENCHMARK(BM_FullCheckpointWritten)
    ->Arg(10000)
    ->Arg(100000)
    ->Unit(benchmark::kMillisecond)
    ->ComputeStatistics("min", least);

}  // namespace
}  // namespace velkor
