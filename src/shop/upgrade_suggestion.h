#pragma once

#include <cstdint>
#include <string>

namespace velkor {

// The single next upgrade of an owned card the shop offers once the hero has
// reached the top level. An empty id is no suggestion.
struct UpgradeSuggestion {
  std::string id;      // the owned card
  int64_t cost = 0;    // gold
  int64_t branch = 0;  // 0 for the second star; 1 or 2 the path at three stars (tempering: the card's path)
  int star = 0;        // the card's star now: 1 or 2 for a star upgrade, 3 for tempering
  std::string echo;    // the path's second school; "" for a second star or a school not in play
  std::string gain;    // one line of what the upgrade changes

  bool empty() const { return id.empty(); }
};

}  // namespace velkor
