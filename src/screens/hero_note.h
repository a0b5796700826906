#pragma once

#include <string>

namespace velkor {

// What a hero does well, the build tip to show for this run and the hero's
// one-line joke. A fresh record on every answer: the caller may change it.
struct HeroNote {
  std::string strength;
  std::string upgrade;  // the tip: the advised card named, or the fallback
  std::string quip;

  friend bool operator==(const HeroNote&, const HeroNote&) = default;
};

}  // namespace velkor
