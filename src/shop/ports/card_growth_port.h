#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "battle/participant.h"
#include "guide/growth_table.h"
#include "kit/headline_metric.h"

namespace velkor {

class GameSession;

// What the shop asks of the guide's card growth figures.
class CardGrowthPort {
 public:
  virtual ~CardGrowthPort() = default;
  // The card's growth table for the seat: rows of four columns (★, ★★,
  // ★★★ path 1, ★★★ path 2) and the seat's current column.
  virtual GrowthTable describe(const Participant& p, const std::vector<std::string>& schools,
                                         std::string_view id) const = 0;
  // The card's headline number for the player's seat of `game`; none for an
  // unknown card or an empty table.
  virtual std::optional<HeadlineMetric> headline(const GameSession& game, std::string_view id) const = 0;
};

}  // namespace velkor
