// The lobby's side actions: rooms on another server and on a home server
// started inside the game, and the conditions of the e-mail sign-in.
#include "online/online_screen.h"

#include <memory>

#include "core/text_trim.h"
#include "engine/scene_tree.h"
#include "engine/text_field.h"
#include "net/recovery_devices.h"
#include "online/home_server.h"
#include "online/team_room_controls.h"

namespace velkor {

// ---- rooms and the home server

std::string OnlineScreen::_home_url() const {
  if (tree() == nullptr) return {};
  return HomeServer::running_address(tree()->root());
}

void OnlineScreen::_room_action(const Value& request) {
  const std::string type = get_string(request, "type", "");
  const bool friendly = get_bool(request, "friendly", false);
  if (type == "party_create" && !client.connected && client.socket == nullptr) {
    _offer_host(true, false, friendly);
    return;
  }
  if (type == "party_enter") _enter_mode = get_bool(request, "teams", false) ? 1 : 0;
  if (type == "party_create" || type == "party_enter" || type == "party_leave") _expect_friendly = friendly;
  if (!client.send(request) && type == "party_preview" && _room != nullptr) {
    _room->preview_error("Соединение с сервером потеряно.", get_string(request, "code", ""));
  }
}

void OnlineScreen::_offer_host(bool create_room, bool settings, bool friendly) {
  if (find_child("HostRoom", false) != nullptr) return;
  _show_hall_after_connect = false;
  open_stats_on_connect = false;
  auto enter = [this, create_room, settings, friendly](const std::string& address) {
    _host_room = create_room;
    _host_friendly = create_room && friendly;
    _show_hall_after_connect = !create_room && !settings;
    if (_address != nullptr) _address->set_text(address);
    _join_after_connect = false;
    _connect_to(address);
  };
  const std::string running = _home_url();
  if (!running.empty()) {
    enter(running);
    return;
  }
  auto panel = std::make_unique<HomeServer>(client.loop());
  // A test link to this machine keeps its home server on this machine too.
  const std::string configured = Client::configured_address();
  panel->loopback_only = !configured.empty() && TeamRoomControls::is_loopback(configured);
  panel->hosted.connect(*this, enter);
  add_child(std::move(panel));
}

void OnlineScreen::_enter_invite(std::string_view address, std::string_view code) {
  // The invitation was pasted by the player: only a well-formed server
  // address and a room code are taken from it, and nothing but a link to
  // that address follows.
  const std::string target(TextTrim::edges(address, " "));
  const auto parsed = TeamRoomControls::parse_invitation(code);
  if (!Client::valid_address(target) || !parsed || !parsed->address.empty()) return;
  if (_address != nullptr) _address->set_text(target);
  _join_after_connect = false;
  _invitation = parsed->code;
  _connect_to(target);
}

// ---- e-mail sign-in

bool OnlineScreen::_can_recover() const {
  if (account_mode || _phase != "menu" || !client.connected) return false;
  const std::string account_server = RecoveryDevices::endpoint();
  if (account_server.empty() || client.url != account_server) return false;
  if (get_string(client.lobby, "status", "") != "idle") return false;
  return get_dict(client.lobby, "party").empty();
}

void OnlineScreen::_open_recovery() {}

void OnlineScreen::_switched(std::string_view /*nick*/) {}

void OnlineScreen::_close_recovery() {
  if (_recovery == nullptr) return;
  _recovery->queue_free();
  _recovery = nullptr;
}

// ---- clan hall and season view

void OnlineScreen::_open_hall(std::string_view /*section*/) {}

void OnlineScreen::_close_hall() {
  if (_hall == nullptr) return;
  _hall->queue_free();
  _hall = nullptr;
}

void OnlineScreen::_review_name(std::string_view /*kind*/, std::string_view /*value*/) {}

void OnlineScreen::_open_mastery() {}

void OnlineScreen::_history() {}

void OnlineScreen::_open_stats(std::string_view /*section*/) {}

void OnlineScreen::_begin_stats() {}

void OnlineScreen::_mount_stats(std::string_view /*section*/, const Value& /*source*/, bool /*loading*/) {}

void OnlineScreen::_refresh_stats(const Value& /*msg*/) {}

void OnlineScreen::_close_stats() {
  if (_season == nullptr) return;
  _season->queue_free();
  _season = nullptr;
}

void OnlineScreen::_open_reward(const Value& /*target*/) {}

void OnlineScreen::request_android_mail() {}

}  // namespace velkor
