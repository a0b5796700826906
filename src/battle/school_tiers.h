#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "catalog/game_database.h"

namespace velkor {

// The schools by their place in the catalog's school order, for the rules
// that ask a side's tier of one school on many hits.
enum class SchoolCode : uint8_t { fire, ice, poison, shadow, light, lightning, necro, blood, velkor, tactics, count };

// A side's tier (0, 2, 4 or 6) of every school, one byte each: the question
// costs one load instead of a search of the side's tier list.
class SchoolTiers {
 public:
  // The code of a school word; `count` for a word the catalog does not know.
  static constexpr SchoolCode code_of(std::string_view school) {
    for (std::size_t i = 0; i < GameDatabase::SCHOOL_ORDER.size(); ++i) {
      if (GameDatabase::SCHOOL_ORDER[i] == school) return static_cast<SchoolCode>(i);
    }
    return SchoolCode::count;
  }

  int of(SchoolCode school) const { return school == SchoolCode::count ? 0 : _tiers[index(school)]; }
  void set(SchoolCode school, int tier) {
    if (school != SchoolCode::count) _tiers[index(school)] = static_cast<uint8_t>(tier);
  }

 private:
  static_assert(GameDatabase::SCHOOL_ORDER.size() == static_cast<std::size_t>(SchoolCode::count),
                "one code per school of the catalog");
  static constexpr std::size_t index(SchoolCode school) { return static_cast<std::size_t>(school); }

  std::array<uint8_t, static_cast<std::size_t>(SchoolCode::count)> _tiers{};
};

}  // namespace velkor
