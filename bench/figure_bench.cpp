// The hero figure's frame costs: a standing layered figure's tick with a
// 27-piece performer (targets: at most 40 us), its paint into a recording
// canvas (at most 80 us), no heap allocation per frame once warmed up
// (counted by the global operator new below; reported as allocs/frame), and
// the first cut of that hero's picture (at most 30 ms).

#include <benchmark/benchmark.h>

#include <array>
#include <atomic>
#include <cstdlib>
#include <memory>
#include <new>
#include <string>

#include "arena/figure_layers.h"
#include "arena/figure_performer.h"
#include "arena/figure_performers.h"
#include "arena/hero_rig.h"
#include "engine/canvas.h"
#include "engine/draw_command.h"
#include "engine/image.h"
#include "engine/recording_backend.h"
#include "engine/texture.h"

namespace {

std::atomic<long> allocations{0};
[[gnu::noinline]] void release(void* p) noexcept { std::free(p); }

}  // namespace

void* operator new(std::size_t size) {
  allocations.fetch_add(1, std::memory_order_relaxed);
  if (void* p = std::malloc(size ? size : 1)) return p;
  throw std::bad_alloc();
}
void operator delete(void* p) noexcept { release(p); }
void operator delete(void* p, std::size_t) noexcept { release(p); }

namespace {

using velkor::FigureLayers;
using velkor::FigurePerformer;
using velkor::HeroRig;
using velkor::engine::Color;
using velkor::engine::Vec2;

// 27 pieces in a 9 x 3 block over the body: the first row draped like cloth,
// the rest put rigidly on the body and turned with the strike, with a line
// and a dot per column.
class BenchPerformer : public FigurePerformer {
 public:
  Parts parts(std::string_view) const override {
    Parts parts;
    for (int i = 0; i < 27; ++i) {
      const double x = 50 + (i % 9) * 22, y = 60 + (i / 9) * 60;
      parts.emplace_back(name(i), Contour{x, y, x + 17, y + 3, x + 19, y + 45, x + 2, y + 48});
    }
    return parts;
  }
  void animate(FigureLayers& f) const override {
    for (int i = 0; i < 27; ++i) {
      const Vec2 pivot(58.5 + (i % 9) * 22, 84 + (i / 9) * 60);
      if (i < 9) {
        f.drape(name(i), pivot, pivot);
      } else {
        f.put(name(i), pivot, f.body(pivot), 0.3 * f.pre - 0.2 * f.post);
      }
      if (i == 8) f.behind_torso();
    }
    for (int i = 0; i < 9; ++i) {
      const Vec2 a(60 + i * 22, 50);
      const Vec2 line[] = {a, a + Vec2(6, -8), a + Vec2(14, -4)};
      f.line(line, Color(1, 0.8f, 0.4f, 0.8f), 1.5);
      f.dot(a, 2.5, Color(1, 1, 1, 0.6f));
    }
  }

