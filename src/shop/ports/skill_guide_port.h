#pragma once

#include <string>

#include "guide/combo_route.h"

namespace velkor {

class GameSession;

// What the large-card view asks of the guide's card advice.
class SkillGuidePort {
 public:
  // A card's role and effect lines as the guide words them.
  struct Summary {
    std::string role;
    std::string effect;
  };

  virtual ~SkillGuidePort() = default;
  // The offer slot to recommend for the plan, or -1.
  virtual int recommended(const GameSession& session, const ComboRoute& plan) const = 0;
  // The school bonus the offer in `slot` would open ("<school> 2/2 · …"), or "".
  virtual std::string tip(const GameSession& session, int slot) const = 0;
  virtual Summary summary(const std::string& skill_id) const = 0;
  // The card's generated effect at that star and path ("" for no card).
  virtual std::string detail(const std::string& skill_id, int star, int branch) const = 0;
  // The long text of the school's tier 2, 4 or 6 ("" otherwise).
  virtual std::string bonus(const std::string& school, int tier) const = 0;
};

}  // namespace velkor
