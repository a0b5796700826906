#pragma once

#include <string>
#include <string_view>

#include "core/signal.h"
#include "core/value.h"
#include "engine/control.h"

namespace velkor {

// The sign-in by e-mail that moves this device to another profile of the
// account server. Its `requested(packet)` goes to the server; the
// "recovery_result" answers come back through `result`; `switched(nick)`
// says the device now holds the other profile's secret. Provided through
// SidePages.
class RecoveryPage : public engine::Control {
 public:
  using engine::Control::Control;

  Signal<Value> requested;
  Signal<> dismissed;
  Signal<std::string> switched;

  virtual void setup(std::string_view address, std::string_view nick, bool mail_enabled) = 0;
  virtual void result(const Value& msg) = 0;
  // Forgets a half-finished sign-in.
  virtual void reset() = 0;
};

}  // namespace velkor
