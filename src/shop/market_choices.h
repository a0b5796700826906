#pragma once

#include <string_view>

#include "battle/participant.h"
#include "catalog/build_entry.h"
#include "guide/combo_route.h"
#include "shop/replacement_delta.h"
#include "shop/upgrade_suggestion.h"

namespace velkor {

class GameSession;

// Weighs a change of the build before the player pays; changes no seat.
// `changes` and `effects` serve the replacement sheet and the fork panel's
// path change, `upgrade` the top-level level button of both shop views.
class MarketChoices {
 public:
  MarketChoices() = delete;

  // What putting `incoming` (its `id` and `star`; `temper` and `echo`
  // optional) in the place of the owned `old_id` changes; empty when the
  // seat does not own `old_id`.
  static ReplacementDelta changes(const Participant& p, std::string_view old_id, const BuildEntry& incoming);
  // The change as one line; "" when nothing is lost or gained.
  static std::string effects(const ReplacementDelta& data);
  // The next upgrade of an owned card: affordable star upgrades first
  // (cheapest, then toward a school tier or the pinned combo), then
  // available tempering, then the rest cheapest first; on equal scores the
  // one found first. Empty when no owned card can be raised. Only `pinned`
  // and `useful` of the plan are read.
  static UpgradeSuggestion upgrade(const GameSession& game, const ComboRoute& plan = {});
};

}  // namespace velkor
