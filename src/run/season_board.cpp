#include "run/season_board.h"

#include <algorithm>
#include <tuple>

namespace velkor {

namespace {

// The board's ordering key, largest first.
std::tuple<int64_t, int64_t, int64_t> weight(SeasonBoard::Order order, const StandingRow& row) {
  switch (order) {
    case SeasonBoard::Order::month:
      return {row.rating, 0, row.games};
    case SeasonBoard::Order::week:
      return {row.score, 0, row.games};
    case SeasonBoard::Order::total:
      break;
  }
  return {row.crowns, row.score, row.games};
}

}  // namespace

SeasonBoard::SeasonBoard(Order order, std::vector<std::pair<std::string, StandingRow>> entries) {
  std::sort(entries.begin(), entries.end(), [order](const auto& a, const auto& b) {
    const auto wa = weight(order, a.second);
    const auto wb = weight(order, b.second);
    if (wa != wb) return wa > wb;
    return a.first < b.first;
  });
  rows_.reserve(entries.size());
  index_.reserve(entries.size());
  for (auto& [key, row] : entries) {
    row.rank = static_cast<int64_t>(rows_.size()) + 1;
    index_.emplace(std::move(key), rows_.size());
    rows_.push_back(std::move(row));
  }
}

const StandingRow* SeasonBoard::find(const std::string& key) const {
  const auto found = index_.find(key);
  return found == index_.end() ? nullptr : &rows_[found->second];
}

}  // namespace velkor
