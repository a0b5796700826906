#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "arena/hero_key.h"

namespace velkor {

// The looks a strike trail may take besides a hero's own.
enum class TrailLook : std::uint8_t { hero, meteor, spell, familiar, none };

// The look of a strike trail, resolved once from its id text (a hero id,
// "meteor", "spell" or "familiar") when the trail is made, so that drawing it
// every frame branches on small keys rather than on text.
class TrailStyle {
 public:
  constexpr TrailStyle() = default;
  // Every id text reads as its style.
  constexpr TrailStyle(std::string_view id) : _hero(hero_key(id)), _look(look_of(id)) {}  // NOLINT
  constexpr TrailStyle(const char* id) : TrailStyle(std::string_view(id)) {}              // NOLINT
  TrailStyle(const std::string& id) : TrailStyle(std::string_view(id)) {}                 // NOLINT

  constexpr HeroKey hero() const { return _hero; }
  constexpr TrailLook look() const { return _look; }

  friend constexpr bool operator==(TrailStyle style, HeroKey hero) { return style._hero == hero; }
  friend constexpr bool operator==(TrailStyle style, TrailLook look) { return style._look == look; }
  friend constexpr bool operator==(TrailStyle, TrailStyle) = default;

 private:
  static constexpr TrailLook look_of(std::string_view id) {
    if (hero_key(id) != HeroKey::none) return TrailLook::hero;
    if (id == "meteor") return TrailLook::meteor;
    if (id == "spell") return TrailLook::spell;
    if (id == "familiar") return TrailLook::familiar;
    return TrailLook::none;
  }

  HeroKey _hero = HeroKey::none;
  TrailLook _look = TrailLook::none;
};

static_assert(TrailStyle("vesna") == HeroKey::vesna && TrailStyle("spell") == TrailLook::spell &&
                  TrailStyle("meteor") == HeroKey::none && TrailStyle("nobody") == TrailLook::none,
              "ids resolve to their looks");

}  // namespace velkor
