#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "core/value.h"

namespace velkor {

// The part of a table's clock that every clock and snapshot record of a seat
// starts with: {type: "clock", id, turn, left, elapsed, ready}, typed. The
// server keeps the last one each socket was shown, to show it again while a
// table ends without its players.
struct SeatClock {
  std::string id;       // the table
  int64_t turn = 0;     // the table's phase counter
  double left = 0.0;    // seconds left in the phase
  double elapsed = 0.0; // seconds since the phase began
  bool ready = false;   // the seat's ready mark

  static constexpr std::size_t ENTRIES = 6;

  // The clock a "match" or "clock" record shows, when it has an id and a
  // turn; a missing time reads as 0.0, a missing ready mark as false.
  static std::optional<SeatClock> shown_by(const Value& record);

  Value to_value() const;
  // The six entries of to_value() encoded, without the dictionary's header.
  void append_entries(std::string& out) const;
  // The record as the pulse sends it: the six entries and `paused`.
  std::string pulse_frame(bool paused) const;

  bool operator==(const SeatClock&) const = default;
};

}  // namespace velkor
