#pragma once

#include <cstdint>
#include <string>

#include "core/signal.h"
#include "engine/control.h"

namespace velkor {

class GameSession;

// The full-screen build view of one seat, from the result screens' pieces.
class BuildOverlayPort : public engine::Control {
 public:
  explicit BuildOverlayPort(std::string name = "BuildOverlay") : Control(std::move(name)) {}

  bool allow_challenge = false;
  virtual void open(GameSession& session, int64_t seat_id) = 0;
  // Closes the view as its own close button does.
  virtual void close() {
    closed.emit();
    queue_free();
  }

  Signal<> challenge_changed;
  Signal<> closed;
};

}  // namespace velkor
