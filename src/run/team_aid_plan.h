#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "run/aid_gift.h"
#include "run/game_session.h"

namespace velkor {

// Who aims a bond at the player in a three-versus-three match, for the
// shop's support panel. A seat's team is its seat divided by 3.
class TeamAidPlan {
 public:
  TeamAidPlan() = delete;

  // Giver seat -> the seat its bond is aimed at.
  using Links = std::map<int64_t, int64_t>;

  static constexpr int NAME_LIMIT = 12;
  static constexpr std::string_view TWO_GIVERS = "Помощь от двоих";
  static constexpr std::string_view TO_YOU = "  →  вам   ·   ";

  // The gifts of the team-mates whose link points at the player, in seat
  // order: each of the player's team, neither eliminated nor disconnected
  // (out on a technical loss counts as disconnected), with a bond. None when
  // the player is eliminated or disconnected.
  static std::vector<AidGift> incoming(const GameSession& game, const Links& links);
  // "" for no gift, "Помощь от двоих" for two, else the giver's shown name
  // cut to 12 characters, "  →  вам   ·   " and the gift's short text.
  static std::string summary(const std::vector<AidGift>& gifts);

  // The seat is away: its connection is gone or it is out on a technical loss.
  static bool disconnected(const Participant& seat);
};

}  // namespace velkor
