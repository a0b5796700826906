// The busiest frame of the arena: two full builds mid-duel at 1920 × 1080,
// with the real hero figures. One iteration is one host frame: the engine
// steps, the drained batch is scheduled, the view runs its update, draws
// its frame and the canvas replays it into a backend that takes the batches
// without rasterising. Reports the time of a frame and its triangles.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

#include "../tests/arena/arena_duels.h"  // the duels the arena tests watch
#include "arena/arena_view.h"
#include "battle/battle_engine.h"
#include "battle/random_seat.h"
#include "core/seeded_rng.h"
#include "engine/canvas.h"
#include "engine/headless_app.h"
#include "engine/render_backend.h"
#include "engine/theme.h"
#include "kit/ui_kit.h"

namespace {

using namespace velkor;
using arena_test::full_seat;
using engine::Vec2;

// Takes the batches and only counts them.
class CountingBackend : public engine::RenderBackend {
 public:
  explicit CountingBackend(int& triangles) : _triangles(triangles) {}
  Vec2 output_size() const override { return {1920, 1080}; }
  void begin_frame(const engine::Rect2&, engine::Color) override { _triangles = 0; }
  void draw_geometry(const engine::BatchKey&, std::span<const engine::Vertex> vertices,
                     std::span<const int> indices) override {
    _triangles += static_cast<int>(indices.size() / 3);
    benchmark::DoNotOptimize(vertices.data());
  }

 private:
  int& _triangles;
};

void BM_BusiestArenaFrame(benchmark::State& state) {
  engine::HeadlessApp app;
  int triangles = 0;
  app.set_painter(std::make_unique<engine::Canvas>(std::make_unique<CountingBackend>(triangles)));
  engine::Theme::set_project_default(UiKit::build_theme());
  SeededRng draw(77);
  const std::vector<std::string> schools = RandomSeat::active_schools(draw);
  constexpr int64_t SEED = 46;
  constexpr double DT = 1.0 / 60.0;

  BattleEngine duel;
  auto* view = app.root().add_child(std::make_unique<ArenaView>());
  view->set_size(Vec2(1920, 1080));
  int frames = 0;
  auto restart = [&] {
    duel.configure(full_seat(1, SEED, schools), full_seat(2, SEED + 1000, schools), schools, SEED, 12);
    view->set_engine(&duel);
    view->set_stage(ArenaView::stage_for(12, 2));
    frames = 0;
  };
  auto host_frame = [&] {
    if (!duel.finished) duel.update(DT);
    const std::vector<BattleEvent> batch = duel.drain_events();
    view->consume_events(batch);
    app.step(DT);
    ++frames;
  };
  restart();
  for (int i = 0; i < 60 * 12; ++i) host_frame();  // mid-duel: effects, summons and statuses on stage
  for (auto _ : state) {
    host_frame();
    if (duel.finished) {
      state.PauseTiming();
      restart();
      for (int i = 0; i < 60 * 12; ++i) host_frame();
      state.ResumeTiming();
    }
  }
  state.counters["triangles"] = triangles;
  state.counters["effects"] = static_cast<double>(view->_effects.size());
  view->set_engine(nullptr);
  engine::Theme::set_project_default(nullptr);
}
BENCHMARK(BM_BusiestArenaFrame)->Unit(benchmark::kMillisecond);

}  // namespace
