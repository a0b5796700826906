#pragma once

#include <string>

namespace velkor {

// The shop's advice on one offer: its badge, hover line and full summary
// (pieces joined by "   ·   ").
struct OfferAdvice {
  std::string tag;
  std::string hover;
  std::string summary;
  std::string school;       // the card's school
  bool is_new = false;      // the seat does not own the card
  bool bonus = false;       // new cards: the card reaches a school tier
  std::string switch_hint;  // new cards: it opens a combo while another stays active
};

}  // namespace velkor
