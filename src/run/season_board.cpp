#include "run/season_board.h"

#include <algorithm>
#include <tuple>

namespace velkor {

namespace {

// Room for this share of new accounts is kept beside a built board's slot
// index: the accounts that sign up after a start do not copy the whole index
// on their way onto a board.
constexpr std::size_t SLOT_HEADROOM_DIVISOR = 2;
constexpr std::size_t MIN_SLOT_HEADROOM = 1024;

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

SeasonBoard::SeasonBoard(Order order, std::vector<Entry> entries, std::size_t slots)
    : order_(order) {
  row_of_slot_.reserve(slots + std::max(slots / SLOT_HEADROOM_DIVISOR, MIN_SLOT_HEADROOM));
  row_of_slot_.assign(slots, -1);
  std::sort(entries.begin(), entries.end(),
            [this](const Entry& a, const Entry& b) { return _before(a.row, *a.key, b.row, *b.key); });
  rows_.reserve(entries.size());
  slot_of_row_.reserve(entries.size());
  for (auto& entry : entries) {
    entry.row.rank = static_cast<int64_t>(rows_.size()) + 1;
    if (entry.slot < slots) row_of_slot_[entry.slot] = static_cast<int32_t>(rows_.size());
    rows_.push_back(std::move(entry.row));
    slot_of_row_.push_back(entry.slot);
  }
}

bool SeasonBoard::_before(const StandingRow& a, const std::string& a_key, const StandingRow& b,
                          const std::string& b_key) const {
  const auto wa = weight(order_, a);
  const auto wb = weight(order_, b);
  if (wa != wb) return wa > wb;
  return a_key < b_key;
}

void SeasonBoard::_number(std::size_t first, std::size_t last) {
  for (std::size_t i = first; i < last; ++i) {
    rows_[i].rank = static_cast<int64_t>(i) + 1;
    row_of_slot_[slot_of_row_[i]] = static_cast<int32_t>(i);
  }
}

void SeasonBoard::place(std::size_t slot, std::optional<StandingRow> row, const KeyOf& key_of) {
  const int32_t held = slot < row_of_slot_.size() ? row_of_slot_[slot] : -1;
  if (held < 0 && !row) return;  // an account off the board stays off it: the index need not grow
  if (slot >= row_of_slot_.size()) _cover(slot);
  if (!row) {
    const auto at = static_cast<std::size_t>(held);
    rows_.erase(rows_.begin() + static_cast<std::ptrdiff_t>(at));
    slot_of_row_.erase(slot_of_row_.begin() + static_cast<std::ptrdiff_t>(at));
    row_of_slot_[slot] = -1;
    _number(at, rows_.size());
    return;
  }
  const std::string& key = key_of(slot);
  // The first row in [low, high) that does not go before the placed one.
  const auto first_behind = [&](std::size_t low, std::size_t high) {
    while (low < high) {
      const std::size_t mid = low + (high - low) / 2;
      if (_before(rows_[mid], key_of(slot_of_row_[mid]), *row, key)) {
        low = mid + 1;
      } else {
        high = mid;
      }
    }
    return low;
  };
  if (held < 0) {
    const std::size_t low = first_behind(0, rows_.size());
    rows_.insert(rows_.begin() + static_cast<std::ptrdiff_t>(low), std::move(*row));
    slot_of_row_.insert(slot_of_row_.begin() + static_cast<std::ptrdiff_t>(low), slot);
    _number(low, rows_.size());
    return;
  }
  const auto at = static_cast<std::size_t>(held);
  rows_[at] = std::move(*row);
  // The rows before `at` that now go after it, or those after it that now
  // go before it: the row moves past them, the rest stays.
  std::size_t low = first_behind(0, at);
  if (low < at) {
    std::rotate(rows_.begin() + static_cast<std::ptrdiff_t>(low), rows_.begin() + static_cast<std::ptrdiff_t>(at),
                rows_.begin() + static_cast<std::ptrdiff_t>(at) + 1);
    std::rotate(slot_of_row_.begin() + static_cast<std::ptrdiff_t>(low),
                slot_of_row_.begin() + static_cast<std::ptrdiff_t>(at),
                slot_of_row_.begin() + static_cast<std::ptrdiff_t>(at) + 1);
    _number(low, at + 1);
    return;
  }
  low = first_behind(at + 1, rows_.size());
  // `low` is the first row after `at` that stays behind it.
  if (low > at + 1) {
    std::rotate(rows_.begin() + static_cast<std::ptrdiff_t>(at), rows_.begin() + static_cast<std::ptrdiff_t>(at) + 1,
                rows_.begin() + static_cast<std::ptrdiff_t>(low));
    std::rotate(slot_of_row_.begin() + static_cast<std::ptrdiff_t>(at),
                slot_of_row_.begin() + static_cast<std::ptrdiff_t>(at) + 1,
                slot_of_row_.begin() + static_cast<std::ptrdiff_t>(low));
  }
  _number(at, low);
}

void SeasonBoard::_cover(std::size_t slot) {
  if (slot >= row_of_slot_.capacity()) row_of_slot_.reserve(std::max(slot + 1, row_of_slot_.capacity() * 2));
  row_of_slot_.resize(slot + 1, -1);
}

const StandingRow* SeasonBoard::find(std::size_t slot) const {
  if (slot >= row_of_slot_.size() || row_of_slot_[slot] < 0) return nullptr;
  return &rows_[static_cast<std::size_t>(row_of_slot_[slot])];
}

}  // namespace velkor
