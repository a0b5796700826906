#pragma once

#include <cstdint>
#include <string_view>

#include "shop/combo_link.h"
#include "shop/rival_score.h"

namespace velkor {

class GameSession;
struct DuelRecord;

// The shop's choices set against the other seats: the score against this
// round's rival (solo play only) and a team-mate's card that links with one
// of the player's (team mode only). Pure functions of the session.
class ShopContext {
 public:
  ShopContext() = delete;

  // The player's earlier duels against `enemy`, which must be this round's
  // rival; {} when nothing was counted, in the team mode, or for a seat that
  // is missing, the player's own or marked technical.
  static RivalScore score(const GameSession& game, int64_t enemy);
  // The first team-mate's card, in seat and build order, whose hit school
  // links with the card `id`: the player's owned entry for `slot` −1, else
  // the plain card of that shop slot, which must still be buyable or usable
  // for a replacement. {} outside the team mode and once the round is over.
  static ComboLink link(const GameSession& game, std::string_view id, int slot);

 private:
  // The close-finish sentence of one counted "death" meeting, or "".
  static std::string _close_finish(const DuelRecord& record);
};

}  // namespace velkor
