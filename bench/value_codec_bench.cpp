// Encoding and decoding of a dictionary shaped like the server's checkpoint:
// many accounts with mixed fields, a few tables with byte arrays and
// integer-keyed memories.
#include <benchmark/benchmark.h>

#include <string>

#include "base/value_codec.h"

namespace velkor {
namespace {

// Depends only on its two counts, with no random input, so each run encodes the same content.
Value checkpoint_like(int accounts, int tables) {
  Value root = make_dict();
  root["version"] = "1.9.9";
  root["generation"] = std::string(32, 'a');
  // This reference is last used before "tables" is inserted into root, so it need not survive that
  // insertion.
  Value& account_rows = root["accounts"] = make_dict();
  for (int i = 0; i < accounts; ++i) {
    Value row = make_dict();
    row["nick"] = "Игрок " + std::to_string(i);
    row["rating"] = 1500 + i % 300;
    // Dividing by 200.0 keeps this a double: i = 50 gives 0.75, and the range is 0.5 to 0.995.
    row["mean"] = 0.5 + (i % 100) / 200.0;
    row["wins"] = i % 57;
    row["frames"] = {"stone", "iron", i % 2 == 0 ? "gold" : "oak"};
    row["linked"] = i % 3 == 0;
    account_rows[std::to_string(100000 + i)] = std::move(row);
  }
  Value& table_rows = root["tables"] = make_dict();
  for (int t = 0; t < tables; ++t) {
    Value table = make_dict();
    table["mystery_key"] = Value::binary(Bytes(32, static_cast<uint8_t>(t)));
    Value& pairs = table["pairs"] = make_dict();
    // Keys are decimal strings; p = 5 stores {5, 7}, since 15 % 8 is 7.
    for (int p = 0; p < 28; ++p) pairs[std::to_string(p)] = {p % 8, (p * 3) % 8};
    table["game"] = {{"round", 7}, {"time_left", 31.25}, {"chronicle", Value::binary(Bytes(4096, 0x5a))}};
    table_rows["table_" + std::to_string(t)] = std::move(table);
  }
  return root;
}

// The table count stays at 16, so a larger argument adds account rows only.
void BM_Encode(benchmark::State& state) {
  const Value value = checkpoint_like(static_cast<int>(state.range(0)), 16);
  size_t bytes = 0;
  for (auto _ : state) {
    const Bytes encoded = ValueCodec::encode(value);
    bytes = encoded.size();
    benchmark::DoNotOptimize(encoded.data());
  }
  // Every pass encodes the same value, so the last size holds for all of them.
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * bytes));
}
BENCHMARK(BM_Encode)->Arg(1000)->Arg(20000);

void BM_Decode(benchmark::State& state) {
  // Encoded once before the loop, which keeps building and encoding out of the measured time.
  const Bytes encoded = ValueCodec::encode(checkpoint_like(static_cast<int>(state.range(0)), 16));
  for (auto _ : state) {
    // A fresh Value each pass means its destruction is timed along with the decoding.
    Value decoded;
    const Error error = ValueCodec::decode(encoded, decoded);
    benchmark::DoNotOptimize(error);
    benchmark::DoNotOptimize(decoded);
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * encoded.size()));
}
BENCHMARK(BM_Decode)->Arg(1000)->Arg(20000);

}  // namespace
}  // namespace velkor
