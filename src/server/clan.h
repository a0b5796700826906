#pragma once

#include <cstdint>
#include <deque>
#include <string>
#include <vector>

#include "core/value.h"

namespace velkor {

// One clan as the checkpoint keeps it.
struct Clan {
  static constexpr std::size_t COUNTED_MEMORY = 64;

  std::string code;
  std::string name;
  std::string founder;               // account key
  std::vector<std::string> members;  // account keys, oldest first
  int64_t month = 0;                 // start of the month `points` belong to
  int64_t points = 0;
  int64_t total = 0;                 // all-time points
  std::deque<std::string> counted;   // "key/table id" of the latest counted results

  Value to_value() const;
  // Validates the saved shape: texts, a founder among the members, whole
  // non-negative counters. On failure `out` is untouched.
  static bool from_value(const std::string& code, const Value& saved, Clan& out);
};

}  // namespace velkor
