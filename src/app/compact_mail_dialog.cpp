#include "app/compact_mail_dialog.h"

#include <memory>
#include <string>

#include "online/recovery_dialog.h"

namespace velkor {

CompactMailDialog::CompactMailDialog() : PhoneMailDialog("MailDialog") {
  set_anchors_and_offsets_preset(LayoutPreset::full_rect);
  set_mouse_filter(MouseFilter::pass);
  _dialog = add_child(std::make_unique<RecoveryDialog>());
  _dialog->requested.connect(*this, [this](const Value& request) {
    // Without a host link the request cannot leave; the dialog's own answer
    // deadline then tells the player.
    if (send) send(request);
  });
  _dialog->dismissed.connect(*this, [this] { dismissed.emit(); });
  _dialog->switched.connect(*this, [this](const std::string& nick) { switched.emit(nick); });
}

void CompactMailDialog::setup(std::string_view address, std::string_view current_nick) {
  _dialog->setup(address, current_nick, true);
}

void CompactMailDialog::result(const Value& message) {
  _dialog->result(message);
}

void CompactMailDialog::reset() {
  _dialog->reset();
}

}  // namespace velkor
