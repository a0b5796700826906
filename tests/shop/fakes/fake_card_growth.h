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
  // Counts the requests, so that a test sees the shop's cache at work.
  std::optional<HeadlineMetric> headline(const GameSession& /*game*/, std::string_view id) const override {
    ++headline_requests[std::string(id)];
    const auto found = headlines.find(std::string(id));
    if (found == headlines.end()) return std::nullopt;
    return found->second;
  }
  std::map<std::string, GrowthTable> tables;
  std::map<std::string, HeadlineMetric> headlines;
  mutable std::map<std::string, int> headline_requests;
};

}  // namespace velkor
