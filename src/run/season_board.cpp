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

SeasonBoard::SeasonBoard(Order order, std::vector<Entry> entries, std::size_t slots) : row_of_slot_(slots, -1) {
  std::sort(entries.begin(), entries.end(), [order](const Entry& a, const Entry& b) {
    const auto wa = weight(order, a.row);
    const auto wb = weight(order, b.row);
    if (wa != wb) return wa > wb;
    return *a.key < *b.key;
  });
  rows_.reserve(entries.size());
  for (auto& entry : entries) {
    entry.row.rank = static_cast<int64_t>(rows_.size()) + 1;
    if (entry.slot < slots) row_of_slot_[entry.slot] = static_cast<int32_t>(rows_.size());
    rows_.push_back(std::move(entry.row));
  }
}

const StandingRow* SeasonBoard::find(std::size_t slot) const {
  if (slot >= row_of_slot_.size() || row_of_slot_[slot] < 0) return nullptr;
  return &rows_[static_cast<std::size_t>(row_of_slot_[slot])];
}

}  // namespace velkor
