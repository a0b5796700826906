#pragma once

#include <string>

#include "battle/participant.h"

namespace velkor {

// The aid one team-mate's bond brings the player in the coming battle.
struct AidGift {
  Participant giver;       // that team-mate's seat
  std::string short_text;  // a few words: the bond's name
  std::string full;        // what the bond does
};

}  // namespace velkor
