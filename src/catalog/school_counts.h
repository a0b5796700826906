#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "core/same_key.h"

namespace velkor {

// School key → number, keeping the order in which keys were first added.
// Holds a build's cards per school, or the cards still obtainable per school.
struct SchoolCounts {
  std::vector<std::pair<std::string, int>> entries;

  SchoolCounts() = default;
  SchoolCounts(std::initializer_list<std::pair<std::string, int>> values) : entries(values) {}

  // The number of a school; 0 (or nothing) when the school is not held.
  int of(std::string_view school) const { return find(school).value_or(0); }
  // Inline: the duel asks a side's tiers on many hits.
  std::optional<int> find(std::string_view school) const {
    for (const auto& [key, value] : entries) {
      if (same_key(key, school)) return value;
    }
    return std::nullopt;
  }
  void add(std::string_view school, int amount);
  void set(std::string_view school, int value);
  bool empty() const { return entries.empty(); }
  std::size_t size() const { return entries.size(); }

  friend bool operator==(const SchoolCounts&, const SchoolCounts&) = default;
};

}  // namespace velkor
