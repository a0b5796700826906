#pragma once

#include <string>

#include "battle/participant.h"
#include "core/error.h"
#include "core/value.h"

namespace velkor {

// The aid one team-mate's bond brings the player in the coming battle.
struct AidGift {
  Participant giver;       // that team-mate's seat
  std::string short_text;  // a few words: the bond's name
  std::string full;        // what the bond does

  // {giver, short, full}.
  Value to_value() const;
  // Invalid_data, `out` untouched, when the giver is no seat record or a
  // text is missing or mistyped.
  static Error from_value(const Value& value, AidGift& out, std::string* why = nullptr);
};

}  // namespace velkor
