#pragma once

#include <functional>
#include <map>
#include <string>
#include <string_view>

#include "battle/participant.h"
#include "battle/source_tally.h"
#include "core/value.h"
#include "kit/headline_metric.h"
#include "run/game_session.h"

namespace velkor {

// What each owned card did in the player's last duel, and the words of an
// owned card's next upgrade. Reads stored records only (the last summary, the
// duel history, the team history) and never changes them. A duel of another
// hero, an absent side or a report of the current round gives nothing rather
// than wrong facts.
class CardImpact {
 public:
  CardImpact() = delete;

  using Facts = std::map<std::string, std::string, std::less<>>;

  // Skill id -> fact text, for the owned cards that did something in the last duel.
  static Facts previous(const GameSession& game);
  // One line on what the owned card did in the last duel; "" when nothing is known.
  static std::string trace(const GameSession* game, std::string_view id);
  // One line on the owned card's next upgrade; "" without a headline.
  static std::string step(const GameSession* game, std::string_view id, const HeadlineMetric& headline);

  // ---- Building blocks ----
  // The player's side record in a report (a summary, duel or team round
  // record); null when none.
  static Value _own_side(const Value& report, const Participant& seat);
  // "<1" below 1, else the nearest whole number (halves away from zero), no grouping.
  static std::string _amount(double value);
  // Up to two lines: damage and healing, then the shields.
  static std::string _facts(const Value& source);
  static std::string _facts(const SourceTally& source);
};

}  // namespace velkor
