#pragma once

#include <cstddef>
#include <string>
#include <unordered_map>
#include <vector>

#include "run/standing_row.h"

namespace velkor {

// One ranked board of a period (month by rating, week by score, all time by
// crowns then score; ties by more games, then by account key). Built once per
// season revision and shared by every summary until the books change.
class SeasonBoard {
 public:
  enum class Order { month, week, total };

  // Takes the rows of the accounts that played in the period, with their keys.
  SeasonBoard(Order order, std::vector<std::pair<std::string, StandingRow>> entries);

  const std::vector<StandingRow>& rows() const { return rows_; }
  // The row of the key, or nullptr when the account is not on the board.
  const StandingRow* find(const std::string& key) const;

 private:
  std::vector<StandingRow> rows_;
  std::unordered_map<std::string, std::size_t> index_;
};

}  // namespace velkor
