// The lobby's side actions: rooms and the home server, the clan hall, the
// season view and the e-mail sign-in. Until they land, nothing opens.
#include "online/online_screen.h"

namespace velkor {

std::string OnlineScreen::_home_url() const { return {}; }

void OnlineScreen::_room_action(const Value& /*request*/) {}

void OnlineScreen::_offer_host(bool /*create_room*/, bool /*settings*/, bool /*friendly*/) {}

void OnlineScreen::_enter_invite(std::string_view /*address*/, std::string_view /*code*/) {}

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

bool OnlineScreen::_can_recover() const { return false; }

void OnlineScreen::_open_recovery() {}

void OnlineScreen::_switched(std::string_view /*nick*/) {}

void OnlineScreen::_close_recovery() {
  if (_recovery == nullptr) return;
  _recovery->queue_free();
  _recovery = nullptr;
}

void OnlineScreen::request_android_mail() {}

}  // namespace velkor
