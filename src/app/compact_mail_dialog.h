#pragma once

#include <string_view>

#include "core/value.h"
#include "online/phone_mail_dialog.h"

namespace velkor {

class RecoveryDialog;

// The phone screens' mail dialog: the e-mail sign-in dialog behind the
// phones' seam. The dialog takes its compact form by its own rule (on
// Android, in the touch lab, in a touch preview without a nickname). Its
// requests leave through the host's `send`; its Escape or "Отмена" is
// `dismissed`, and a verified code or the way back to the kept profile is
// `switched` with that profile's nickname. Mail is on whenever the host
// opens it: the host asks the server first.
class CompactMailDialog : public PhoneMailDialog {
 public:
  CompactMailDialog();
  std::string_view class_name() const override { return "CompactMailDialog"; }

  void setup(std::string_view address, std::string_view current_nick) override;
  void result(const Value& message) override;
  void reset() override;

  // The dialog shown, for the tests.
  RecoveryDialog& dialog() const { return *_dialog; }

 private:
  RecoveryDialog* _dialog = nullptr;
};

}  // namespace velkor
