#pragma once

#include <map>
#include <set>
#include <string>

#include "shop/ports/shop_advice_port.h"

namespace velkor {

// Canned shop advice: "can replace" for the listed slots, one combo route,
// one next step, offer advice by card id and finishing cards by slot.
class FakeShopAdvice : public ShopAdvicePort {
 public:
  bool can_replace(const GameSession& /*game*/, int slot) const override { return replaceable.count(slot) > 0; }
  ComboRoute plan(const GameSession& /*session*/, const std::string& /*pin*/,
                  const std::string& /*previous*/) const override {
    return route;
  }
  std::string next_step(const GameSession& /*game*/, const ComboRoute& /*route*/) const override { return step; }
  OfferAdvice preview(const GameSession& /*game*/, const std::string& skill_id, const std::string& /*pin*/,
                      const ComboRoute& /*planned*/) const override {
    const auto found = offers.find(skill_id);
    return found == offers.end() ? OfferAdvice{} : found->second;
  }
  GoalClose finishing_card(const GameSession& /*game*/, const ComboRoute& /*route*/, int slot) const override {
    const auto found = finishing.find(slot);
    return found == finishing.end() ? GoalClose{} : found->second;
  }

  std::set<int> replaceable;
  ComboRoute route;
  std::string step;
  std::map<std::string, OfferAdvice> offers;
  std::map<int, GoalClose> finishing;
};

}  // namespace velkor
