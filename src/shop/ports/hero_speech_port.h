#pragma once

#include <string_view>

namespace velkor::engine {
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
};

}  // namespace velkor
