#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "core/value.h"
#include "run/pair_entry.h"
#include "server/seat_clock.h"

namespace velkor {

class Table;

// One seat's clock record read from a live table's state in one pass: the
// seat's part and, in a plain table's battle, the pairs still on screen
// (through the pacing intro and their own duel). Both Table::clock_for and
// the pulse's encoded clock are made from it, so they cannot differ.
class TableClock {
 public:
  // Enough for a whole plain clock record but its id: one allocation per frame.
  static constexpr std::size_t FRAME_RESERVE = 128;

  static TableClock read(const Table& table, int seat);

  const SeatClock& seat() const { return _seat; }
  // The record's entries: the seat's six and the live pairs when listed.
  std::size_t entries() const { return SeatClock::ENTRIES + (_pairs != nullptr ? 1 : 0); }
  Value to_value() const;
  // The entries of to_value() encoded, without the dictionary's header.
  void append_entries(std::string& out) const;

 private:
  template <class Visit>
  void _each_live_pair(Visit visit) const;

  SeatClock _seat;
  const std::vector<PairEntry>* _pairs = nullptr;  // the round's pairs: listed
};

}  // namespace velkor
