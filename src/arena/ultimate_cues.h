#pragma once

#include <array>
#include <optional>
#include <string_view>
#include <utility>

#include "engine/color.h"

namespace velkor {

// The per-hero ultimate colours: the marks an ultimate sets on its
// recipients take the caster's colour from here.
class UltimateCues {
 public:
  UltimateCues() = delete;

  static constexpr engine::Color FALLBACK = engine::Color::hex(0xffd87cff);
  // Hero id -> RGB hex.
  static constexpr std::array<std::pair<std::string_view, std::string_view>, 24> PALETTE = {{
      {"ignis", "ff5c12"}, {"slyva", "64dcff"},  {"morwen", "57efbc"}, {"kage", "a57dff"},
      {"aurea", "ffe08e"}, {"volt", "75baff"},   {"thrag", "45eafa"},  {"bombur", "ff9436"},
      {"vlad", "ff2756"},  {"rune", "51caff"},   {"pest", "a0eb2b"},   {"lyra", "67ffd4"},
      {"orin", "40baff"},  {"saira", "ef54d7"},  {"bran", "ffb257"},   {"elowen", "94e577"},
      {"nima", "cd84ff"},  {"eid", "ffcf60"},    {"solan", "ff9616"},  {"vesna", "a2f780"},
      {"nyxar", "a177ff"}, {"selene", "5cfed8"}, {"ragnar", "ff3858"}, {"iskra", "ff9a37"},
  }};

  // The hero's ultimate colour; nothing for a hero outside the palette.
  static constexpr std::optional<engine::Color> color(std::string_view hero) {
    for (const auto& [id, hex] : PALETTE) {
      if (id == hero) return engine::Color::from_html(hex);
    }
    return std::nullopt;
  }
};

}  // namespace velkor
