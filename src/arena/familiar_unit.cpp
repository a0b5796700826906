/*
 * Builds the painter's FamiliarUnit from a battle unit or from a keyed record, with the same
 * fallbacks in both conversions.
 */
#include "arena/familiar_unit.h"

#include <string_view>

#include "battle/battle_unit.h"

namespace velkor {
namespace {

std::string or_default(std::string text, std::string_view fallback) {
  return text.empty() ? std::string(fallback) : std::move(text);
}

}  // namespace

FamiliarUnit FamiliarUnit::from(const BattleUnit& unit) {
  FamiliarUnit out;
  out.uid = unit.uid;
  out.familiar = or_default(unit.familiar, "ignis");
  // An empty key leaves the optional unset, and echo() then answers true because an unset optional
  // never equals "_familiar".
  if (!unit.source_key.empty()) out.source_key = unit.source_key;
  out.familiar_type = or_default(unit.familiar_type, "run");
  return out;
}

FamiliarUnit FamiliarUnit::from(const Value& record) {
  FamiliarUnit out;
  // When to_int yields nothing the uid is 0.
  out.uid = static_cast<int>(to_int(member(record, "uid")).value_or(0));
  out.familiar = or_default(as_string(member(record, "familiar"), ""), "ignis");
  if (std::string key = as_string(member(record, "source_key"), ""); !key.empty())
    out.source_key = std::move(key);
  out.familiar_type = or_default(as_string(member(record, "familiar_type"), ""), "run");
  return out;
}

}  // namespace velkor
