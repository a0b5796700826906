/*
 * Turns the difference between the hand stored on the session and the current offers into timers,
 * and the timers into flares. `observe` starts or drops entries of `ages`, `process` advances
 * them, and `draw` passes each remaining age as a share of `DURATION` to `SkillCard`.
 * `_update_running` ties processing and visibility to `ages` being non-empty, so after the last
 * flare ends the node sleeps until `observe` adds a new one.
 */
#include "shop/legendary_glow.h"

#include <string>

#include "catalog/game_database.h"
#include "engine/box_container.h"
#include "engine/control.h"
#include "kit/audio_fx.h"
#include "kit/skill_card.h"
#include "run/game_session.h"
#include "run/tournament_seat.h"
#include "shop/large_cards.h"

namespace velkor {

namespace {

constexpr int LEGENDARY = 4;

}  // namespace

ShopScreen* ShopScreen::LegendaryGlow::_host() const { return dynamic_cast<ShopScreen*>(parent()); }

void ShopScreen::LegendaryGlow::observe(GameSession& game) {
  const Value before = game.named(HAND, make_dict());
  Value hand = make_dict();
  const bool reduced = AudioFX::reduced_effects();
  const std::vector<ShopOffer> offers = game.get_player().shop_offers;
  for (std::size_t i = 0; i < offers.size(); ++i) {
    const ShopOffer& offer = offers[i];
    if (offer.sold || offer.mystery || offer.skill_id.empty() || !GameDatabase::has_skill(offer.skill_id)) continue;
    if (GameDatabase::skill(offer.skill_id).rarity != LEGENDARY) continue;
    const std::string key = std::to_string(i);
    hand[key] = offer.skill_id;
    // The comparison is by slot and id: a card that stays in its slot keeps its running age, while
    // the same card in another slot starts again from 0.
    if (!reduced && get_string(before, key, "") != offer.skill_id) ages[static_cast<int>(i)] = 0.0;
  }
  // Drops timers of slots that no longer hold an unsold legendary. It reads `hand`, so it has to
  // run before the move below.
  std::erase_if(ages, [&](const auto& entry) { return reduced || !hand.contains(std::to_string(entry.first)); });
  game.set_named(HAND, std::move(hand));
  _update_running();
  request_redraw();
}

bool ShopScreen::LegendaryGlow::_shown() const {
  const ShopScreen* host = _host();
  // Without a host the timers still run, but `_target` then gives null and nothing is painted.
  if (host == nullptr) return true;
  const bool choices = host->_simple != nullptr && host->_simple->find_child("SupportChoices", false) != nullptr;
  return !host->_show_seals && !host->_overlay_open() && !choices;
}

void ShopScreen::LegendaryGlow::_update_running() {
  const bool running = !ages.empty();
  set_process(running);
  set_visible(running);
}

void ShopScreen::LegendaryGlow::process(double delta) {
  if (AudioFX::reduced_effects()) ages.clear();
  if (!ages.empty() && _shown()) {
    for (auto it = ages.begin(); it != ages.end();) {
      it->second += delta;
      // `erase` returns the next entry, so none is skipped. An age of 1.14 plus a step of 0.02
      // gives 1.16, past 1.15, and the flare ends.
      it = it->second >= DURATION ? ages.erase(it) : std::next(it);
    }
    request_redraw();
  }
  // Stands outside the `_shown` check, so timers cleared by reduced effects put the node to sleep
  // even while the shop is covered.
  if (ages.empty()) _update_running();
}

engine::Control* ShopScreen::LegendaryGlow::_target(int slot) const {
  const ShopScreen* host = _host();
  if (host == nullptr) return nullptr;
  if (host->_simple != nullptr && host->_simple->is_visible()) {
    return host->_simple->offer_card(slot);
  }
  // `slot` is an index into the offers, so the row's children must keep the order of the offers.
  if (host->_shop_row != nullptr && slot < host->_shop_row->child_count()) {
    return dynamic_cast<engine::Control*>(host->_shop_row->child(slot));
  }
  return nullptr;
}

void ShopScreen::LegendaryGlow::draw(engine::Canvas& canvas) {
  if (!_shown()) return;
  for (const auto& [slot, age] : ages) {
    const engine::Control* target = _target(slot);
    if (target == nullptr || !target->is_visible_in_tree() || target->size().x <= MIN_WIDTH) continue;
    // Both corners go through global space, so the rectangle follows the card's place and scale as
    // seen from this node.
    const engine::Vec2 from = to_local(target->to_global(engine::Vec2()));
    const engine::Vec2 to = to_local(target->to_global(target->size()));
    SkillCard::draw_legendary(canvas, engine::Rect2(from, to - from), age / DURATION);
  }
}

}  // namespace velkor
