#pragma once

#include <cstdint>
#include <string_view>

#include "arena/hero_order.h"

namespace velkor {

// A hero as the figures branch on it every frame: resolved once from the
// hero id when a figure is bound, in the catalogue's display order, so that
// a frame compares small integers instead of strings.
enum class HeroKey : std::uint8_t {
  ignis, slyva, morwen, kage, aurea, volt, thrag, bombur,
  elowen, vlad, rune, pest, lyra, orin, saira, bran,
  nima, eid, solan, vesna, nyxar, selene, ragnar, iskra,
  none,  // an id outside the catalogue
};

// The key of hero `id`; `none` for an id the catalogue does not hold.
constexpr HeroKey hero_key(std::string_view id) {
  const auto index = HeroOrder::index_of(id);
  return index ? static_cast<HeroKey>(*index) : HeroKey::none;
}

static_assert(hero_key("ignis") == HeroKey::ignis && hero_key("iskra") == HeroKey::iskra &&
                  hero_key("vlad") == HeroKey::vlad && hero_key("nobody") == HeroKey::none,
              "the keys follow the catalogue's order");

}  // namespace velkor
