#pragma once

#include <optional>
#include <vector>

#include "battle/participant.h"
#include "catalog/ai_profile.h"
#include "core/value.h"
#include "run/income_info.h"
#include "run/shop_offer.h"

namespace velkor {

// Typed access to the tournament's keys of a seat that the seat record keeps
// among its other keys (`Participant::extra`): the shop row, the round's
// income and a rival's profile, and whether the seat plays the team mode.
// Kept there, they travel with every copy and save of the seat unchanged.
class SeatRecords {
 public:
  SeatRecords() = delete;

  // The row; [] when the seat has none. A slot that does not read as an offer
  // counts as an empty slot.
  static std::vector<ShopOffer> shop_offers(const Participant& seat);
  static void set_shop_offers(Participant& seat, const std::vector<ShopOffer>& offers);

  // The income of the seat's latest round; nothing before its first income.
  static std::optional<IncomeInfo> income_info(const Participant& seat);
  static void set_income_info(Participant& seat, const IncomeInfo& info);

  // The rival's profile; the default profile (every key at its default) for a
  // seat without one, such as the player's.
  static AiProfile profile(const Participant& seat);
  // An empty profile (no name) is stored as {}.
  static void set_profile(Participant& seat, const AiProfile& profile);
  static Value profile_to_value(const AiProfile& profile);
  static AiProfile profile_from_value(const Value& value);

  // The seat has the key `team` (set by the team mode).
  static bool has_team(const Participant& seat);
};

}  // namespace velkor
