#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "battle/relic_set.h"
#include "catalog/game_database.h"

namespace velkor {

// The relics a side holds: the seat's ids in the seat's order, for readers,
// and their codes as a set for the rules. Assigning ids keeps both in step.
class SideRelics {
 public:
  SideRelics() = default;
  SideRelics(std::vector<std::string> ids) { assign(std::move(ids)); }  // NOLINT: a side takes a seat's list
  SideRelics& operator=(std::vector<std::string> ids) {
    assign(std::move(ids));
    return *this;
  }

  void assign(std::vector<std::string> ids) {
    _ids = std::move(ids);
    _codes.clear();
    for (const std::string& id : _ids) _codes.add(GameDatabase::relic_code(id));
  }

  bool has(RelicId code) const { return _codes.has(code); }
  // By id, for readers outside the rules; an id the catalog does not know is
  // held by no side.
  bool has(std::string_view id) const { return has(GameDatabase::relic_code(id)); }

  const std::vector<std::string>& ids() const { return _ids; }
  auto begin() const { return _ids.begin(); }
  auto end() const { return _ids.end(); }
  std::size_t size() const { return _ids.size(); }
  bool empty() const { return _ids.empty(); }

 private:
  std::vector<std::string> _ids;
  RelicSet _codes;
};

}  // namespace velkor
