#pragma once

#include <cstdint>
#include <string>

#include "core/value.h"

namespace velkor {

// One of the month's three sky goals of experience.
struct SkyMilestone {
  std::string id;  // the goal's look, "sky_1" to "sky_3"
  int64_t index = 0;
  int64_t goal = 0;  // experience of the month
  bool unlocked = false;

  Value to_value() const {
    Value out = make_dict();
    out["id"] = id;
    out["index"] = index;
    out["goal"] = goal;
    out["unlocked"] = unlocked;
    return out;
  }
};

}  // namespace velkor
