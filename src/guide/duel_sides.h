#pragma once

#include <string>
#include <string_view>

#include "catalog/game_database.h"
#include "core/value.h"
#include "run/duel_record.h"

namespace velkor {

// The side summary at `index` of a stored duel; an empty record for an index
// or an entry that is not there.
inline const Value& duel_side(const DuelRecord& duel, int index) {
  static const Value none = make_dict();
  if (!duel.sides.is_array() || index < 0 || index >= static_cast<int>(duel.sides.size())) return none;
  const Value& side = duel.sides[static_cast<std::size_t>(index)];
  return side.is_object() ? side : none;
}

// A hero's catalog name; ids from the journal or the practice file that name
// no hero read "Неизвестный герой".
inline std::string hero_title(std::string_view hero_id) {
  return GameDatabase::has_hero(hero_id) ? GameDatabase::hero(hero_id).name : std::string("Неизвестный герой");
}

}  // namespace velkor
