#pragma once

#include <vector>

namespace velkor {

// Who an ultimate struck and what else it did, carried on its shown event.
struct UltTrace {
  std::vector<int> targets;  // unit ids struck, in the given order
  int primary = 0;           // the main target's unit id
  bool healed = false;       // the ultimate healed its caster
  bool shielded = false;     // it shielded its caster
  bool summoned = false;     // it summoned a creature

  friend bool operator==(const UltTrace&, const UltTrace&) = default;
};

}  // namespace velkor
