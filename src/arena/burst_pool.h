#pragma once

#include <cstddef>
#include <vector>

#include "engine/color.h"
#include "engine/vec2.h"

namespace velkor::engine {
class Control;
class Particles;
}  // namespace velkor::engine

namespace velkor {

// The spark bursts of one view, drawn by emitters made once as the view's
// children and reused: a burst takes a spent emitter instead of adding a new
// one, so that a busy duel's bursts do not touch the heap. A taken emitter
// starts when `start_taken` runs at the top of the view's next frame, before
// its own processing, which is the frame a newly added emitter would have
// started in; each burst therefore looks and moves exactly as a new one.
class BurstPool {
 public:
  // Emitters made at set-up: more than the bursts that can be alive at once
  // (a burst lives 0.75 s and the view starts at most one every 0.13 s).
  static constexpr std::size_t ROOM = 8;
  // The most particles a burst of the view has; the emitters keep room for them.
  static constexpr int MOST_PARTICLES = 28;

  // Makes the emitters as children of `owner`, once.
  void fill(engine::Control& owner, double lifetime);
  // A burst of `amount` particles at `pos` (in the owner's space); an extra
  // emitter is made when every one is still alive.
  void burst(engine::Control& owner, engine::Vec2 pos, engine::Color color, int amount, double lifetime,
             double intensity);
  // Starts the bursts taken since the last frame.
  void start_taken();
  // Bursts taken or still alive.
  int live() const;

 private:
  struct Slot {
    engine::Particles* emitter = nullptr;
    bool busy = false;     // taken and not yet finished
    bool waiting = false;  // taken, to start with the next frame
  };
  Slot& make(engine::Control& owner, double lifetime);
  Slot* spent();

  std::vector<Slot> _slots;
};

}  // namespace velkor
