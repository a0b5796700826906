#pragma once

#include <cstddef>
#include <memory>
#include <vector>

#include "arena/arena_event.h"

namespace velkor {

// The room the arena's schedule takes its event copies from. An event the
// view has shown comes back here, and the next event of the engine is
// written over it: its texts and lists keep their room, so that once a duel
// has run a while a copy no longer touches the heap. The copies the
// schedule's cues share (a strike in flight, an ultimate's omen) are kept
// the same way and written over once nobody holds them any more. Every text
// of a kept event has room for TEXT_ROOM bytes, an ultimate's summary for
// VelkorHud::SUMMARY_ROOM.
class ArenaEventRoom {
 public:
  static constexpr std::size_t SPARES = 256;  // kept shown events, at most
  static constexpr std::size_t SHARED = 64;   // kept shared copies, at most
  static constexpr std::size_t TEXT_ROOM = 96;  // bytes each text of a kept event has room for
  static constexpr std::size_t LIST_ROOM = 8;   // units each list of a kept event has room for

  ArenaEventRoom();

  // A view event for `source`, its own fields at their defaults.
  ArenaEvent take(const BattleEvent& source);
  // Gives back an event that was shown.
  void keep(ArenaEvent&& shown);
  // A shared copy of `event` that the caller may still change before
  // handing it out.
  std::shared_ptr<ArenaEvent> share(const ArenaEvent& event);
  // Fills the room with kept events, each with its room, so that a duel's
  // first events are written over kept room too.
  void prime();
  // Lets go of everything kept (the view's duel changes).
  void clear();

  std::size_t spares() const { return _spares.size(); }

 private:
  std::vector<ArenaEvent> _spares;
  std::vector<std::shared_ptr<ArenaEvent>> _shared;
};

}  // namespace velkor
