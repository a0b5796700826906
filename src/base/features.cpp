/*
 * Answers tag queries by exact, case-sensitive linear search of the table.
 */
#include "base/features.h"

#include <algorithm>

namespace velkor {

bool Features::has(std::string_view tag) {
  const auto& table = tags();
  return std::find(table.begin(), table.end(), tag) != table.end();
}

}  // namespace velkor
