#pragma once

#include <cstddef>
#include <string>
#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

#include "run/standing_row.h"

namespace velkor {

// One ranked board of a period (month by rating, week by score, all time by
// crowns then score; ties by more games, then by account key). Built once per
// season revision and shared by every summary until the books change.
class SeasonBoard {
 public:
  enum class Order { month, week, total };

  // An account as the boards of one revision number it: its place in the
  // walk over the accounts, and its key for the ties.
  struct Entry {
    std::size_t slot = 0;
    const std::string* key = nullptr;  // valid while the board is built
    StandingRow row;
  };

  // Takes the rows of the accounts that played in the period; `slots` is the
  // number of accounts walked.
  SeasonBoard(Order order, std::vector<Entry> entries, std::size_t slots);

  using KeyOf = std::function<const std::string&(std::size_t slot)>;

  const std::vector<StandingRow>& rows() const { return rows_; }
  // The row of the account in that slot, or nullptr when it is not on the board.
  const StandingRow* find(std::size_t slot) const;
  // The account in `slot` now has `row` (none: it left the board); it takes
  // the place a new board would give it, and only the rows it passes are
  // renumbered. `key_of` names the account of every slot on the board.
  void place(std::size_t slot, std::optional<StandingRow> row, const KeyOf& key_of);

 private:
  // Whether a row goes before b row on this board.
  bool _before(const StandingRow& a, const std::string& a_key, const StandingRow& b, const std::string& b_key) const;
  // Renumbers the rows in [first, last).
  void _number(std::size_t first, std::size_t last);
  // Lets the slot index reach `slot`, growing its room geometrically.
  void _cover(std::size_t slot);

  Order order_;
  std::vector<StandingRow> rows_;
  std::vector<std::size_t> slot_of_row_;
  std::vector<int32_t> row_of_slot_;  // -1: not on the board
};

}  // namespace velkor
