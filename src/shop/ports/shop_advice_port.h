#pragma once

#include <string>

#include "guide/combo_route.h"
#include "guide/goal_close.h"
#include "guide/offer_advice.h"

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
  // The plan's next step, as the plan box shows it.
  virtual std::string next_step(const GameSession& game, const ComboRoute& route) const = 0;
  // The offer's badge, hover line and school bonus for the seat and plan.
  virtual OfferAdvice preview(const GameSession& game, const std::string& skill_id, const std::string& pin,
                              const ComboRoute& planned) const = 0;
  // The combo the offer in `slot` would complete, or an empty record.
  virtual GoalClose finishing_card(const GameSession& game, const ComboRoute& route, int slot) const = 0;
};

}  // namespace velkor
