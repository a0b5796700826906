#pragma once

#include <cstddef>
#include <vector>

#include "battle/battle_side.h"

namespace velkor {

// Side records kept for reuse by the duels of one thread, as `UnitPool` keeps
// units. A side holds some thirty lists and texts (its cards, tallies, source
// lookups, the hero's record); kept with their room, they spare the next
// duel's set-up and its engine's end as many allocations. A record waits as
// its duel left it and is blanked when taken, so that a taker that writes
// every field over anyway (a side copied whole) may take it as it is.
// Every value of a record taken blank is that of a new one; only the room of
// its lists and texts is kept, its cards' included: they wait whole in its
// `kept_actives` and `kept_triggers`. At most LIMIT records wait; more are
// freed.
class SidePool {
 public:
  static constexpr std::size_t LIMIT = 16;

  SidePool() = delete;

  // A blank side: a kept one when there is one, else a new one.
  static BattleSide take();
  // A blank side put into `sides` before `at`, moved there once.
  static BattleSide& take_into(std::vector<BattleSide>& sides, std::vector<BattleSide>::iterator at);
  // Fills `sides`, which holds none, with `count` blank sides: the kept
  // ones all at once, without moving one, when the pool holds just as many
  // (as the last engine's end left it), else one by one as `take` gives them.
  static void take_all_into(std::vector<BattleSide>& sides, std::size_t count);
  // The same, but true and the records as their last duel left them when
  // the pool held just as many: the taker writes every field of each over,
  // or blanks it with `blank`. False when the sides are blank.
  static bool take_all_as_left(std::vector<BattleSide>& sides, std::size_t count);
  // Blanks a record taken as left, keeping its room and its cards'.
  static void blank(BattleSide& side);
  // Keeps the side for a later `take`; the side is left moved from.
  static void give(BattleSide& side);
  // Keeps every side of `sides`, which is left empty: all of them at once,
  // without moving one, when the pool holds none.
  static void give_all(std::vector<BattleSide>& sides);
  // How many records wait in this thread's pool.
  static std::size_t size();
  // Frees the records waiting in this thread's pool.
  static void release();
};

}  // namespace velkor
