#pragma once

#include <map>
#include <string>

#include "shop/ports/card_growth_port.h"

namespace velkor {

// Canned growth tables by card id; an unknown card has no rows.
class FakeCardGrowth : public CardGrowthPort {
 public:
  GrowthTable describe(const Participant& /*p*/, const std::vector<std::string>& /*schools*/,
                                 std::string_view id) const override {
    const auto found = tables.find(std::string(id));
    return found == tables.end() ? GrowthTable{} : found->second;
  }
  std::map<std::string, GrowthTable> tables;
};

}  // namespace velkor
