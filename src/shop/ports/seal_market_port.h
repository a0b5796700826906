#pragma once

#include <string>

#include "core/signal.h"
#include "engine/control.h"

namespace velkor {

// The seal page and the temper page of the upgrade sheets, mounted into the
// large-card view's forge page.
class SealMarketPort : public engine::Control {
 public:
  explicit SealMarketPort(std::string name = "SealMarket") : Control(std::move(name)) {}

  // Re-renders only when a flag changed.
  virtual void sync(bool ready_lock, bool pending) = 0;
  // Selects the i-th visible card of the page (the keys 1 to 3).
  virtual void choose(int i) = 0;

  Signal<std::string> equip;
  Signal<std::string> temper;
  Signal<bool> switch_page;
  Signal<std::string> review;
  Signal<std::string> selection;
};

}  // namespace velkor
