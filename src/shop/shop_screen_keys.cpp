#include <memory>

#include "catalog/game_database.h"
#include "engine/box_container.h"
#include "engine/button.h"
#include "kit/audio_fx.h"
#include "kit/primary_focus.h"
#include "kit/skill_card.h"
#include "run/game_session.h"
#include "run/tournament_seat.h"
#include "shop/large_cards.h"
#include "shop/ports/build_overlay_port.h"
#include "shop/ports/guide_port.h"
#include "shop/ports/path_dialog_port.h"
#include "shop/ports/relic_draft_overlay_port.h"
#include "shop/ports/seal_market_port.h"
#include "shop/ports/team_report_port.h"
#include "shop/shop_screen.h"
#include "shop/shop_services.h"
#include "shop/shop_text.h"

namespace velkor {

using engine::Button;
using engine::Control;
using engine::InputEvent;
using engine::Key;
using engine::Node;

namespace {

constexpr int OFFER_KEYS = 5;
constexpr int SEAL_KEYS = 3;

// The shortcut a press stands for: the key at its position on a US layout, so
// that the shortcuts work under any layout; the key code when the press
// carries no position.
Key shortcut_key(const InputEvent& event) { return event.physical != Key::unknown ? event.physical : event.keycode; }

// 0 to count − 1 for the digit keys 1 to count, else −1.
int digit_index(Key key, int count) {
  const int index = static_cast<int>(key) - static_cast<int>(Key::digit_1);
  return index >= 0 && index < count ? index : -1;
}

bool enabled(const Button* button) { return button != nullptr && !button->is_disabled(); }

}  // namespace

void ShopScreen::_on_path(int path) {
  if (_send("path", path)) return;
  TournamentSeat& player = session->participants[static_cast<size_t>(session->player_id)];
  if (!GameSession::choose_path(player, path)) return;
  AudioFX::play_sfx("level", -5.0);
  _refresh_all();
  shop_changed.emit();
  _show_toast(ShopText::fill("Ветка «%s» выбрана",
                             {GameDatabase::path_info(session->get_player().hero_id, path).name}));
}

// One step of the phone's back gesture: true when it closed something.
bool ShopScreen::mobile_back() {
  if (!_built || _draft.get() != nullptr) return false;
  Node* top = child_count() > 0 ? child(child_count() - 1) : nullptr;
  if (auto* guide = dynamic_cast<GuidePort*>(top)) return guide->mobile_back();
  if (auto* overlay = dynamic_cast<BuildOverlayPort*>(top)) {
    overlay->close();
    return true;
  }
  if (top != nullptr && (top == _popup.get() || top == _modal.get() || dynamic_cast<TeamReportPort*>(top) != nullptr ||
                         top->name() == "ShopRules")) {
    top->queue_free();
    return true;
  }
  if (!_simple->is_visible()) return false;
  if (_simple->find_child("SupportChoices", true) != nullptr) {
    _simple->_close_support();
    return true;
  }
  if (_show_seals && !_ready_lock && !_pending_server) {
    _toggle_seals();
    return true;
  }
  if (_simple->_tapped.get() != nullptr) {
    _simple->_reset_heading();
    return true;
  }
  return false;
}

void ShopScreen::input(InputEvent& event) {
  if (!_built || _overlay_open() || _draft.get() != nullptr) return;
  Control* fight = _simple->is_visible() ? Control::cast(_simple->find_child("Fight", true)) : _fight_button;
  if (PrimaryFocus::take_first_tab(*this, fight, event)) event.accept();
}

void ShopScreen::unhandled_input(InputEvent& event) {
  if (event.kind != InputEvent::Kind::key || !event.pressed || event.echo) return;
  if (event.modifiers.ctrl || event.modifiers.alt || event.modifiers.meta) return;
  if (_close_on_escape(event) || _step_back_on_escape(event)) return event.accept();
  if (!_built || _ready_lock || _overlay_open() || _draft.get() != nullptr) return;
  const Key key = shortcut_key(event);
  bool taken = false;
  if (_pending_server) {
    taken = _pending_keys(key);
  } else if (_simple->is_visible() && _simple->find_child("SupportChoices", true) != nullptr) {
    // Nothing under the support choices answers a key.
    if (event.keycode == Key::escape) _simple->_close_support();
    taken = true;
  } else if (_simple->is_visible() && _show_seals && _seals.get() != nullptr) {
    taken = event.keycode == Key::escape ? (_toggle_seals(), true) : _seal_page_keys(key);
  } else {
    taken = _shop_keys(key);
  }
  if (taken) event.accept();
}

// Escape closes an open sheet in every state, also while marked ready.
bool ShopScreen::_close_on_escape(const InputEvent& event) {
  if (event.keycode != Key::escape) return false;
  Control* popup = _popup.get();
  if (popup == nullptr) return false;
  popup->queue_free();
  _popup = {};
  return true;
}

// Escape with no sheet open takes the phone back's step; a keyboard's
// Escape that finds nothing to close opens the in-run menu, as its button does.
bool ShopScreen::_step_back_on_escape(const InputEvent& event) {
  if (event.keycode != Key::escape || !_built) return false;
  if (mobile_back()) return true;
  if (event.from_touch || _overlay_open() || _draft.get() != nullptr) return false;
  _show_menu();
  return true;
}

// While an answer is awaited only further purchases may queue.
bool ShopScreen::_pending_keys(Key key) {
  const int slot = digit_index(key, OFFER_KEYS);
  if (slot < 0 || !can_queue_buy(slot)) return false;
  _on_buy(slot);
  return true;
}

bool ShopScreen::_seal_page_keys(Key key) {
  if (const int index = digit_index(key, SEAL_KEYS); index >= 0) {
    _seals->choose(index);
    return true;
  }
  if (key == Key::f && _simple->find_child("Freeze", true) != nullptr) {
    _on_freeze();
    return true;
  }
  return false;
}

// The full layout's rows answer the keys in both views: every redraw keeps
// them current while the large-card view is shown.
bool ShopScreen::_shop_keys(Key key) {
  if (const int slot = digit_index(key, OFFER_KEYS); slot >= 0) {
    if (slot >= _shop_row->child_count()) return false;
    if (auto* card = dynamic_cast<SkillCard*>(_shop_row->child(slot))) card->request_buy();
    return true;
  }
  switch (key) {
    case Key::r:
      if (!enabled(_refresh_button)) return false;
      _on_refresh();
      return true;
    case Key::f:
      _on_freeze();
      return true;
    case Key::l:
      if (!enabled(_level_button)) return false;
      _on_level_up();
      return true;
    default:
      return false;
  }
}

// Solo play: the guide's duel history. Team mode: the team report of the
// finished rounds, once there is one.
void ShopScreen::_open_history() {
  if (!session->get_player().has_team()) {
    _open_guide("history");
    return;
  }
  if (!session->team_history.is_array() || session->team_history.empty()) return;
  const auto& make = ShopServices::get().make_team_report;
  if (!make) {
    ShopServices::missing("TeamReportPort");
    return;
  }
  TeamReportPort* report = add_child(make());
  report->open(session->team_history, session->player_id);
}

}  // namespace velkor
