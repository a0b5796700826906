// The account gate and the online areas.
#include "app/main.h"
#include "base/features.h"
#include "net/beta_channel.h"
#include "net/client.h"
#include "net/recovery_devices.h"
#include "online/online_screen.h"
#include "online/title_screen.h"
#include "online/training_link.h"

namespace velkor {

bool Main::_requires_account() const {
  if (BetaChannel::enabled()) return true;
  if (Features::has("editor")) return false;
  // Without a public server in this build both addresses are empty, and that
  // pair must not put the account page in front of every start.
  const std::string endpoint = RecoveryDevices::endpoint();
  return !endpoint.empty() && endpoint == Client::configured_address();
}

void Main::_start_online(bool cup, bool standings, bool clan, bool teams, bool android_mail) {
  open_online(cup, teams, false, standings, clan, android_mail);
}

void Main::_start_team(bool practice) {
  // The practice table runs on this machine; a build without it keeps the title.
  if (practice && !TrainingLink::available()) {
    if (auto* title = dynamic_cast<TitleScreen*>(_current)) _nickname = title->chosen_nickname();
    missing_screen("practice");
    return;
  }
  open_online(false, true, practice, false, false, false);
}

bool Main::open_online(bool cup, bool teams, bool practice, bool standings, bool clan, bool android_mail) {
  bool immediate = false;
  if (auto* title = dynamic_cast<TitleScreen*>(_current)) {
    _nickname = title->chosen_nickname();
    immediate = title->search_immediately;
  }
  if (!_factory.online) {
    missing_screen("online");
    return false;
  }
  std::unique_ptr<OnlineScreen> screen = _factory.online(*_net);
  screen->account_mode = !_verified_nick.empty();
  screen->setup(_nickname, cup, teams, practice);
  screen->quick_search = immediate && !standings && !clan && !cup && !practice;
  screen->open_stats_on_connect = standings;
  screen->_show_hall_after_connect = clan;
  if (android_mail && BetaChannel::main_zorna()) screen->request_android_mail();
  // Both replace the screen that emitted them, so they run after the frame.
  screen->back_requested.connect(*this, [this] { call_deferred([this] { _show_title(); }); });
  screen->update_required.connect(*this, [this] { call_deferred([this] { _access_page(true); }); });
  _present(std::move(screen));
  return true;
}

}  // namespace velkor
