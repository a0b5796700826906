#pragma once

#include <map>

#include "arena/arena_ground.h"
#include "arena/spare_nodes.h"
#include "engine/canvas.h"
#include "engine/color.h"

namespace velkor {

struct BattleEvent;

// The red warning ring that flares once at a hero's feet when a hit leaves it
// alive below a quarter of its maximum HP after starting at or above it. At
// most once per hero per battle; a crossing while warnings are not allowed
// spends the hero's ring all the same.
class HealthRing {
 public:
  static constexpr double DURATION = 0.96;
  static constexpr double LIMIT = 0.25;

  // The hero's shown record, as far as the ring reads it.
  struct Hero {
    bool is_hero = true;
    double max_hp = 1.0;
  };

  // Readies the entries of `heroes` heroes (set-up work): the first ring of
  // each then takes a kept entry instead of the heap.
  void keep_room(std::size_t heroes);
  // Empties shown and active (every new battle), keeping their entries.
  void reset();
  // A shown damage event of a hero; `visible`: warnings may show now.
  void impact(const BattleEvent& event, const Hero& hero, bool visible);
  // Ages every ring; drops those that reached DURATION.
  void tick(double delta);
  // Takes the hero's ring off the arena, or every ring.
  void drop(int uid);
  void drop_all();
  // Draws the rings on show under the figures.
  void paint(engine::Canvas& canvas, const ArenaGround& arena) const;

  std::map<int, bool> shown;   // heroes whose ring is spent this battle
  std::map<int, double> active;  // uid -> age (s); the arena also drops entries

 private:
  SpareNodes<std::map<int, bool>> _shown_room;
  SpareNodes<std::map<int, double>> _active_room;
};

}  // namespace velkor
