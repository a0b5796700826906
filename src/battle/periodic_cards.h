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

  const void* cards = nullptr;
  std::size_t count = SIZE_MAX;
  uint64_t at = 0;      // a bit by position, for the first KEPT cards
  bool beyond = false;  // one sits past the first KEPT

  bool made_for(const void* list, std::size_t length) const { return cards == list && count == length; }
};

}  // namespace velkor