 private:
  static std::string_view name(int i) {
    static const std::array<std::string, 27> NAMES = [] {
      std::array<std::string, 27> names;
      for (int k = 0; k < 27; ++k) names[static_cast<size_t>(k)] = std::string("piece_").append(std::to_string(k));
      return names;
    }();
    return NAMES[static_cast<size_t>(i)];
  }
};

std::shared_ptr<const velkor::engine::Texture> picture() {
  velkor::engine::Image image(300, 300, Color(0.7f, 0.5f, 0.4f, 1.0f));
  return velkor::engine::Texture::create(std::move(image));
}

std::unique_ptr<HeroRig> standing_figure() {
  auto rig = std::make_unique<HeroRig>();
  rig->bind("ignis", picture(), velkor::engine::Rect2i(0, 0, 300, 300), 261, std::make_unique<BenchPerformer>());
  rig->face_opponent(false, 0);
  rig->tick(0, 0, 1, 0, false);
  return rig;
}

// Ticks the figure at 60 frames a second each iteration, after a warm-up,
// counting heap allocations per frame; `striking` starts a new strike
// whenever the last one has ended.
void measure_ticks(benchmark::State& state, HeroRig& rig, bool striking) {
  double clock = 0.0;
  const auto frame = [&] {
    if (striking && !rig.clip_playing()) rig.strike(!rig.route.melee, false);
    rig.tick(1.0 / 60.0, clock += 1.0 / 60.0, 1, 0, false);
  };
  for (int i = 0; i < 240; ++i) frame();
  const long before = allocations.load();
  long frames = 0;
  for (auto _ : state) {
    frame();
    benchmark::DoNotOptimize(rig.points.data());
    ++frames;
  }
  state.counters["allocs/frame"] = static_cast<double>(allocations.load() - before) / static_cast<double>(frames);
}

void BM_StandingFigureTick(benchmark::State& state) {
  auto rig = standing_figure();
  measure_ticks(state, *rig, false);
}
BENCHMARK(BM_StandingFigureTick)->Unit(benchmark::kMicrosecond);

// Paints the figure into a recording canvas each iteration, after three
// warm-up frames, counting heap allocations per frame.
void measure_paint(benchmark::State& state, const HeroRig& figure) {
  velkor::engine::Canvas canvas(std::make_unique<velkor::engine::RecordingBackend>());
  velkor::engine::DrawCommand::List list;
  for (int i = 0; i < 3; ++i) {
    list.clear();
    canvas.begin_record(list);
    figure.paint(canvas, Color::white());
    canvas.end_record();
  }
  const long before = allocations.load();
  long frames = 0;
  for (auto _ : state) {
    list.clear();
    canvas.begin_record(list);
    figure.paint(canvas, Color::white());
    canvas.end_record();
    benchmark::DoNotOptimize(list.size());
    ++frames;
  }
  state.counters["allocs/frame"] = static_cast<double>(allocations.load() - before) / static_cast<double>(frames);
}

void BM_StandingFigurePaint(benchmark::State& state) {
  auto rig = standing_figure();
  measure_paint(state, *rig);
}
BENCHMARK(BM_StandingFigurePaint)->Unit(benchmark::kMicrosecond);

// A hero's own performer, striking without a pause: the frame cost with its
// pieces, cloth, spell marks and trail (targets as the standing figure's):
// lyra, the heaviest hand hero, morwen of the staves and slyva, the heaviest
// figure of all.
std::unique_ptr<HeroRig> performing_figure(std::string_view hero) {
  auto rig = std::make_unique<HeroRig>();
  rig->bind(hero, picture(), velkor::engine::Rect2i(0, 0, 300, 300), 261, velkor::FigurePerformers::make(hero));
  rig->face_opponent(false, 0);
  rig->tick(0, 0, 1, 0, false);
  return rig;
}

void BM_PerformerTick(benchmark::State& state, std::string_view hero) {
  auto rig = performing_figure(hero);
  measure_ticks(state, *rig, true);
}
BENCHMARK_CAPTURE(BM_PerformerTick, lyra, "lyra")->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_PerformerTick, morwen, "morwen")->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_PerformerTick, slyva, "slyva")->Unit(benchmark::kMicrosecond);

void BM_PerformerPaint(benchmark::State& state, std::string_view hero) {
  auto rig = performing_figure(hero);
  double clock = 0.0;
  rig->strike(!rig->route.melee, false);
  for (int i = 0; i < 20; ++i) rig->tick(1.0 / 60.0, clock += 1.0 / 60.0, 1, 0, false);
  measure_paint(state, *rig);
}
BENCHMARK_CAPTURE(BM_PerformerPaint, lyra, "lyra")->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_PerformerPaint, morwen, "morwen")->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_PerformerPaint, slyva, "slyva")->Unit(benchmark::kMicrosecond);

void BM_FirstCut(benchmark::State& state) {
  const BenchPerformer performer;
  for (auto _ : state) {
    auto cut = FigureLayers::make_cut("ignis", Vec2(), Vec2(1, 1), performer);
    benchmark::DoNotOptimize(cut->body.mesh.indices.size());
  }
}
BENCHMARK(BM_FirstCut)->Unit(benchmark::kMillisecond);

}  // namespace
