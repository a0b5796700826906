/*
 * Turns an effect kind into its text name, using the enum value as the index into a fixed table.
 */
#include "arena/arena_effect.h"

#include <array>

namespace velkor {

std::string_view ArenaEffect::kind_name(Kind kind) {
  // Must keep the enum's order: Kind::mote has the value 2 and so reads the third entry.
  static constexpr std::array<std::string_view, 26> NAMES = {
      "ring",      "slash",     "mote",          "sky_arc",      "beam",       "explosion", "rays",
      "cloud",     "hitflash",  "impactring",    "stroke",       "projectile", "seal",      "bloom",
      "resonance", "formation", "primary_relic", "mark",         "accent",     "evade",     "guard",
      "shatter",   "fusion",    "proc_rune",     "living_guard", "affinity",
  };
  return NAMES[static_cast<std::size_t>(kind)];
}

}  // namespace velkor
