#pragma once

#include <optional>
#include <string>

#include "battle/battle_unit.h"
#include "core/value.h"

namespace velkor {

// What the familiar painter reads of a familiar unit, from the duel's unit
// record or from a plain record (the branch sheet's own familiar). Missing
// keys take their defaults: the ignis familiar, an echo, a runner.
struct FamiliarUnit {
  int uid = 0;
  std::string familiar = "ignis";
  std::optional<std::string> source_key;  // missing: a summoned echo
  std::string familiar_type = "run";

  // "_familiar" marks the hero's own familiar; anything else is an echo.
  bool echo() const { return source_key != "_familiar"; }
  // Every kind but "run" hovers.
  bool hovering() const { return familiar_type != "run"; }

  static FamiliarUnit from(const BattleUnit& unit);
  // Keys `uid`, `familiar`, `source_key`, `familiar_type`; empty strings
  // count as missing.
  static FamiliarUnit from(const Value& record);
};

}  // namespace velkor
