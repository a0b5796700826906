#pragma once

#include "battle/participant.h"
#include "engine/button.h"

namespace velkor {

// The awakening pieces of the upgrade sheets that the shop dresses.
class AwakeningPickerPort {
 public:
  virtual ~AwakeningPickerPort() = default;
  // Dresses the awakening button for the seat: visible from level 5, the gem
  // and its text before the awakening, the evolution's icon after it.
  virtual void badge(engine::Button& button, const Participant& p, bool compact) = 0;
};

}  // namespace velkor
