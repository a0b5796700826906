#pragma once

#include <memory>

namespace velkor {

class NetLoop;
class Observatory;
class PhoneHome;
class PhoneMailDialog;

// The phone screens as the game makes them: the phone title with the e-mail
// sign-in dialog and the Android update check, and the touch lab with the
// same dialog. Main's screen factory makes them through these.
class PhoneSeams {
 public:
  PhoneSeams() = delete;
  static std::unique_ptr<PhoneHome> phone_title(NetLoop& loop);
  static std::unique_ptr<Observatory> touch_lab(NetLoop& loop);
  static std::unique_ptr<PhoneMailDialog> mail_dialog();
};

}  // namespace velkor
