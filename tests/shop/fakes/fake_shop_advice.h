#pragma once

#include <set>

#include "shop/ports/shop_advice_port.h"

namespace velkor {

// Answers "can replace" for the listed slots and no combo route.
class FakeShopAdvice : public ShopAdvicePort {
 public:
  bool can_replace(const GameSession& /*game*/, int slot) const override { return replaceable.count(slot) > 0; }
  ComboRoute plan(const GameSession& /*session*/, const std::string& /*pin*/,
                  const std::string& /*previous*/) const override {
    return {};
  }
  std::set<int> replaceable;
};

}  // namespace velkor
