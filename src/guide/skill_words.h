#pragma once

#include <string>

#include "core/value.h"

namespace velkor {

// The words that explain a card as a seat owns it (or would buy it): what it
// does, where its school stands, and what the player can do next with it.
// All three are "" for an id that is no card.
struct SkillWords {
  std::string effect;
  std::string school;
  std::string purchase;

  Value to_value() const {
    Value record = make_dict();
    record["effect"] = effect;
    record["school"] = school;
    record["purchase"] = purchase;
    return record;
  }
};

}  // namespace velkor
