#pragma once

#include <cstddef>
#include <map>
#include <optional>
#include <string_view>
#include <vector>

namespace velkor {

// Position of each record of a constant table by its `id`, for lookups in log
// time. The keys view the table's own strings, so the table must outlive the
// index (both are built once, on first use, and never change).
class KeyIndex {
 public:
  template <typename Record>
  explicit KeyIndex(const std::vector<Record>& table) {
    for (std::size_t i = 0; i < table.size(); ++i) _positions.emplace(std::string_view(table[i].id), i);
  }

  std::optional<std::size_t> find(std::string_view key) const {
    auto found = _positions.find(key);
    if (found == _positions.end()) return std::nullopt;
    return found->second;
  }

 private:
  std::map<std::string_view, std::size_t, std::less<>> _positions;
};

}  // namespace velkor
