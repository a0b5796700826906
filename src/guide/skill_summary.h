#pragma once

#include <string>

namespace velkor {

// A card in plain words: a short role shared by cards of its kind, and one or
// two short sentences on what it does. Both "" for an id without a row.
struct SkillSummary {
  std::string role;
  std::string effect;
};

}  // namespace velkor
