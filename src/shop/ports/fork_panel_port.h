#pragma once

#include <string>
#include <string_view>

#include "core/signal.h"
#include "engine/control.h"

namespace velkor {

// The fork panel of the upgrade sheets, mounted into the shop's fork sheet.
class ForkPanelPort : public engine::Control {
 public:
  explicit ForkPanelPort(std::string name = "ForkPanel") : Control(std::move(name)) {}

  std::string skill_id;
  std::string target_recipe;
  // Shows the reason in red in the panel's status line.
  virtual void reject(std::string_view reason) = 0;
  // Hides, clocks, re-renders and locks the panel.
  virtual void sync(bool ready_lock, bool pending, const std::string& timer_text) = 0;

  Signal<std::string> improve;
  Signal<std::string> reforge;
  Signal<std::string> temper;
};

}  // namespace velkor
