/*
 * Keeps the shop in step with the server: the countdown, the purchases queued behind an unanswered
 * one, and the rim on the card being checked. update_online stores _ready_lock and
 * _pending_server, which the other methods rely on. purchase_sent opens the queue and
 * purchase_reply sends its next entry, one per answer. For the queue to move on, update_online has
 * to clear the pending flag before purchase_reply runs.
 */
#include <cmath>
#include <cstdio>

#include "engine/box_container.h"
#include "engine/button.h"
#include "engine/label.h"
#include "engine/panel.h"
#include "engine/panel_container.h"
#include "catalog/game_database.h"
#include "run/game_session.h"
#include "run/tournament_seat.h"
#include "shop/awakening_picker.h"
#include "shop/large_cards.h"
#include "shop/ports/fork_panel_port.h"
#include "shop/ports/guide_port.h"
#include "shop/ports/path_dialog_port.h"
#include "shop/ports/relic_draft_overlay_port.h"
#include "shop/ports/shop_advice_port.h"
#include "shop/quick_buys.h"
#include "shop/shop_screen.h"
#include "shop/shop_services.h"
#include "shop/shop_text.h"

namespace velkor {

using engine::Color;
using engine::Control;
using engine::Vec2;

namespace {

// An alpha of 16 out of 255, about 6 percent, leaves the card readable under the rim.
constexpr Color RIM_FILL = Color::hex(0x67f7d9ff).with_alpha(16.0f / 255.0f);
constexpr Color RIM_BORDER = Color::hex(0x7affdfff);
constexpr Color CAPTION_FILL = Color::hex(0x123639ff);
constexpr int URGENT_SECONDS = 5;

// "0,%d с" in the last second (tenths), else "%d с".
std::string clock_text(int seconds, int ticks) {
  // With ticks at 7 the text is "0,7 с", whatever seconds says; 0 and values from 10 up use whole
  // seconds.
  if (ticks >= 1 && ticks <= 9) return "0," + std::to_string(ticks) + " с";
  return std::to_string(std::max(seconds, 0)) + " с";
}

}  // namespace

// ---- the online countdown

void ShopScreen::update_online(int seconds, bool is_ready, bool refresh, bool pending, int ticks) {
  // Compared before the members are overwritten, or no change would ever be seen.
  const bool changed = is_ready != _ready_lock || pending != _pending_server;
  _pending_server = pending;
  // An empty request only takes the old rim away.
  if (!pending && _checking_card.get() != nullptr) mark_purchase(make_dict());
  _ready_lock = is_ready;
  if (is_ready || seconds <= 0) cancel_queued();
  if (_built && session != nullptr && session->get_player().has_team()) _refresh_support();
  // Flags and queue are already up to date here, even if the nodes do not exist yet.
  if (!_built) return;

  // A draft the session no longer needs is removed before the redraw; clearing _draft also lets
  // keys and the back gesture through again.
  if (refresh) {
    RelicDraftOverlayPort* draft = _draft.get();
    if (draft != nullptr && !session->needs_relic_draft()) {
      detach_child(*draft);
      _draft.reset();
    }
    _refresh_all();
  }

  const std::string clock = clock_text(seconds, ticks);
  _timer->set_text(clock);

  // The open sheet is told apart by its type or by a named label inside it; other sheets show no
  // clock.
  if (Control* sheet = _popup.get(); sheet != nullptr && !sheet->is_queued_for_deletion()) {
    if (auto* picker = dynamic_cast<AwakeningPicker*>(sheet)) {
      picker->sync(pending || is_ready, clock);
    } else if (auto* title = dynamic_cast<engine::Label*>(sheet->find_child("FirstMoveTitle"))) {
      title->set_text("Первый ход    ·    " + clock);
    } else if (auto* tavern = dynamic_cast<engine::Label*>(sheet->find_child("TavernClock"))) {
      tavern->set_text(clock);
    }
  }
  if (RelicDraftOverlayPort* draft = _draft.get(); draft != nullptr && !draft->is_queued_for_deletion()) {
    draft->sync(pending || is_ready, clock);
  }
  // Guides and path dialogs are direct children, and the loop updates all of them, not just the
  // first.
  for (int i = 0; i < child_count(); ++i) {
    if (auto* guide = dynamic_cast<GuidePort*>(child(i))) {
      guide->show_clock(clock);
      guide->sync_quote(pending || is_ready);
    } else if (auto* dialog = dynamic_cast<PathDialogPort*>(child(i)); dialog != nullptr && dialog->clock) {
      dialog->clock->set_text(clock);
    }
  }

  _timer->set_font_color(seconds <= URGENT_SECONDS ? UiKit::RED : UiKit::BLUE);
  // A team seat counts as having an opponent, so the skip caption is left to solo seats without
  // one.
  const bool opponent = session->current_opponent_id >= 0 || session->get_player().has_team();
  _fight_button->set_text(is_ready ? "Снять готовность" : opponent ? "Готов" : "Пропуск   ·   Готов");

  // The locks are synced only after a change or a redraw; a plain tick takes the shorter way.
  if (changed || refresh) {
    _sync_locks();
  } else {
    _simple->sync();
    _sync_fork();
  }
}

// ---- purchases queued while the server answers

void ShopScreen::purchase_sent(int slot, const Value& state) {
  // A state without a phase or remaining time counts as closed, so nothing can queue behind this
  // purchase.
  if (_shop_open() && get_string(state, "phase", "") == "shop" && get_real(state, "left", 0.0) > 0.0) {
    _quick->begin(*session, slot, state);
  } else {
    _quick->clear();
  }
}

void ShopScreen::purchase_reply(const Value& state, const Value& reply) {
  QuickBuys& quick = *_quick;
  if (quick.flight.empty()) return;
  // An empty object is no answer. While the request is still pending and the game is not paused,
  // the queue simply waits.
  const bool answered = reply.is_object() && !reply.empty();
  const bool paused = get_bool(state, "paused", false);
  if (_pending_server && !answered && !paused) return;
  if (quick.waiting.empty()) {
    quick.clear();
    return;
  }
  // One failed condition drops the whole queue. The receipt is compared last, only when the rest
  // holds.
  const bool unfit = _pending_server || !_shop_open() || paused || get_bool(state, "technical_out", false) ||
                     get_real(state, "left", 0.0) <= 0.0 || session->get_player().eliminated ||
                     !quick.matches_receipt(*session, state, reply);
  if (unfit) {
    cancel_queued();
    // A refused purchase gets no toast here; the other causes do.
    const bool refusal = answered && !get_bool(reply, "ok", false);
    if (!refusal) _show_toast("Остальные карты не куплены", false);
    return;
  }

  // Copied, since erasing the front would leave a reference dangling. If the slot now holds
  // another card, the queue is dropped rather than buying that one.
  const QueuedOffer next = quick.waiting.front();
  quick.waiting.erase(quick.waiting.begin());
  if (QuickBuys::offer(*session, next.slot) != next) {
    quick.clear();
    _show_toast("Предложение изменилось. Выберите заново", false);
    return;
  }
  const OfferState state_now = session->offer_state(next.slot);
  if (!state_now.available) {
    quick.clear();
    const auto& advice = ShopServices::get().shop_advice;
    // A full build opens the replacement page if a swap is possible; otherwise a toast gives the
    // reason. Later entries are dropped as well.
    if (state_now.code == Refusal::offer_no_slot && advice && advice->can_replace(*session, next.slot)) {
      _open_guide("replace", next.id, next.slot);
    } else if (state_now.code == Refusal::offer_no_gold) {
      _show_toast(ShopText::fill("Не хватает монет на «%s»", {GameDatabase::skill(next.id).name}), false);
    } else {
      _show_toast("Карта больше недоступна", false);
    }
    return;
  }
  _buy_at[next.slot] = _now_ms();
  _send("buy", next.slot);
  // If nothing is awaited after the send, no reply would carry the queue on.
  if (!_pending_server) quick.clear();
}

// Does nothing without a purchase in flight, so update_online may call it on every tick.
void ShopScreen::cancel_queued() {
  if (_quick == nullptr || _quick->flight.empty()) return;
  _quick->clear();
  if (_built) _simple->sync();
}

bool ShopScreen::can_queue_buy(int slot) const {
  return _pending_server && _shop_open() && _quick != nullptr && _quick->available(*session, slot);
}

// ---- the checking rim

void ShopScreen::mark_purchase(const Value& request) {
  // The old rim goes before any early return, so there is at most one.
  if (Control* rim = _checking_card.get()) {
    if (Node* holder = rim->parent()) holder->detach_child(*rim);
    _checking_card.reset();
  }
  const std::string verb = get_string(request, "verb", "");
  if (verb.empty() || !_pending_server || !_built) return;
  // A missing value becomes "-1", which the slot test below rejects.
  const std::string value =
      member(request, "value").is_string() ? get_string(request, "value", "") : std::to_string(get_int(request, "value", -1));
  const bool offer_verb = verb == "buy" || verb == "sell";
  Control* target = nullptr;
  if (offer_verb) {
    // For a sale "x:2" gives "2"; without a colon, npos + 1 wraps to 0 and the whole text is used.
    const std::string number = verb == "sell" ? value.substr(value.find(':') + 1) : value;
    int slot = -1;
    if (std::sscanf(number.c_str(), "%d", &slot) != 1 || slot < 0) return;
    if (_simple->is_visible()) {
      target = dynamic_cast<Control*>(_simple->find_child("Card" + std::to_string(slot)));
    } else if (_shop_row != nullptr && slot < _shop_row->child_count()) {
      target = dynamic_cast<Control*>(_shop_row->child(slot));
    }
  } else if (_simple->is_visible()) {
    // Other verbs mark a tile by the text before the colon, in the large-card view only.
    const auto tile = _simple->_tiles.find(value.substr(0, value.find(':')));
    if (tile != _simple->_tiles.end()) target = tile->second;
  }
  if (target == nullptr) return;

  auto rim = std::make_unique<engine::Panel>();
  rim->set_name("CheckingCard");
  rim->set_anchors_and_offsets_preset(LayoutPreset::full_rect);
  // Lets presses through to the card underneath.
  rim->set_mouse_filter(MouseFilter::ignore);
  rim->set_style_box_override("panel", UiKit::style(RIM_FILL, RIM_BORDER, 12, 4, 0));
  if (offer_verb) {
    auto plate = UiKit::panel(CAPTION_FILL, UiKit::GREEN, 9, 0);
    plate->set_mouse_filter(MouseFilter::ignore);
    const bool narrow = target->size().x < 270;
    auto caption = UiKit::label("Проверяем покупку…", narrow ? 17 : 21, UiKit::GOLD_2, engine::HAlign::center);
    caption->set_mouse_filter(MouseFilter::ignore);
    plate->add_child(std::move(caption));
    plate->set_anchors_and_offsets_preset(LayoutPreset::full_rect);
    // Moves the top edge to the card's bottom, so the plate is 68 − 8 = 60 high: on a card 433
    // high, from 365 to 425.
    plate->set_anchor(engine::Side::top, 1.0);
    plate->set_offsets(7, -68, -7, -8);
    rim->add_child(std::move(plate));
  }
  _checking_card = target->add_child(std::move(rim));
}

}  // namespace velkor
