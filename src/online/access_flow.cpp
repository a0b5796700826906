/*
 * Signs a profile in over a chain of short links on one client: each opens with a device secret,
 * is answered by a preview lobby and is closed before the next one starts. Packets pass from
 * on_packet() to the lobby, recovery or refusal handler, which changes the gate's page, reconnects
 * with another secret or ends the flow. `_deadline` limits the wait for a lobby, and `_done` makes
 * late packets and disconnects harmless after an ending. attach() has to run first, because the
 * handlers drive the page through the `_gate` pointer it stores.
 */
#include "online/access_flow.h"

#include <utility>

#include "base/crypto.h"
#include "engine/display.h"
#include "engine/gui_router.h"
#include "engine/scene_tree.h"
#include "net/beta_channel.h"
#include "net/link_environment.h"
#include "net/protocol.h"
#include "net/recovery_devices.h"
#include "net/update_entry.h"
#include "online/account_gate.h"
#include "online/recovery_dialog.h"
#include "run/player_profile.h"

namespace velkor {

namespace {

constexpr std::string_view kNoDevice = "Не удалось прочитать профиль этого устройства.";
constexpr std::string_view kNotLinked = "К этому профилю не привязана почта.";

// A nickname is required in either case; beside it, linked mail or a Zorna connection is enough. A
// named profile with neither still goes to the mail page.
bool verified(const Value& lobby) {
  if (get_string(lobby, "nick", "").empty()) return false;
  return get_bool(get_dict(lobby, "mail"), "linked", false) || get_bool(lobby, "zorna_connected", false);
}

// The game's site on the public server's host; "" when none is configured.
std::string site_address() {
  const std::string host = LinkEnvironment::setting("velkor/public_host");
  return host.empty() ? std::string() : "https://" + host + "/";
}

}  // namespace

AccessFlow::AccessFlow(NetLoop& loop, Client::MonotonicMs clock, WsClient::Options options)
    : Node("AccessFlow"),
      profile_path(RecoveryDevices::PROFILE()),
      _client(std::make_unique<Client>(loop, std::move(clock), std::move(options))) {
  // Connected once for the flow's lifetime, since the same client is restarted for every link.
  _client->received.connect(*this, [this](const Value& packet) { on_packet(packet); });
  _client->disconnected.connect(*this, [this](const std::string& reason) { on_lost(reason); });
  set_process(true);
}

AccessFlow::~AccessFlow() { _client->close(); }

// `_guest_checked` is reset here and not in begin(), so a retry does not weigh a kept profile that
// was already settled. The address must be filled in before begin() looks up the device secret for
// it.
void AccessFlow::attach(AccountGate& gate, bool phone, bool switching, bool upgrade_only) {
  (void)phone;
  (void)switching;
  _gate = &gate;
  _guest_checked = false;
  gate.revoke_others = revoke_others;
  if (address.empty()) address = RecoveryDevices::endpoint();
  if (upgrade_only) {
    show_update();
    return;
  }
  begin();
}

// The common restart point for the first attempt, a retry, a confirmed notice, a recovered profile
// and a signed-out device. Clearing `_candidate` matters: otherwise the next lobby would be taken
// for the kept profile's answer.
void AccessFlow::begin() {
  if (_gate == nullptr) return;
  stop_link();
  _done = false;
  _candidate.clear();
  _session.clear();
  if (edition_blocks()) return;
  _gate->show_busy();
  _device = RecoveryDevices::device_token(address, profile_path);
  if (_device.empty()) {
    fail(kNoDevice);
    return;
  }
  connect_with(_device);
}

// Returns true when a page has already been put up and begin() must stop. Confirming the notice
// runs begin() from the top, so the earlier checks are repeated too.
bool AccessFlow::edition_blocks() {
  if (!BetaChannel::enabled()) return false;
  if (BetaChannel::zorna() && BetaChannel::launch().empty()) {
    finish(BetaChannel::ZORNA_REQUIRED);
    return true;
  }
  if (BetaChannel::address().empty()) {
    finish(BetaChannel::main_zorna() ? TEXT_MAIN_STORE_CLOSED : TEXT_TEST_UNSET);
    return true;
  }
  if (BetaChannel::closed_test() && !BetaChannel::accepted()) {
    _gate->show_notice(BetaChannel::NOTICE, [this] {
      BetaChannel::acknowledged = true;
      begin();
    });
    return true;
  }
  return false;
}

// `key` is either this device's secret or that of a kept profile under preview. `link_override`
// changes only where the socket connects; secrets are still looked up under `address`. The
// deadline is armed only after a successful start.
void AccessFlow::connect_with(const std::string& key) {
  _client->profile_preview = true;
  _client->account_access = true;
  const std::string& target = link_override.empty() ? address : link_override;
  if (_client->start(target, "", key) != Client::StartResult::ok) {
    fail(TEXT_NO_LINK);
    return;
  }
  _deadline = PREVIEW_TIMEOUT;
}

// A deadline of zero or less means nothing is awaited. Polling comes first, so a lobby delivered
// by it clears the deadline before the countdown can fail the attempt. fail() resets the deadline
// as well, so a timeout is reported once.
void AccessFlow::process(double delta) {
  if (_client->socket) _client->poll(delta);
  if (_deadline <= 0.0) return;
  _deadline -= delta;
  if (_deadline <= 0.0) fail(TEXT_NO_ANSWER);
}

// A recovery result belongs to the mail dialog while one is open; without a dialog it is used only
// in the devices mode and otherwise dropped.
void AccessFlow::on_packet(const Value& packet) {
  if (_done || _gate == nullptr) return;
  const std::string type = get_string(packet, "type", "");
  if (type == "reject" || type == "error") {
    on_refusal(get_string(packet, "message", Protocol::TEXT_REJECTED), get_string(packet, "code", ""));
  } else if (type == "lobby") {
    on_lobby(packet);
  } else if (type == "recovery_result") {
    if (RecoveryDialog* dialog = _gate->mail_dialog()) {
      dialog->result(packet);
    } else if (revoke_others) {
      on_recovery(packet);
    }
  }
}

void AccessFlow::on_lobby(const Value& lobby) {
  if (get_string(lobby, "status", "") != "preview") return;
  // Only the wait ends here. The link stays open unless a branch below closes it, because the mail
  // and devices steps send their requests over it.
  _deadline = 0.0;
  if (!_candidate.empty()) {
    // The kept profile's own lobby decides which of the two stays active.
    const std::string kept = std::exchange(_candidate, std::string());
    if (RecoveryDevices::resolve_guest(_device, kept, lobby, profile_path).empty()) {
      fail(kNoDevice);
      return;
    }
    stop_link();
    // Read again because resolving the two profiles may have changed which secret is stored as
    // active.
    _device = RecoveryDevices::device_token(address, profile_path);
    if (_device.empty()) {
      fail(kNoDevice);
      return;
    }
    // Keeps the next lobby from looking for a candidate again, which could bounce the flow between
    // the two profiles.
    _guest_checked = true;
    connect_with(_device);
    return;
  }
  if (verified(lobby)) {
    _gate->return_state = get_dict(lobby, "return_state");
    if (revoke_others) {
      // A repeated lobby must not rebuild the devices page, as that would hide the code row and
      // lose the typed code.
      if (_gate->page() != "devices") open_devices();
      return;
    }
    // With `_done` set first, on_lost() ignores any disconnect that closing the link may signal.
    _done = true;
    stop_link();
    entered.emit(get_string(lobby, "nick", ""), get_dict(lobby, "match_ranks"));
    return;
  }
  if (revoke_others) {
    fail(kNotLinked);
    return;
  }
  // A guest without a name or mail: a profile kept on this device may be the
  // player's real one.
  if (!_guest_checked && get_string(lobby, "nick", "").empty() && !BetaChannel::zorna()) {
    const std::string kept = RecoveryDevices::guest_candidate(_device, profile_path);
    if (!kept.empty()) {
      stop_link();
      _candidate = kept;
      connect_with(kept);
      return;
    }
  }
  if (_gate->mail_dialog() == nullptr) open_mail(lobby);
}

void AccessFlow::open_mail(const Value& lobby) {
  const bool mail_enabled = get_bool(get_dict(lobby, "mail"), "enabled", false);
  RecoveryDialog& dialog = _gate->show_mail(address, get_string(lobby, "nick", ""), mail_enabled);
  dialog.profile_path = profile_path;
  dialog.requested.connect(*this, [this](const Value& packet) {
    if (!_client->send(packet)) fail(TEXT_NO_LINK);
  });
  dialog.switched.connect(*this, [this](const std::string&) {
    // The recovered profile's secret is now this device's: sign in with it.
    call_deferred([this] { begin(); });
  });
  dialog.dismissed.connect(*this, [this] {
    if (_gate != nullptr) _gate->back_requested.emit();
  });
}

void AccessFlow::open_devices() {
  _gate->show_devices([this] { send_revoke("revoke_send", make_dict()); },
                      [this](const std::string& code) {
                        // Only the length is checked here; a code of another length is answered on
                        // the page and never sent.
                        if (code.size() != static_cast<size_t>(RecoveryDialog::CODE_DIGITS)) {
                          _gate->devices_status(RecoveryDialog::TEXT_CODE, true);
                          return;
                        }
                        Value extra = make_dict();
                        extra["code"] = code;
                        send_revoke("revoke_verify", std::move(extra));
                      });
}

// Each code request gets a new session id, so on_recovery() drops late replies to an earlier one,
// while the verify step reuses the id its code was requested under. An empty id or a failed send
// shows an error line and leaves the page open for another try.
void AccessFlow::send_revoke(std::string_view action, Value extra) {
  if (action == "revoke_send" || _session.empty()) _session = Crypto::random_hex(16);
  Value packet = std::move(extra);
  packet["type"] = "mail_link";
  packet["action"] = std::string(action);
  packet["session"] = _session;
  if (_session.empty() || !_client->send(packet)) _gate->devices_status(TEXT_NO_LINK, true);
}

void AccessFlow::on_recovery(const Value& msg) {
  if (_session.empty() || get_string(msg, "session", "") != _session) return;
  const std::string state = get_string(msg, "state", "");
  if (state == "sent") {
    _gate->devices_code_step(TEXT_SENT);
  } else if (state == "error") {
    _gate->devices_status(get_string(msg, "message", std::string(TEXT_NO_LINK)), true);
  } else if (state == "ok") {
    const std::string fresh = get_string(msg, "device", "");
    // The fresh secret is stored before `revoked` is emitted, and a failed store keeps the page
    // open with an error. The Zorna edition skips the store.
    if (!BetaChannel::zorna() && !RecoveryDevices::accept_verified(_device, fresh, "", profile_path)) {
      _gate->devices_status(kNoDevice, true);
      return;
    }
    _done = true;
    stop_link();
    revoked.emit();
  }
}

// The order of the branches matters: a revoked Zorna profile ends on a final page before the
// general sign-out branch can match it.
void AccessFlow::on_refusal(const std::string& message, const std::string& code) {
  _deadline = 0.0;
  if (code == "version") {
    show_update();
  } else if (code == "revoked" && BetaChannel::zorna()) {
    finish(TEXT_STORE_REVOKED);
  } else if (BetaChannel::enabled() && (code == "beta" || code == "zorna_main")) {
    // An empty `_candidate` is required because a refusal of the kept profile's secret must not
    // sign out the device's own profile.
    finish(message);
  } else if (code == "revoked" && !revoke_others && _candidate.empty()) {
    // This device was signed out elsewhere: it starts over as a new guest.
    if (!RecoveryDevices::sign_out(_device, profile_path)) {
      fail(message);
      return;
    }
    PlayerProfile::clear_nickname();
    begin();
  } else {
    fail(message);
  }
}

void AccessFlow::on_lost(const std::string& reason) {
  if (_done || _gate == nullptr) return;
  fail(reason);
}

void AccessFlow::show_update() {
  stop_link();
  _done = true;
  std::function<void()> site;
  if (!site_address().empty()) {
    site = [this] {
      auto* gui = tree() != nullptr ? dynamic_cast<engine::GuiRouter*>(tree()->gui()) : nullptr;
      if (gui != nullptr && gui->display() != nullptr) gui->display()->open_url(site_address());
    };
  }
  std::function<void()> restart;
  if (!UpdateEntry::launcher().empty()) {
    // `site` is captured by copy, so moving the original into the gate below leaves this one
    // usable. If the launcher does not start, the page is shown again without a restart action,
    // which brings up the failure text and the site button.
    restart = [this, site] {
      if (UpdateEntry::restart()) {
        if (tree() != nullptr) tree()->quit();
        return;
      }
      _gate->show_update({}, TEXT_NO_LAUNCHER, site);
    };
  }
  _gate->show_update(std::move(restart), TEXT_NO_LAUNCHER, std::move(site));
}

// Leaves `_done` unset, unlike finish(): the retry button goes back through begin().
void AccessFlow::fail(std::string_view text) {
  stop_link();
  _gate->show_error(text, [this] { begin(); });
}

void AccessFlow::finish(std::string_view text) {
  stop_link();
  _done = true;
  _gate->show_final(text);
}

// The deadline goes with the link, or process() would later report a timeout for a link that was
// closed on purpose.
void AccessFlow::stop_link() {
  _deadline = 0.0;
  _client->close();
}

}  // namespace velkor
