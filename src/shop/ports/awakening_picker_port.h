#pragma once

#include <span>
#include <string>

#include "battle/participant.h"
#include "engine/button.h"

namespace velkor {

// The awakening pieces the shop dresses, and what the awakening picker needs
// of the hero figures: the program installs the picker's badge and the hero
// stats' ultimate text at start-up; tests install a fake.
class AwakeningPickerPort {
 public:
  virtual ~AwakeningPickerPort() = default;
  // Dresses the awakening button for the seat: visible from level 5, the gem
  // and its text before the awakening, the evolution's icon after it.
  virtual void badge(engine::Button& button, const Participant& p, bool compact) = 0;
  // The seat's ultimate with every bonus of its build, as the ability sheet
  // words it; `p.awakening` says which evolution.
  virtual std::string ultimate_total(const Participant& p, std::span<const std::string> schools) const = 0;
};

}  // namespace velkor
