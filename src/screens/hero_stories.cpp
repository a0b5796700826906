/*
 * Scans the entries from the front for an id and copies both texts, so the answer owns its
 * strings.
 */
#include "screens/hero_stories.h"

#include <algorithm>
#include <string>

namespace velkor {

HeroStory HeroStories::describe(std::string_view id) {
  const auto found = std::find_if(ENTRIES.begin(), ENTRIES.end(), [id](const Entry& e) { return e.id == id; });
  if (found == ENTRIES.end()) return {};
  return {std::string(found->story), std::string(found->strength)};
}

}  // namespace velkor
