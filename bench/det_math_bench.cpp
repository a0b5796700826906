// DetMath against the C library: the price of identical bits everywhere.
#include <benchmark/benchmark.h>

#include <array>
#include <cmath>
#include <cstddef>

#include "core/det_math.h"

namespace {

// A fixed spread of arguments, so that both sides see the same work.
std::array<double, 256> arguments(double low, double high) {
  std::array<double, 256> values{};
  for (size_t i = 0; i < values.size(); ++i) {
    values[i] = low + (high - low) * static_cast<double>(i) / static_cast<double>(values.size() - 1);
  }
  return values;
}

template <typename Function>
void run(benchmark::State& state, double low, double high, Function function) {
  const auto values = arguments(low, high);
  for (auto _ : state) {
    for (const double value : values) benchmark::DoNotOptimize(function(value));
  }
  state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(values.size()));
}

void BM_DetMathExp(benchmark::State& state) { run(state, -20.0, 20.0, velkor::DetMath::exp); }
void BM_StdExp(benchmark::State& state) { run(state, -20.0, 20.0, [](double x) { return std::exp(x); }); }
void BM_DetMathSin(benchmark::State& state) { run(state, -10.0, 10.0, velkor::DetMath::sin); }
void BM_StdSin(benchmark::State& state) { run(state, -10.0, 10.0, [](double x) { return std::sin(x); }); }

}  // namespace

BENCHMARK(BM_DetMathExp);
BENCHMARK(BM_StdExp);
BENCHMARK(BM_DetMathSin);
BENCHMARK(BM_StdSin);
