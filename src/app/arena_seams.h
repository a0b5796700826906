#pragma once

#include "arena/arena_hooks.h"
#include "screens/duel_arena.h"

namespace velkor {

// Connects the arena's seams to the pieces above it that the game ships:
// the painted arena behind the screens' arena seam, the hero notes of the
// fighter inspection and the combo rune. Connected while this lives; the
// ones before come back when it goes.
class ArenaSeams {
 public:
  ArenaSeams();

 private:
  DuelArena::FactoryScope _arena;
  ArenaHooks::NotesScope _notes;
  ArenaHooks::RuneScope _rune;
};

}  // namespace velkor
