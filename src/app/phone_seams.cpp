/*
 * Builds the phone title and the touch lab on the caller's network loop, giving both the same
 * maker function, so each request yields a new mail dialog.
 */
#include "app/phone_seams.h"

#include "app/android_update_checker.h"
#include "app/compact_mail_dialog.h"
#include "online/android_update.h"
#include "online/observatory.h"
#include "online/phone_home.h"

namespace velkor {

std::unique_ptr<PhoneMailDialog> PhoneSeams::mail_dialog() {
  return std::make_unique<CompactMailDialog>();
}

std::unique_ptr<PhoneHome> PhoneSeams::phone_title(NetLoop& loop) {
  auto home = std::make_unique<PhoneHome>(loop);
  home->make_mail_dialog = &PhoneSeams::mail_dialog;
  // The checker owns the update object, which works on the same loop as the screen.
  home->update_checker = std::make_unique<AndroidUpdateChecker>(std::make_unique<AndroidUpdate>(loop));
  return home;
}

std::unique_ptr<Observatory> PhoneSeams::touch_lab(NetLoop& loop) {
  auto lab = std::make_unique<Observatory>(loop);
  lab->make_mail_dialog = &PhoneSeams::mail_dialog;
  return lab;
}

}  // namespace velkor
