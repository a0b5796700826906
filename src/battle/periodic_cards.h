#pragma once

#include <cstddef>
#include <cstdint>

namespace velkor {

// Where a side's periodic passives sit among its triggered cards: the side's
// tick asks for them every tick, and most sides have few or none. Worked out
// again whenever the list it was made from moves or changes length (the
// cards' trigger names are set when the list is built).
struct PeriodicCards {
  static constexpr std::size_t KEPT = 64;

  // The list's bounds, kept as they are: its length would cost a division
  // by the card's size every tick. Unset, they name an empty list, which
  // has no periodic card.
  const void* cards = nullptr;
  const void* cards_end = nullptr;
  uint64_t at = 0;      // a bit by position, for the first KEPT cards
  bool beyond = false;  // one sits past the first KEPT

  bool made_for(const void* begin, const void* end) const { return cards == begin && cards_end == end; }
};

}  // namespace velkor
