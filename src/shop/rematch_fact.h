#pragma once

#include <string>

namespace velkor {

// The telling fact of the previous duel against this round's rival: what its
// shields, auto-attacks or healing did. Empty when nothing stood out.
struct RematchFact {
  std::string kind;     // "shield", "basic" or "heal"
  std::string caption;  // the Russian line that states it

  bool empty() const { return kind.empty(); }
  friend bool operator==(const RematchFact&, const RematchFact&) = default;
};

}  // namespace velkor
