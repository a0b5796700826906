#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "core/value.h"

namespace velkor {

class Client;
class PhoneMailDialog;
namespace engine {
class Node;
}  // namespace engine

// The e-mail step of a sign-in over a phone screen's preview link: the
// compact mail dialog opened over the screen, its requests sent on the link,
// the link's "recovery_result" answers handed on to it, and the dialog
// dropped when the sign-in stops. What the screen does when a request cannot
// leave, when the code was verified and when the player dismissed the dialog
// is the screen's own, given as `Hooks`.
//
// A failed send and a verified code reach the screen after the current step
// of the frame (the dialog is still inside its own handler when it reports
// them); a failed send is dropped when its dialog was closed meanwhile.
class MailSignIn {
 public:
  struct Hooks {
    std::function<void()> send_failed;
    std::function<void(const std::string& nick)> switched;
    std::function<void()> dismissed;
  };
  using MakeDialog = std::function<std::unique_ptr<PhoneMailDialog>()>;

  // `screen` owns this sign-in and outlives it; the calls it defers run on it.
  MailSignIn(engine::Node& screen, Client& link, Hooks hooks);

  // Opens the dialog made by `make` under `parent`, for the account server at
  // `address`; false when there is no dialog to open (mail is off here).
  bool open(engine::Node& parent, const MakeDialog& make, std::string_view address);
  // Hands a "recovery_result" to the open dialog; none drops it.
  void result(const Value& message);
  // Drops the dialog's request under way and removes it; nothing when closed.
  void close();

  PhoneMailDialog* dialog() const { return _dialog; }
  bool is_open() const { return _dialog != nullptr; }

 private:
  engine::Node& _screen;
  Client& _link;
  Hooks _hooks;
  PhoneMailDialog* _dialog = nullptr;
  unsigned _opened = 0;  // counts the dialogs opened, so a late report finds out whether its own is gone
};

}  // namespace velkor
