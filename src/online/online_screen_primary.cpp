// The primary action and the idle lobby. Until they land, the primary action
// only connects again after the lobby gave the link up.
#include "engine/button.h"
#include "engine/text_field.h"
#include "online/online_screen.h"

namespace velkor {

void OnlineScreen::_primary() {
  if (client.socket || _address == nullptr) return;
  _connect_to(_address->text());
}

void OnlineScreen::_idle() {}

void OnlineScreen::_friendly_idle(const Value& /*group*/) {}

bool OnlineScreen::_room_mismatch(const Value& /*group*/) const { return false; }

std::string OnlineScreen::_draft_default() const { return _hero; }

std::string OnlineScreen::_local_time(int64_t /*unix_seconds*/) { return {}; }

}  // namespace velkor
