#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "core/signal.h"
#include "core/value.h"
#include "engine/control.h"

namespace velkor {

// The e-mail sign-in dialog in its compact, phone-sized form, as the phone
// screens host it over a preview link. The host sets `send` (answers whether
// the request left), calls `setup` once and hands every "recovery_result"
// to `result`. The dialog takes Escape itself and answers it with
// `dismissed`; after a verified code it made the bound profile's secret the
// active one and emits `switched` with that profile's nickname.
class PhoneMailDialog : public engine::Control {
 public:
  explicit PhoneMailDialog(std::string_view name = "MailDialog") : Control(std::string(name)) {}

  // Sends one mail request ("recover_send", "recover_verify") on the host's link.
  std::function<bool(const Value& request)> send;

  virtual void setup(std::string_view address, std::string_view current_nick) = 0;
  virtual void result(const Value& message) = 0;
  // Drops any request under way; the host removes the dialog next.
  virtual void reset() = 0;

  Signal<const std::string&> switched;
  Signal<> dismissed;
};

}  // namespace velkor
