#pragma once

#include <cstdint>
#include <string>

#include "core/value.h"

namespace velkor {

// What a member's rated result brought its clan.
struct ClanResult {
  std::string clan;    // the clan's name
  int64_t points = 0;  // this result's points
  int64_t total = 0;   // the clan's points this month
  int64_t rank = 0;    // the clan's place on the month's board

  Value to_value() const {
    Value out = make_dict();
    out["clan"] = clan;
    out["points"] = points;
    out["total"] = total;
    out["rank"] = rank;
    return out;
  }
};

}  // namespace velkor
