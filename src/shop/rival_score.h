#pragma once

#include <string>

namespace velkor {

// The player's record against this round's rival in the earlier rounds of a
// solo tournament.
struct RivalScore {
  int wins = 0;
  int losses = 0;
  std::string fact;  // the close finish of the latest meeting, or ""
  int round = 0;     // the latest earlier meeting found, counted or not

  // Nothing to tell: no duel against the rival was counted.
  bool empty() const { return wins == 0 && losses == 0; }
};

}  // namespace velkor
