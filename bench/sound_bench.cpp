// How long each group of the sound bank takes to synthesise and encode. The
// build runs the groups side by side (four at a time in CI), so the clean
// build waits for about the sum of the groups divided by four; it should stay
// within a few seconds.

#include <benchmark/benchmark.h>
#include <filesystem>
#include <string>
#include <system_error>

#include "sound_generator.h"

namespace {

// A scratch folder of its own under the system's temporary folder.
std::filesystem::path scratch_folder(const std::string& name) {
  const auto path = std::filesystem::temp_directory_path() / ("velkor-sound-bench-" + name);
  std::error_code ignored;
  std::filesystem::remove_all(path, ignored);
  return path;
}

void BM_SoundGroup(benchmark::State& state) {
  const std::string group = velkor::SoundGenerator::groups()[static_cast<size_t>(state.range(0))];
  state.SetLabel(group);
  const auto folder = scratch_folder(group);
  for (auto _ : state) {
    const auto report = velkor::SoundGenerator::write_group(group, folder);
    if (!report.ok) state.SkipWithError("the group did not write");
    benchmark::DoNotOptimize(report.files);
  }
  std::error_code ignored;
  std::filesystem::remove_all(folder, ignored);
}
BENCHMARK(BM_SoundGroup)->DenseRange(0, static_cast<int>(velkor::SoundGenerator::groups().size()) - 1)
    ->Unit(benchmark::kMillisecond)->Iterations(1);

// The whole bank in one process, one group after another: four build jobs
// share this.
void BM_WholeBank(benchmark::State& state) {
  const auto folder = scratch_folder("all");
  for (auto _ : state) {
    for (const std::string& group : velkor::SoundGenerator::groups()) {
      const auto report = velkor::SoundGenerator::write_group(group, folder);
      if (!report.ok) state.SkipWithError("a group did not write");
    }
  }
  std::error_code ignored;
  std::filesystem::remove_all(folder, ignored);
}
BENCHMARK(BM_WholeBank)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace
