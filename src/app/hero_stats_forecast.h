#pragma once

#include <span>
#include <string>
#include <vector>

#include "shop/replacement_forecast.h"

namespace velkor {

// The replacement panel's hero figures, read from the hero stats: the seat
// as it is against the seat after the swap (HeroStats::preview), compared in
// the forecast's order and kept to the general hero stats; a row tinted as a
// loss is worse. No rows when the swap cannot be simulated.
class HeroStatsForecast : public ReplacementForecast {
 public:
  std::vector<Row> rows(const Participant& p, std::span<const std::string> schools,
                        const std::string& incoming, int at) const override;
};

}  // namespace velkor
