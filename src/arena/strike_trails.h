#pragma once

#include <array>
#include <optional>
#include <string_view>
#include <utility>

#include "engine/color.h"

namespace velkor {

// The strike trail painter's colours: every hero's strike tint (the
// figures' victory emblem reads it too) and the ink blended from it.
class StrikeTrails {
 public:
  StrikeTrails() = delete;

  // Hero id -> RGB hex strike colour.
  static constexpr std::array<std::pair<std::string_view, std::string_view>, 24> TINT = {{
      {"ignis", "ff7320"},  {"slyva", "7edfff"},  {"morwen", "9cdc5c"}, {"kage", "a383ff"},
      {"aurea", "ffd879"},  {"volt", "58baff"},   {"thrag", "80e6ff"},  {"bombur", "ff9451"},
      {"elowen", "a5eb71"}, {"vlad", "ff4562"},   {"rune", "e8bb7b"},   {"pest", "a0eb4b"},
      {"lyra", "86f1ff"},   {"orin", "5bbdff"},   {"saira", "ef688f"},  {"bran", "ffb54b"},
      {"nima", "ddb2ff"},   {"eid", "ffe0a2"},    {"solan", "ffbf39"},  {"vesna", "6fffac"},
      {"nyxar", "a770ff"},  {"ragnar", "ff475e"}, {"selene", "63fcd2"}, {"iskra", "ff993c"},
  }};

  // The hero's strike colour; nothing for a hero without one.
  static constexpr std::optional<engine::Color> tint(std::string_view hero) {
    for (const auto& [id, hex] : TINT) {
      if (id == hero) return engine::Color::from_html(hex);
    }
    return std::nullopt;
  }

  // The colour a hero's strikes, hit marks and wind-up glyph take: its tint
  // blended 18 % toward `base` (alpha included); `base` for a hero without one.
  static constexpr engine::Color ink(std::string_view hero, engine::Color base) {
    const auto own = tint(hero);
    if (!own) return base;
    return own->lerp(base, 0.18);
  }
};

}  // namespace velkor
