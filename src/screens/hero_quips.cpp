/*
 * Finds a hero's spoken line by hero id, event name and variant number; line relies on lines,
 * which searches two constant tables.
 */
#include "screens/hero_quips.h"

#include <algorithm>

namespace velkor {

const HeroQuips::Pair* HeroQuips::lines(std::string_view hero_id, std::string_view event) {
  const auto row = std::find_if(LINES.begin(), LINES.end(), [hero_id](const Row& r) { return r.id == hero_id; });
  const auto slot = std::find(EVENTS.begin(), EVENTS.end(), event);
  if (row == LINES.end() || slot == EVENTS.end()) return nullptr;
  return &row->lines[static_cast<std::size_t>(slot - EVENTS.begin())];
}

std::string HeroQuips::line(std::string_view hero_id, std::string_view event, int variant) {
  const Pair* pair = lines(hero_id, event);
  if (pair == nullptr) return {};
  const int count = static_cast<int>(pair->size());
  // The remainder keeps the dividend's sign: -1 % 2 is -1, and adding 2 and reducing again gives
  // 1, a valid index.
  const int index = ((variant % count) + count) % count;
  return std::string((*pair)[static_cast<std::size_t>(index)]);
}

}  // namespace velkor
