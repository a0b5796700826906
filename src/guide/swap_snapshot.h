#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "catalog/build_entry.h"
#include "run/shop_offer.h"

namespace velkor {

class GameSession;

// The player's seat at one moment, as the replacement quoted it: a press
// compares a fresh snapshot with the held one, whole, and refuses on any
// difference, because an online seat can change between two frames.
struct SwapSnapshot {
  bool held = false;  // false: no quote (a blocked page, or dropped by a lock)
  int64_t gold = 0;
  std::vector<BuildEntry> build;
  int round = 0;
  int64_t level = 0;
  int64_t deal = 0;
  int64_t owner = 0;
  int slot = -1;
  std::vector<std::string> schools;
  bool finished = false;
  std::string recipe;
  std::string first_move;
  std::string first_ritual;
  std::vector<std::string> relics;
  int64_t path = 0;
  std::optional<ShopOffer> offer;

  // The seat of `game` with the offer in `slot` when it openly offers `key`.
  static SwapSnapshot take(const GameSession& game, int slot, std::string_view key);

  // The offer in `slot` when the slot exists, is no unsold mystery card and
  // offers `key`; none otherwise (also without a session).
  static std::optional<ShopOffer> current_offer(const GameSession* game, int slot, std::string_view key);

  friend bool operator==(const SwapSnapshot&, const SwapSnapshot&) = default;
};

}  // namespace velkor
