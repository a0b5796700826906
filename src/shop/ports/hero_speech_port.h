#pragma once

#include <string_view>

#include "battle/participant.h"
#include "engine/rect2.h"

namespace velkor::engine {
class Control;
class Node;
}

namespace velkor {

// The hero's speech lines in the shop's speech host.
class HeroSpeechPort {
 public:
  // The name of a standing speech line.
  static constexpr std::string_view TAG = "HeroSpeech";

  virtual ~HeroSpeechPort() = default;
  // Removes the speech line from that parent at once.
  virtual void dismiss(engine::Node& parent) = 0;
  // Shows the player's hero line for `event` (its `variant`) over `area` of
  // `parent` for 3 s, as a child named TAG; nothing when lines are off.
  virtual void show_line(engine::Control& parent, const Participant& player, std::string_view event, int variant,
                         engine::Rect2 area) = 0;
};

}  // namespace velkor
