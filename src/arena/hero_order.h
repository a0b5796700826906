#pragma once

#include <algorithm>
#include <optional>
#include <string_view>

#include "catalog/game_database.h"

namespace velkor {

// A hero's place in the catalogue's display order, which the figures use to
// spread idle phases and to find familiar cells.
class HeroOrder {
 public:
  HeroOrder() = delete;

  // 0-based; nothing for a hero not in the order.
  static constexpr std::optional<int> index_of(std::string_view hero) {
    const auto& order = GameDatabase::HERO_ORDER;
    const auto it = std::find(order.begin(), order.end(), hero);
    if (it == order.end()) return std::nullopt;
    return static_cast<int>(it - order.begin());
  }
};

}  // namespace velkor
