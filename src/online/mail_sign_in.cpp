/*
 * Wires a mail dialog to the link and to the screen's hooks. Requests go out through `send`,
 * answers come back through result(), and close() or a newer dialog makes older failure and
 * dismissal reports void.
 */
#include "online/mail_sign_in.h"

#include "engine/node.h"
#include "net/client.h"
#include "online/phone_mail_dialog.h"

namespace velkor {

MailSignIn::MailSignIn(engine::Node& screen, Client& link, Hooks hooks)
    : _screen(screen), _link(link), _hooks(std::move(hooks)) {}

bool MailSignIn::open(engine::Node& parent, const MakeDialog& make, std::string_view address) {
  std::unique_ptr<PhoneMailDialog> dialog = make ? make() : nullptr;
  if (!dialog) return false;
  // Callbacks keep this number: a failure deferred by dialog 1 that runs when dialog 2 is open
  // finds 1 against 2 and is dropped.
  const unsigned opened = ++_opened;
  dialog->send = [this, opened](const Value& request) {
    if (_link.send(request)) return true;
    _screen.call_deferred([this, opened] {
      if (_dialog != nullptr && _opened == opened) _hooks.send_failed();
    });
    return false;
  };
  dialog->switched.connect(_screen, [this](const std::string& nick) {
    _screen.call_deferred([this, nick] { _hooks.switched(nick); });
  });
  dialog->dismissed.connect(_screen, [this, opened] {
    if (_dialog != nullptr && _opened == opened) _hooks.dismissed();
  });
  _dialog = parent.add_child(std::move(dialog));
  _dialog->setup(address, "");
  return true;
}

void MailSignIn::result(const Value& message) {
  if (_dialog != nullptr) _dialog->result(message);
}

void MailSignIn::close() {
  if (_dialog == nullptr) return;
  PhoneMailDialog* dialog = _dialog;
  // Cleared before reset(), so a `dismissed` raised during the reset would call no hook.
  _dialog = nullptr;
  dialog->reset();
  dialog->queue_free();
}

}  // namespace velkor
