// The busiest frame of the arena (see tests/arena/busiest_arena.h): two full
// builds mid-duel at 1920 × 1080 with both heroes' ultimate cinematics live,
// strikes in flight, seals and a shard burst. One iteration is one host
// frame: the engine steps, the drained batch is scheduled, the view runs its
// update, draws its frame and the canvas replays it into a backend that takes
// the batches without rasterising. Reports the time of a frame, its
// triangles and its heap allocations: those of the whole host frame and
// those of the view's part of it (scheduling, update, drawing, replay). A
// second benchmark times the duel's set-up under the view.
#include <benchmark/benchmark.h>

#include "counting_heap.h"

#include <algorithm>
#include <cstdint>

#include "arena/support/busiest_arena.h"
#include "engine/text_cache.h"

namespace {

using namespace velkor;

void BM_BusiestArenaFrame(benchmark::State& state) {
  arena_test::BusiestArena arena;
  uint64_t frame_allocations = 0;
  uint64_t view_allocations = 0;
  int64_t measured = 0;
  for (auto _ : state) {
    ++measured;
    const uint64_t before = heap.allocations;
    arena.stage();
    const uint64_t staged = heap.allocations;
    arena.view_frame();
    frame_allocations += heap.allocations - before;
    view_allocations += heap.allocations - staged;
    if (arena.duel.finished) {
      state.PauseTiming();
      arena.restart();  // the restart is not a frame
      state.ResumeTiming();
    }
  }
  const double frames = static_cast<double>(std::max<int64_t>(1, measured));
  state.counters["allocations_per_frame"] = static_cast<double>(frame_allocations) / frames;
  state.counters["view_allocations_per_frame"] = static_cast<double>(view_allocations) / frames;
  state.counters["cues"] = static_cast<double>(arena.view->spells.cues.size());
  state.counters["triangles"] = arena.triangles();
  state.counters["effects"] = static_cast<double>(arena.view->_effects.size());
}
BENCHMARK(BM_BusiestArenaFrame)->Unit(benchmark::kMillisecond);

// The duel's set-up under the view, from an empty text cache: what the view
// readies ahead of the frames (pictures, bursts, texts) is paid here.
void BM_ArenaSetUp(benchmark::State& state) {
  arena_test::BusiestArena arena;
  for (auto _ : state) {
    state.PauseTiming();
    arena.view->set_engine(nullptr);
    engine::TextCache::shared().clear();
    state.ResumeTiming();
    arena.view->set_engine(&arena.duel);
  }
  state.counters["cached_runs"] = static_cast<double>(engine::TextCache::shared().run_entries());
}
BENCHMARK(BM_ArenaSetUp)->Unit(benchmark::kMillisecond);

}  // namespace
