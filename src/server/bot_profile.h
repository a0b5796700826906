#pragma once

#include <string>

#include "core/value.h"

namespace velkor {

// The account-like profile of a computer seat: what table creation reads of
// a seat's account (`nick`, `hero`), marked `bot`.
struct BotProfile {
  std::string nick;  // "Бот · " and a name of SeatFill::NAMES
  std::string hero;  // a hero id no human of the group plays

  Value to_value() const {
    Value out = make_dict();
    out["bot"] = true;
    out["nick"] = nick;
    out["hero"] = hero;
    return out;
  }
};

}  // namespace velkor
