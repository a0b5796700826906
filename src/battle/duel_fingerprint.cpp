#include "battle/duel_fingerprint.h"

#include <bit>

#include "battle/battle_engine.h"

namespace velkor {

namespace {

constexpr uint64_t FNV_PRIME = 1099511628211ULL;

}  // namespace

void DuelFingerprint::_byte(uint8_t byte) {
  _state ^= byte;
  _state *= FNV_PRIME;
}

void DuelFingerprint::_word(uint64_t word) {
  for (int shift = 0; shift < 64; shift += 8) _byte(static_cast<uint8_t>(word >> shift));
}

void DuelFingerprint::add_integer(int64_t integer) {
  _byte('i');
  _word(static_cast<uint64_t>(integer));
}

void DuelFingerprint::add_real(double real) {
  _byte('f');
  _word(std::bit_cast<uint64_t>(real));
}

void DuelFingerprint::add_text(std::string_view text) {
  _byte('s');
  _word(text.size());
  for (const char c : text) _byte(static_cast<uint8_t>(c));
}

void DuelFingerprint::add_bool(bool flag) {
  _byte('b');
  _byte(flag ? 1 : 0);
}

void DuelFingerprint::add_value(const Value& value) {
  switch (value.type()) {
    case Value::value_t::number_integer: add_integer(value.get<int64_t>()); break;
    case Value::value_t::number_unsigned:
      _byte('u');
      _word(value.get<uint64_t>());
      break;
    case Value::value_t::number_float: add_real(value.get<double>()); break;
    case Value::value_t::string: add_text(value.get_ref<const std::string&>()); break;
    case Value::value_t::boolean: add_bool(value.get<bool>()); break;
    case Value::value_t::array:
      _byte('a');
      _word(value.size());
      for (const Value& element : value) add_value(element);
      break;
    case Value::value_t::object:
      _byte('d');
      _word(value.size());
      for (const auto& [key, element] : value.items()) {
        add_text(key);
        add_value(element);
      }
      break;
    case Value::value_t::binary:
      _byte('x');
      _word(value.get_binary().size());
      for (const uint8_t byte : value.get_binary()) _byte(byte);
      break;
    case Value::value_t::null:
    case Value::value_t::discarded: _byte('n'); break;
  }
}

void DuelFingerprint::add_event(const BattleEvent& event) {
  _byte('E');
  add_value(event.to_value());
}

void DuelFingerprint::add_events(std::span<const BattleEvent> events) {
  _byte('L');
  _word(events.size());
  for (const BattleEvent& event : events) add_event(event);
}

void DuelFingerprint::add_moments(std::span<const BattleMoment> moments) {
  _byte('J');
  _word(moments.size());
  for (const BattleMoment& moment : moments) {
    _byte('M');
    add_value(moment.to_value());
  }
}

void DuelFingerprint::add_summary(const BattleSummary& summary) {
  _byte('S');
  add_value(summary.to_value());
}

void DuelFingerprint::add_engine_state(const BattleEngine& engine) {
  _byte('G');
  add_integer(engine.rng.seed());
  add_integer(engine.rng.state());
  add_real(engine.elapsed);
  add_text(engine.reason());
  _byte('U');
  _word(engine.units.size());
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
  for (int i = 15; i >= 0; --i) {
    text[static_cast<std::size_t>(i)] = DIGITS[fingerprint & 0xF];
    fingerprint >>= 4;
  }
  return text;
}

}  // namespace velkor
