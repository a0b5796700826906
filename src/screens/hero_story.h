#pragma once

#include <string>

namespace velkor {

// A hero's line of lore and its short strength. A fresh record on every
// answer: the caller may change it.
struct HeroStory {
  std::string story;
  std::string strength;

  friend bool operator==(const HeroStory&, const HeroStory&) = default;
};

}  // namespace velkor
