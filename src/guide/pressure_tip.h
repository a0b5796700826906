#pragma once

#include <string>

namespace velkor {

// One tip for the next meeting with a rival: the school that answers what
// hurt, the sentence, and how much it weighed in the duel.
struct PressureTip {
  std::string school;
  std::string text;
  double weight = 0.0;
};

}  // namespace velkor
