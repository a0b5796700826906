#pragma once

#include <string_view>

namespace velkor {

class GameSession;

// The results screens' record of the round's card.
class RoundCardPort {
 public:
  virtual ~RoundCardPort() = default;
  // Records the skill as the card of the round (the session value `last_round_card`).
  virtual void remember(GameSession& session, std::string_view skill_id) = 0;
};

}  // namespace velkor
