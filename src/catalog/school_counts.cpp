/*
 * Writes by linear search: a known school changes in place and a new one goes to the end, so
 * first-added order survives.
 */
#include "catalog/school_counts.h"

namespace velkor {

void SchoolCounts::add(std::string_view school, int amount) {
  for (auto& entry : entries) {
    if (same_key(entry.first, school)) {
      entry.second += amount;
      return;
    }
  }
  entries.emplace_back(std::string(school), amount);
}

void SchoolCounts::set(std::string_view school, int value) {
  for (auto& entry : entries) {
    if (same_key(entry.first, school)) {
      entry.second = value;
      return;
    }
  }
  entries.emplace_back(std::string(school), value);
}

}  // namespace velkor
