#pragma once

#include <functional>
#include <string>

#include "core/signal.h"
#include "core/value.h"
#include "engine/control.h"

namespace velkor {

class GameSession;

// The relic draft overlay of the upgrade sheets. Offline it claims and
// refreshes on the session itself and then emits; online it sends "relic" and
// "relic_refresh" through `online_action` and changes nothing locally.
class RelicDraftOverlayPort : public engine::Control {
 public:
  explicit RelicDraftOverlayPort(std::string name = "RelicDraft") : Control(std::move(name)) {}

  std::function<void(const std::string&, const Value&)> online_action;
  virtual void open(GameSession& session) = 0;
  // Stores the lock and shows the clock text.
  virtual void sync(bool locked, const std::string& clock_text = "") = 0;

  Signal<std::string> relic_chosen;
  Signal<> relics_refreshed;
};

}  // namespace velkor
