#pragma once

// The arena at its busiest, for the frame benchmark and the frame's
// allocation test: two full builds mid-duel at 1920 x 1080 with the real hero
// figures, both heroes' ultimate cinematics live (one charging, one landing:
// fewer than three, so fog, veil, zoom and charging motes are all on),
// strikes in flight, seals, a shard burst and every effect on. Built once in
// the arena fixtures library that the tests and the benchmark link.
#include <memory>
#include <string>
#include <vector>

#include "arena/arena_view.h"
#include "battle/battle_engine.h"
#include "engine/canvas.h"
#include "engine/headless_app.h"
#include "engine/render_backend.h"

namespace velkor::arena_test {

using engine::Vec2;

// Keeps the view at its busiest: side 0's ultimate charging, side 1's
// landing, a strike in flight from each side, a sunset shot, a seal under
// each hero and a shard burst, on top of whatever the duel itself shows.
void stage_busiest(ArenaView& view, const BattleEngine& duel);

// Takes the batches and only counts their triangles.
class CountingBackend : public engine::RenderBackend {
 public:
  Vec2 output_size() const override { return {1920, 1080}; }
  void begin_frame(const engine::Rect2&, engine::Color) override { triangles = 0; }
  void draw_geometry(const engine::BatchKey&, std::span<const engine::Vertex> vertices,
                     std::span<const int> indices) override {
    triangles += static_cast<int>(indices.size() / 3);
    sink = vertices.empty() ? nullptr : &vertices.front();
  }
  int triangles = 0;
  const engine::Vertex* sink = nullptr;  // keeps the batches observable
};

// One duel under the view, stepped one host frame at a time: the engine
// steps, the drained batch is scheduled, the view runs its update, draws its
// frame and the canvas replays it into a backend that only counts.
class BusiestArena {
 public:
  static constexpr int64_t SEED = 46;
  static constexpr double DT = 1.0 / 60.0;
  // Frames from the start to the middle of the duel.
  static constexpr int WARM_FRAMES = 60 * 12;

  BusiestArena();
  ~BusiestArena();
  BusiestArena(const BusiestArena&) = delete;
  BusiestArena& operator=(const BusiestArena&) = delete;

  // A new duel drawn from `seed` (its seats' builds and its own rolls), set
  // up under the view and run to its middle.
  void restart(int64_t seed = SEED);
  // A new duel drawn from `seed`, set up under the view, before its first frame.
  void set_up(int64_t seed = SEED);
  // One host frame: the staging and the duel's step, then the view's part.
  void frame();
  // The busiest moment kept on stage, the engine's step and its drained batch.
  void stage();
  // The view's part: the batch scheduled, the update, the drawing and the replay.
  void view_frame();
  // Lets go of the room of the engine's event list and the drained batch,
  // as a process that never ran a duel has none.
  void release_event_room();
  // Replaces the view with a new one in the same window, as the next
  // round's battle screen brings its own arena.
  void renew_view();
  int triangles() const { return _backend->triangles; }
  // The batch the last `stage` drained.
  const std::vector<BattleEvent>& batch() const { return _batch; }

  engine::HeadlessApp app;
  BattleEngine duel;
  ArenaView* view = nullptr;

 private:
  CountingBackend* _backend = nullptr;
  std::vector<std::string> _schools;
  std::vector<BattleEvent> _batch;
};

}  // namespace velkor::arena_test
