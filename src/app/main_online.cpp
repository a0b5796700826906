// The account gate and the online areas.
#include "app/main.h"
#include "base/features.h"
#include "net/beta_channel.h"
#include "net/client.h"
#include "net/recovery_devices.h"
#include "online/title_screen.h"

namespace velkor {

bool Main::_requires_account() const {
  if (BetaChannel::enabled()) return true;
  if (Features::has("editor")) return false;
  // Without a public server in this build both addresses are empty, and that
  // pair must not put the account page in front of every start.
  const std::string endpoint = RecoveryDevices::endpoint();
  return !endpoint.empty() && endpoint == Client::configured_address();
}

void Main::_start_online(bool /*cup*/, bool /*standings*/, bool /*clan*/, bool /*teams*/, bool /*android_mail*/) {
  if (auto* title = dynamic_cast<TitleScreen*>(_current)) _nickname = title->chosen_nickname();
  missing_screen("online");
}

void Main::_start_team(bool /*practice*/) {
  if (auto* title = dynamic_cast<TitleScreen*>(_current)) _nickname = title->chosen_nickname();
  missing_screen("online");
}

}  // namespace velkor
