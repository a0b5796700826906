#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "kit/headline_metric.h"
#include "run/game_session.h"

namespace velkor {

// The headline number of a skill card: the row of its growth table that best
// says what the card does now and what its next star changes. Stateless; the
// shop keeps one result per card until its offers are redrawn.
class CardReadout {
 public:
  CardReadout() = delete;

  // The headline of the card for the player's seat of `game` (the catalog's
  // figures when `game` is null); none for an unknown card or an empty table.
  static std::optional<HeadlineMetric> describe(const GameSession* game, std::string_view id);
  // Every row of the table at its current column: "label value", joined.
  static std::string metrics(const HeadlineMetric& headline);
};

}  // namespace velkor
