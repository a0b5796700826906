#pragma once

#include <string>

namespace velkor {

// A card whose wait the paired grimoire cut, and whether it was cast again.
struct GrimoireSpell {
  std::string id;
  bool again = false;
};

}  // namespace velkor
