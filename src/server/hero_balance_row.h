#pragma once

#include <cstdint>

#include "core/value.h"

namespace velkor {

// How one hero fared in one mode: the rows of the checkpoint's `hero_totals`.
struct HeroBalanceRow {
  int64_t games = 0;
  int64_t wins = 0;       // place 1
  int64_t top = 0;        // places 1–4 in 1 × 1, wins in 3 × 3
  int64_t place_sum = 0;  // for the mean place

  Value to_value() const {
    Value out = make_dict();
    out["games"] = games;
    out["wins"] = wins;
    out["top"] = top;
    out["place_sum"] = place_sum;
    return out;
  }
  // Missing or mistyped counters read as 0.
  static HeroBalanceRow from_value(const Value& saved) {
    HeroBalanceRow row;
    row.games = get_int(saved, "games", 0);
    row.wins = get_int(saved, "wins", 0);
    row.top = get_int(saved, "top", 0);
    row.place_sum = get_int(saved, "place_sum", 0);
    return row;
  }
};

}  // namespace velkor
