#pragma once

#include "core/value.h"

namespace velkor {

// What the hidden strength model expected of one player at one table.
struct RatingEstimate {
  double expected_place = 0.0;  // 1 + the summed chances of the others to finish ahead
  double strength = 0.0;        // the player's strength in the table's mode before the match

  Value to_value() const {
    Value out = make_dict();
    out["expected_place"] = expected_place;
    out["strength"] = strength;
    return out;
  }
};

}  // namespace velkor
