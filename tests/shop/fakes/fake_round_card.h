#pragma once

#include <string>
#include <vector>

#include "shop/ports/round_card_port.h"

namespace velkor {

// Records the cards remembered as the round's card.
class FakeRoundCard : public RoundCardPort {
 public:
  void remember(GameSession& /*session*/, std::string_view skill_id) override { cards.emplace_back(skill_id); }
  std::vector<std::string> cards;
};

}  // namespace velkor
