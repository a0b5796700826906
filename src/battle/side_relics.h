#pragma once

#include <cstddef>
#include <span>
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
    _look_up_codes();
  }
  // A copy of the seat's ids that keeps the room of this list (a side's
  // record is reused from duel to duel).
  void copy(std::span<const std::string> ids) {
    _ids.assign(ids.begin(), ids.end());
    _look_up_codes();
  }

  bool has(RelicId code) const { return _codes.has(code); }
  // By id, for readers outside the rules; an id the catalog does not know is
  // held by no side.
  bool has(std::string_view id) const { return has(GameDatabase::relic_code(id)); }

  const std::vector<std::string>& ids() const { return _ids; }
  // The code of each of `ids()`, in the same order; `RelicId::count` for an
  // id the catalog does not know.
  const std::vector<RelicId>& codes() const { return _id_codes; }
  auto begin() const { return _ids.begin(); }
  auto end() const { return _ids.end(); }
  std::size_t size() const { return _ids.size(); }
  bool empty() const { return _ids.empty(); }

 private:
  void _look_up_codes() {
    _codes.clear();
    _id_codes.clear();
    for (const std::string& id : _ids) {
      const RelicId code = GameDatabase::relic_code(id);
      _id_codes.push_back(code);
      _codes.add(code);
    }
  }

  std::vector<std::string> _ids;
  std::vector<RelicId> _id_codes;
  RelicSet _codes;
};

}  // namespace velkor
