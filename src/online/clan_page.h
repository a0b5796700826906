#pragma once

#include <string>
#include <string_view>

#include "core/signal.h"
#include "core/value.h"
#include "engine/control.h"

namespace velkor {

// The clan hall as the online screen drives it: set up from the lobby
// record on a section, it hands over ready-made clan commands and takes the
// server's refusals and fresh season data. Provided through SidePages.
class ClanPage : public engine::Control {
 public:
  using engine::Control::Control;

  Signal<> dismissed;
  Signal<std::string, std::string> report_requested;  // kind, name
  Signal<> mastery_requested;
  Signal<Value> command;                              // sent as it is

  virtual void setup(const Value& lobby, std::string_view section) = 0;
  virtual void refresh(const Value& msg) = 0;
  virtual void error(std::string_view message) = 0;
};

}  // namespace velkor
