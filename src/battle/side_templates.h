#pragma once

#include <cstddef>
#include <cstdint>

#include "battle/battle_side.h"
#include "battle/participant.h"

namespace velkor {

// Sides as a seat's set-up left them, kept by the thread for the next duels
// of the same seat: a side's build reads only its seat's record, its index
// and the catalog, which never changes while the process runs, so a seat met
// again (a round's rematches, a re-run, a server's recomputed duel) is copied
// rather than looked up card by card. What the generator draws is not kept:
// the caller draws the card timers again. A kept side also holds the ids the
// duel's text table gave its cards, so it serves only while that table has
// the generation it was built with. At most LIMIT seats are remembered, a new
// one taking the place of the oldest; while there is room a seat's side is
// kept when first built, once the stock is full only when built a second
// time (a seat met once is then remembered, not copied).
class SideTemplates {
 public:
  static constexpr std::size_t LIMIT = 16;

  SideTemplates() = delete;

  // A kept side and the units its duel is foreseen to make (its hero and
  // summons), which only its cards decide.
  struct Found {
    const BattleSide* side = nullptr;
    std::size_t units = 0;
  };

  // The side built at `index` from a seat equal to `participant` in all that
  // the build reads, with a text table of `generation`; a null side when
  // none waits.
  static Found find(const Participant& participant, int index, uint32_t generation);
  // Keeps a copy of `built`, the side just built at `index` from
  // `participant`, with the units it foresees, or only remembers its seat
  // (see above).
  static void keep(const Participant& participant, int index, uint32_t generation, const BattleSide& built,
                   std::size_t units);
  // Copies `kept` over `side`, a blank side: the cards go into the room of
  // the side's kept cards.
  static void copy_into(BattleSide& side, const BattleSide& kept);
  // How many sides wait in this thread (seats met once hold none).
  static std::size_t size();
  // Frees the sides waiting in this thread.
  static void release();
};

}  // namespace velkor
