// The lobby's overlays, search captions and the automatic confirmation of a
// ready check. Until those land, the screen switches only between the hero
// codex and the queue picture here; nothing is sent and nothing is opened.
#include <algorithm>

#include "catalog/game_database.h"
#include "engine/button.h"
#include "engine/label.h"
#include "guide/guide.h"
#include "online/online_screen.h"
#include "online/queue_art.h"
#include "screens/hero_pick_hint.h"
#include "screens/hero_styles.h"

namespace velkor {

void OnlineScreen::_open_room_code() {}

void OnlineScreen::_preview_room_code(std::string_view /*hint*/) {}

bool OnlineScreen::dismiss_room_code() {
  if (_code_panel == nullptr) return false;
  _code_panel->queue_free();
  _code_panel = nullptr;
  _entry = nullptr;
  return true;
}

void OnlineScreen::_network_settings() {}

void OnlineScreen::_open_book() {}

void OnlineScreen::_close_book() {
  _close_invitation();
  if (_book == nullptr) return;
  _book->queue_free();
  _book = nullptr;
}

void OnlineScreen::_confirm_over_book(const Value& /*msg*/) {}

void OnlineScreen::_close_invitation() {
  if (_invitation_panel == nullptr) return;
  _invitation_panel->queue_free();
  _invitation_panel = nullptr;
  _invitation_header = nullptr;
  _invitation_yes = nullptr;
}

std::string OnlineScreen::_composition(const Value& /*msg*/) const { return {}; }

std::string OnlineScreen::_search_caption(const Value& /*msg*/) const { return {}; }

void OnlineScreen::_browse_heroes(bool show_guide) {
  if (_codex_panel != nullptr) _codex_panel->set_visible(show_guide);
  if (_poster != nullptr) _poster->set_visible(!show_guide);
}

void OnlineScreen::_toggle_styles(bool show_styles) {
  if (_styles != nullptr) _styles->set_visible(show_styles);
  if (_roster != nullptr) _roster->set_visible(!show_styles);
}

void OnlineScreen::_choose(std::string_view hero) {
  if (!GameDatabase::has_hero(hero)) return;
  _hero = std::string(hero);
  if (_chosen != nullptr) _chosen->set_text(GameDatabase::hero(hero).name);
  if (_styles != nullptr) _styles->select(hero);
  if (_pick_hint != nullptr) _pick_hint->select(hero);
}

void OnlineScreen::_cancel_search() {}

bool OnlineScreen::_quick_accept(const Value& /*msg*/) { return false; }

}  // namespace velkor
