#pragma once

#include <string>

#include "guide/combo_route.h"

namespace velkor {

class GameSession;

// What the shop asks of the guide's shop advice.
class ShopAdvicePort {
 public:
  virtual ~ShopAdvicePort() = default;
  // The offer can be bought by replacing an owned card.
  virtual bool can_replace(const GameSession& game, int slot) const = 0;
  // The best combo route, or an empty one when no combo can be reached.
  virtual ComboRoute plan(const GameSession& session, const std::string& pin, const std::string& previous) const = 0;
};

}  // namespace velkor
