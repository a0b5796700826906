#pragma once

#include <array>
#include <string_view>

#include "screens/hero_story.h"

namespace velkor {

// One line of lore and a short strength for each of the 24 heroes, read by
// the pick hint. Stateless.
class HeroStories {
 public:
  HeroStories() = delete;

  struct Entry {
    std::string_view id;
    std::string_view story;     // one sentence, 43 to 67 code points, no quotes
    std::string_view strength;  // one sentence, 35 to 73, no level-3 detail
  };

  // One entry per hero of HERO_ORDER, in that order.
  static const std::array<Entry, 24> ENTRIES;

  // A copy of the entry of `id`; two empty texts for an id that is not a hero.
  static HeroStory describe(std::string_view id);
};

}  // namespace velkor
