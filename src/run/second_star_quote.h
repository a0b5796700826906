#pragma once

#include <cstdint>

namespace velkor {

// The price of a card's second star as the upgrade sheet shows it.
struct SecondStarQuote {
  int64_t regular = 0;  // the price without a replacement saving
  int64_t cost = 0;     // the price to pay
  int64_t saved = 0;    // regular − cost
};

}  // namespace velkor
