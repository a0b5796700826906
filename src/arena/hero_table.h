#pragma once

#include <array>
#include <cstddef>
#include <string_view>

namespace velkor {

// A constant per-hero table of numbers: one row of N columns per hero id.
// `row` answers the hero's row, or the "ignis" row for a hero without one
// (every table of the figures falls back that way). Look-ups scan the rows
// in place and never allocate.
template <size_t N, size_t Rows = 24>
struct HeroTable {
  struct Entry {
    std::string_view hero;
    std::array<double, N> values;
  };
  std::array<Entry, Rows> entries;

  constexpr const std::array<double, N>* find(std::string_view hero) const {
    for (const Entry& entry : entries) {
      if (entry.hero == hero) return &entry.values;
    }
    return nullptr;
  }
  constexpr const std::array<double, N>& row(std::string_view hero) const {
    if (const auto* found = find(hero)) return *found;
    return *find("ignis");
  }
};

}  // namespace velkor
