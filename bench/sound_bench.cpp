// How long each group of the sound bank takes to synthesise and encode. The
// build runs the groups side by side (four at a time in CI), so the clean
// build waits for about the sum of the groups divided by four; it should stay
// within a few seconds.

#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <filesystem>
#include <string>
#include <system_error>

#include "sound_generator.h"

namespace {

class ScratchFolder {
 public:
  ScratchFolder() {
    std::string pattern = (std::filesystem::temp_directory_path() / "velkor-sound-bench-XXXXXX").string();
    if (mkdtemp(pattern.data())) _path = pattern;
  }
  ScratchFolder(const ScratchFolder&) = delete;
  ScratchFolder& operator=(const ScratchFolder&) = delete;
  ~ScratchFolder() {
    std::error_code ignored;
    if (!_path.empty()) std::filesystem::remove_all(_path, ignored);
  }
  const std::filesystem::path& path() const { return _path; }

 private:
  std::filesystem::path _path;
};

void BM_SoundGroup(benchmark::State& state) {
  const std::string group = velkor::SoundGenerator::groups()[static_cast<size_t>(state.range(0))];
  state.SetLabel(group);
  ScratchFolder folder;
  for (auto _ : state) {
    const auto report = velkor::SoundGenerator::write_group(group, folder.path());
    if (!report.ok) state.SkipWithError("the group did not write");
    benchmark::DoNotOptimize(report.files);
  }
}
BENCHMARK(BM_SoundGroup)->DenseRange(0, static_cast<int>(velkor::SoundGenerator::groups().size()) - 1)
    ->Unit(benchmark::kMillisecond)->Iterations(1);

// The whole bank in one process, one group after another: four build jobs
// share this.
void BM_WholeBank(benchmark::State& state) {
  ScratchFolder folder;
  for (auto _ : state) {
    for (const std::string& group : velkor::SoundGenerator::groups()) {
      const auto report = velkor::SoundGenerator::write_group(group, folder.path());
      if (!report.ok) state.SkipWithError("a group did not write");
    }
  }
}
BENCHMARK(BM_WholeBank)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace
