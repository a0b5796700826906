#pragma once

#include <memory>

#include "battle/battle_unit.h"

namespace velkor {

// Unit records kept for reuse by the duels of one thread. A duel's units are
// handed back when its engine starts afresh or goes away, blank but with the
// room their lists and names took, so that once a thread has run a few duels
// the units of the next ones, summons in the middle of a tick included, cost
// no allocation. Every value of a record taken is that of a new one.
class UnitPool {
 public:
  UnitPool() = delete;

  // A blank record: a kept one when there is one, else a new one with room
  // taken for the usual lengths of its lists and names.
  static std::unique_ptr<BattleUnit> take();
  // Blanks the record and keeps it for a later `take`.
  static void give(std::unique_ptr<BattleUnit> unit);
  // Keeps a record that was taken and never changed since, as it is.
  static void give_unused(std::unique_ptr<BattleUnit> unit);
  // How many records wait in this thread's pool.
  static std::size_t size();
  // Frees the records waiting in this thread's pool.
  static void release();
};

}  // namespace velkor
