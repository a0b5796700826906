// The busiest frame of the arena: two full builds mid-duel at 1920 × 1080,
// with the real hero figures, both heroes' ultimate cinematics live (one
// charging, one landing: fewer than three, so fog, veil, zoom and charging
// motes are all on), strikes in flight, seals, a shard burst and every
// effect on. One iteration is one host frame: the engine steps, the drained
// batch is scheduled, the view runs its update, draws its frame and the
// canvas replays it into a backend that takes the batches without
// rasterising. Reports the time of a frame, its triangles and its heap
// allocations.
#include <benchmark/benchmark.h>

#include "counting_heap.h"

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "../tests/arena/arena_duels.h"  // the duels the arena tests watch
#include "arena/arena_view.h"
#include "arena/grand_spells.h"
#include "arena/strike_trails.h"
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

// Keeps the view at its busiest: side 0's ultimate charging, side 1's
// landing, a strike in flight from each side, a sunset shot, a seal under
// each hero and a shard burst, on top of whatever the duel itself shows.
void stage_busiest(ArenaView& view, const BattleEngine& duel) {
  view._reduced = false;
  view._low = false;
  const BattleUnit* heroes[2] = {duel.get_side_hero(0), duel.get_side_hero(1)};
  if (!heroes[0] || !heroes[1]) return;
  auto ult = [&](int side) {
    ArenaEvent event;
    event.t = EventType::ult;
    event.side = side;
    event.uid = heroes[side]->uid;
    event.trace.targets = {heroes[1 - side]->uid};
    event.trace.shielded = true;
    return event;
  };
  auto live = [&](int side, bool landed) {
    return std::any_of(view.spells.cues.begin(), view.spells.cues.end(), [&](const GrandCue& cue) {
      return cue.side == side && cue.landed == landed;
    });
  };
  // Exactly two cues: the duel's own ultimates give way to the staged ones.
  bool charging = false, landing = false;
  std::erase_if(view.spells.cues, [&](const GrandCue& cue) {
    bool& kept = cue.landed ? landing : charging;
    if (kept || cue.side != (cue.landed ? 1 : 0)) return true;
    kept = true;
    return false;
  });
  if (!live(0, false)) view.spells.begin(view, ult(0), view._clock + 0.45);
  if (!live(1, true)) view.spells.impact(view, ult(1));
  if (view.spells.bursts.empty()) view.spells.shatter(heroes[0]->uid, view._aim_at(heroes[0]->uid));
  for (int side = 0; side < 2; ++side) {
    const int uid = heroes[side]->uid;
    const int target = heroes[1 - side]->uid;
    const bool flying = std::any_of(view._effects.begin(), view._effects.end(), [&](const ArenaEffect& fx) {
      return (fx.kind == ArenaEffect::Kind::stroke || fx.kind == ArenaEffect::Kind::projectile) && fx.uid == uid;
    });
    if (!flying) {
      ArenaEffect& strike = view._effects.emplace_back();
      strike.kind = ArenaEffect::Kind::projectile;
      strike.uid = uid;
      strike.origin = view._hand(uid);
      strike.end = view._aim_at(target);
      strike.target_uid = target;
      strike.hero = heroes[side]->hero_id;
      strike.style = side == 0 ? heroes[side]->hero_id : std::string("spell");
      strike.sunset = side == 1;
      strike.dir = view._unit_facing(uid);
      strike.flight = 0.3;
      strike.life = 0.3;
      strike.size = 10.0;
      strike.color = StrikeTrails::ink(heroes[side]->hero_id, engine::Color::hex(0xffd87cff));
    }
    const bool sealed = std::any_of(view._effects.begin(), view._effects.end(), [&](const ArenaEffect& fx) {
      return fx.kind == ArenaEffect::Kind::seal && fx.uid == uid;
    });
    if (!sealed) {
      ArenaEffect& seal = view._effects.emplace_back();
      seal.kind = ArenaEffect::Kind::seal;
      seal.uid = uid;
      seal.school = heroes[side]->school;
      seal.color = engine::Color::hex(0xff9e4bff);
      seal.life = 1.12;
    }
  }
}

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
    stage_busiest(*view, duel);
    if (!duel.finished) duel.update(DT);
    const std::vector<BattleEvent> batch = duel.drain_events();
    view->consume_events(batch);
    app.step(DT);
    ++frames;
  };
  restart();
  for (int i = 0; i < 60 * 12; ++i) host_frame();  // mid-duel: effects, summons and statuses on stage
  const uint64_t allocated_before = heap.allocations;
  int64_t measured = 0;
  uint64_t excluded = 0;
  for (auto _ : state) {
    ++measured;
    host_frame();
    if (duel.finished) {
      state.PauseTiming();
      const uint64_t paused_at = heap.allocations;
      restart();
      for (int i = 0; i < 60 * 12; ++i) host_frame();
      excluded += heap.allocations - paused_at;  // the restart is not a frame
      state.ResumeTiming();
    }
  }
  state.counters["allocations_per_frame"] =
      static_cast<double>(heap.allocations - allocated_before - excluded) / static_cast<double>(std::max<int64_t>(1, measured));
  state.counters["cues"] = static_cast<double>(view->spells.cues.size());
  state.counters["triangles"] = triangles;
  state.counters["effects"] = static_cast<double>(view->_effects.size());
  view->set_engine(nullptr);
  engine::Theme::set_project_default(nullptr);
}
BENCHMARK(BM_BusiestArenaFrame)->Unit(benchmark::kMillisecond);

}  // namespace
