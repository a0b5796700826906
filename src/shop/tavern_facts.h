#pragma once

#include <cstdint>
#include <string>

#include "catalog/skill_record.h"
#include "run/duel_record.h"
#include "shop/rematch_fact.h"

namespace velkor {

class GameSession;

// One-line facts for the shop's tooltips and hover notes, without state:
// what a payment does to the savings bonus of the next income, and what the
// previous duel against this round's rival showed together with why a card
// answers it. Every text is "" when there is nothing worth saying.
class TavernFacts {
 public:
  TavernFacts() = delete;

  // "Бонус за запас +A → B" when paying `cost` of the player's gold now
  // lowers the next income's savings bonus; "" in the last round, for a cost
  // of 0 or less or above the gold, and when the bonus stays.
  static std::string savings(const GameSession& game, int64_t cost);
  // The tooltip line (starting with a line break) on the gold left and that
  // change; "" when `savings` is.
  static std::string spending(const GameSession& game, int64_t cost);
  // The rival's shields, then auto-attacks, then healing, the first that
  // stands out; empty for a record without the player's side or two sides.
  static RematchFact rematch(const DuelRecord& prior);
  // Why this card answers the fact; "" for any other pairing.
  static std::string response(const RematchFact& fact, const SkillRecord& skill);
};

}  // namespace velkor
