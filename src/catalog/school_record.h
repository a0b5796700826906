#pragma once

#include <array>
#include <string>

namespace velkor {

// One tier of a school's synergy as players read it.
struct SchoolTier {
  std::string title;
  std::string desc;
};

// One of the ten magic schools.
struct SchoolRecord {
  std::string id;                   // the school key, e.g. "fire"
  std::string name;                 // Russian display name
  std::string short_name;           // two capital Cyrillic letters (`short`)
  std::string color;                // main tint, "#rrggbb"
  std::string light;                // light tint for texts, glows and the hero passive
  std::string dark;                 // dark tint of emblem backgrounds
  std::string tagline;              // motto shown after the name in tooltips
  std::string desc;                 // one sentence on how the school plays
  std::array<SchoolTier, 3> tiers;  // the tiers of 2, 4 and 6 cards

  // The tier record of level 2, 4 or 6; an empty tier for any other number.
  const SchoolTier& tier(int level) const;
  // The tier a count of cards reaches: 6, 4, 2 or 0.
  static int tier_for_count(int count);
};

}  // namespace velkor
