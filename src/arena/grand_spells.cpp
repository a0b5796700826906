#include "arena/grand_spells.h"

#include "battle/battle_event.h"

namespace velkor {

void GrandSpells::clear() {
  cues.clear();
  zoom = 1.0;
  shade = 0.0;
  clock = 0.0;
}

void GrandSpells::prime(std::span<const BattleSide> /*sides*/) {}

UltTrace GrandSpells::details(std::span<const BattleEvent> /*batch*/, std::size_t /*index*/,
                              const std::vector<int>& /*targets*/) {
  return {};  // the trace of an ultimate comes with the cinematics
}

// The cinematics come with their own issue: until then no cue starts.
void GrandSpells::begin(ArenaView& /*view*/, const BattleEvent& /*event*/, double /*contact*/) {}
void GrandSpells::impact(ArenaView& /*view*/, const BattleEvent& /*event*/) {}
void GrandSpells::shatter(int /*uid*/, engine::Vec2 /*point*/) {}
void GrandSpells::tick(ArenaView& /*view*/, double /*dt*/) {}
void GrandSpells::background(engine::Canvas& /*canvas*/, const ArenaView& /*view*/) const {}
void GrandSpells::foreground(engine::Canvas& /*canvas*/, const ArenaView& /*view*/) const {}

}  // namespace velkor
