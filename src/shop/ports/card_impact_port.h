#pragma once

#include <map>
#include <string>

#include "kit/headline_metric.h"

namespace velkor {

class GameSession;

// What the shop asks of the guide's impact lines of the last duel.
class CardImpactPort {
 public:
  virtual ~CardImpactPort() = default;
  // Owned skill id -> a fact of the player's last finished duel.
  virtual std::map<std::string, std::string> previous(const GameSession& session) const = 0;
  // The owned card's line of the last duel for its battle record, or "".
  virtual std::string trace(const GameSession& session, const std::string& id) const = 0;
  // The owned card's next star's or temper's main change ("★★   …"), or "".
  virtual std::string step(const GameSession& session, const std::string& id, const HeadlineMetric& readout) const = 0;
};

}  // namespace velkor
