#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>

#include "battle/text_table.h"

namespace velkor {

// The engine's own source keys the rules single out, known once per side
// when a key is first met, so that a hit compares a code instead of letters.
enum class SourceKind : uint8_t {
  other,          // a catalog card, a relic, a recipe …
  basic,          // "_basic": a basic attack
  thorns,         // "_thorns": reflected or countered damage
  familiar,       // "_familiar"
  syn_lightning,  // a key starting "_syn_lightning": a school-tier strike
};

// Where a hit comes from, resolved once when the hit starts: the texts it is
// shown and credited with, and the key's id, by which every side finds what
// it knows of the key (`BattleSide::source_keys`) and its tally without
// comparing letters. Every step of the damage pipeline reads it.
struct HitSource {
  std::string_view key;  // the duel's text table's copy
  std::string_view name;
  std::string_view color;
  TextTable::TextId key_text = TextTable::NO_TEXT;  // the key's id in the duel's text table
  // The name's id there, where the source is kept for the duel and its maker
  // looked it up (else none): its moments then skip comparing the letters.
  TextTable::TextId name_text = TextTable::NO_TEXT;
};

// Where the steps of a hit find its source key's lookups on the source side:
// the key's place among the side's lookups, which stays while the lookups may
// move (a moment the hit makes may meet a new key). The rare rules that ask
// the key's facts read them there.
struct HitKey {
  std::size_t at = 0;  // in `BattleSide::source_keys.infos`
};

}  // namespace velkor
