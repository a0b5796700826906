// Duel replay and spectating. Until they land, there is no list of duels to
// open or close.
#include "online/online_screen.h"

namespace velkor {

void OnlineScreen::_duel(int /*index*/) {}

int OnlineScreen::_own_pair() const { return -1; }

int OnlineScreen::_next_pair() const { return -1; }

void OnlineScreen::_open_duels() {}

void OnlineScreen::_close_duels() {
  if (_duel_popup == nullptr) return;
  _duel_popup->queue_free();
  _duel_popup = nullptr;
}

void OnlineScreen::_select_duel(int /*index*/) {}

void OnlineScreen::_view_own() {}

void OnlineScreen::_sync_watch_buttons() {}

}  // namespace velkor
