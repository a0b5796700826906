// The account page: signing in before the title, and signing other devices out.
#include <memory>

#include "app/main.h"
#include "net/beta_channel.h"
#include "net/recovery_devices.h"
#include "online/access_flow.h"
#include "online/account_gate.h"
#include "online/title_screen.h"
#include "run/player_profile.h"

namespace velkor {

namespace {

constexpr std::string_view kDevicesClosed = "На других устройствах выполнен выход";
constexpr std::string_view kSignOutFailed = "Не удалось выйти. Перезапустите игру.";

}  // namespace

// With upgrade_only set, this is where the title and the online area send the player on
// update_required; _show_title opens it without the flag when an account is required.
void Main::_access_page(bool upgrade_only) {
  if (_shutting_down) return;
  if (!_factory.account) return missing_screen("account");
  std::unique_ptr<AccountGate> gate = _factory.account();
  gate->setup(_phone, false);
  AccountGate& page = *gate;
  page.back_requested.connect(*this, [this] { _shutdown(); });
  AccessFlow* flow = page.add_child(std::make_unique<AccessFlow>(*_net));
  flow->entered.connect(*this, [this, &page](const std::string& nick, const Value& ranks) {
    // The signal's arguments are references, so they are copied for a call that runs later. It is
    // deferred because _account_ok replaces the page that holds the emitting flow.
    const std::string name = nick;
    const Value standing = ranks;
    call_deferred([this, &page, name, standing] { _account_ok(name, standing, page); });
  });
  _present(std::move(gate));
  flow->attach(page, _phone, false, upgrade_only);
}

void Main::_account_ok(const std::string& nick, const Value& ranks, AccountGate& gate) {
  // Another screen may have been presented before the deferred call ran; only the address is
  // compared, so a replaced page is never read here.
  if (_shutting_down || _current != &gate) return;
  _verified_nick = nick;
  _verified_device = RecoveryDevices::device_token(RecoveryDevices::endpoint());
  // Going through _show_title instead would clear the nick just verified and open the account page
  // again wherever an account is required.
  _render_title(ranks, gate.return_state);
}

void Main::_manage_devices() {
  if (_shutting_down || _verified_nick.empty() || dynamic_cast<TitleScreen*>(_current) == nullptr) return;
  // The device token has changed since sign-in, so the verified nick no longer vouches for it and
  // the player goes back through _show_title.
  if (RecoveryDevices::device_token(RecoveryDevices::endpoint()) != _verified_device) {
    _show_title();
    return;
  }
  if (!_factory.account) return missing_screen("account");
  std::unique_ptr<AccountGate> gate = _factory.account();
  gate->revoke_others = true;
  gate->setup(_phone, true);
  AccountGate& page = *gate;
  page.back_requested.connect(*this, [this] { call_deferred([this] { _show_title(); }); });
  auto made = std::make_unique<AccessFlow>(*_net);
  made->revoke_others = true;
  AccessFlow* flow = page.add_child(std::move(made));
  flow->revoked.connect(*this, [this, &page] { call_deferred([this, &page] { _devices_closed(page); }); });
  _present(std::move(gate));
  flow->attach(page, _phone, true);
}

void Main::_devices_closed(AccountGate& gate) {
  if (_shutting_down || _current != &gate) return;
  // This device holds a fresh secret for the same profile now.
  _verified_device = RecoveryDevices::device_token(RecoveryDevices::endpoint());
  // Kept in a member because _show_title may lead to the account page first; _render_title shows
  // it once and clears it.
  _account_message = std::string(kDevicesClosed);
  _show_title();
}

void Main::_account_exit() {
  if (BetaChannel::zorna()) {
    _shutdown();
    return;
  }
  if (_verified_nick.empty()) return;
  // On failure the nick and token stay as they were, so the player can try again from the same
  // title.
  if (!RecoveryDevices::sign_out(_verified_device)) {
    if (auto* title = dynamic_cast<TitleScreen*>(_current)) title->set_name_hint(kSignOutFailed, true);
    return;
  }
  // _show_title clears these only when an account is required; otherwise the new title would still
  // carry the old nick.
  _verified_nick.clear();
  _verified_device.clear();
  PlayerProfile::clear_nickname();
  _show_title();
}

}  // namespace velkor
