/*
 * Feeds a duel's records and the engine's final state into one running hash. The order of the
 * calls is part of the result, so of_duel fixes it as events, moments, summary, engine state, and
 * two fingerprints compare only when built in that same order.
 */
#include "battle/duel_fingerprint.h"

#include "battle/battle_engine.h"

namespace velkor {

void DuelFingerprint::add_event(const BattleEvent& event) {
  add_tag('E');
  add_value(event.to_value());
}

void DuelFingerprint::add_events(std::span<const BattleEvent> events) {
  add_tag('L');
  // The count goes in ahead of the items, so an empty list still leaves its mark and the end of a
  // list is fixed.
  add_word(events.size());
  for (const BattleEvent& event : events) add_event(event);
}

void DuelFingerprint::add_moments(std::span<const BattleMoment> moments) {
  add_tag('J');
  add_word(moments.size());
  for (const BattleMoment& moment : moments) {
    add_tag('M');
    add_value(moment.to_value());
  }
}

void DuelFingerprint::add_summary(const BattleSummary& summary) {
  add_tag('S');
  add_value(summary.to_value());
}

void DuelFingerprint::add_engine_state(const BattleEngine& engine) {
  add_tag('G');
  add_integer(engine.rng.seed());
  add_integer(engine.rng.state());
  add_real(engine.elapsed);
  add_text(engine.reason());
  add_tag('U');
  add_word(engine.units.size());
  // Units enter in the engine's list order; the same units listed differently give another value.
  for (const BattleUnit* unit : engine.units) {
    add_integer(unit->uid);
    add_integer(unit->side);
    add_bool(unit->alive);
    add_real(unit->hp);
    add_real(unit->max_hp);
    add_real(unit->shield);
    add_real(unit->mana);
    add_real(unit->attack_timer);
  }
}

uint64_t DuelFingerprint::of_duel(std::span<const BattleEvent> events, const BattleEngine& engine) {
  DuelFingerprint fingerprint;
  fingerprint.add_events(events);
  fingerprint.add_moments(engine.moments());
  fingerprint.add_summary(engine.get_summary());
  fingerprint.add_engine_state(engine);
  return fingerprint.value();
}

std::string DuelFingerprint::hex(uint64_t fingerprint) {
  static constexpr char DIGITS[] = "0123456789abcdef";
  std::string text(16, '0');
  // Filled from the right, lowest four bits first, with leading zeros kept: 0x2f becomes fourteen
  // zeros and then "2f".
  for (int i = 15; i >= 0; --i) {
    text[static_cast<std::size_t>(i)] = DIGITS[fingerprint & 0xF];
    fingerprint >>= 4;
  }
  return text;
}

}  // namespace velkor
