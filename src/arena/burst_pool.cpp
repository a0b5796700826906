#include "arena/burst_pool.h"

#include <algorithm>

#include "engine/control.h"
#include "engine/particles.h"
#include "engine/scene_tree.h"
#include "kit/ui_kit.h"

namespace velkor {

void BurstPool::fill(engine::Control& owner, double lifetime) {
  if (!_slots.empty()) return;
  _slots.reserve(ROOM * 2);
  for (std::size_t i = 0; i < ROOM; ++i) make(owner, lifetime);
}

BurstPool::Slot& BurstPool::make(engine::Control& owner, double lifetime) {
  auto made = UiKit::burst(engine::Color::white(), MOST_PARTICLES, lifetime, 1.0);
  // Run once through to its end before it enters the tree, so that the
  // emitter has room for the largest burst and stands spent, drawing nothing.
  made->restart();
  made->advance(lifetime * 2.0 + 1.0);
  made->set_process(false);  // a spent emitter asks for no frames
  engine::Particles* emitter = owner.add_child(std::move(made));
  // The largest burst's drawing: one picture of four corners a particle,
  // the spark's, all in one run.
  if (owner.tree() != nullptr && owner.tree()->painter() != nullptr) {
    constexpr engine::SceneTree::Painter::ItemRoom BURST_ROOM{.commands = MOST_PARTICLES,
                                                              .textures = 1,
                                                              .vertices = 4 * MOST_PARTICLES,
                                                              .indices = 6 * MOST_PARTICLES,
                                                              .runs = 1};
    owner.tree()->painter()->keep_item_room(*emitter, BURST_ROOM);
  }
  Slot& slot = _slots.emplace_back();
  slot.emitter = emitter;
  const std::size_t index = _slots.size() - 1;
  emitter->finished.connect(*emitter, [this, index] {
    _slots[index].busy = false;
    _slots[index].emitter->set_process(false);
  });
  return slot;
}

BurstPool::Slot* BurstPool::spent() {
  const auto free = std::ranges::find_if(_slots, [](const Slot& slot) { return !slot.busy; });
  return free == _slots.end() ? nullptr : &*free;
}

void BurstPool::burst(engine::Control& owner, engine::Vec2 pos, engine::Color color, int amount, double lifetime,
                      double intensity) {
  Slot* slot = spent();
  if (!slot) slot = &make(owner, lifetime);
  UiKit::aim_burst(*slot->emitter, color, amount, lifetime, intensity);
  slot->emitter->set_position(pos);
  slot->busy = true;
  slot->waiting = true;
}

void BurstPool::start_taken() {
  for (Slot& slot : _slots) {
    if (!slot.waiting) continue;
    slot.waiting = false;
    slot.emitter->set_process(true);
    slot.emitter->set_emitting(true);  // a spent one-shot emitter restarts
  }
}

int BurstPool::live() const {
  return static_cast<int>(std::ranges::count_if(_slots, [](const Slot& slot) { return slot.busy; }));
}

}  // namespace velkor
