#pragma once

#include <cstdint>
#include <optional>
#include <string>

namespace velkor {

// One owned card of a seat's build. The catalog's counting rules, the duel's
// side building and the tournament all read builds made of these.
struct BuildEntry {
  std::string id;             // skill id
  int copies = 1;             // always 1
  int star = 1;               // 1 to 3
  std::optional<int> branch;  // 0 below three stars, then 1 or 2; absent on entries of older saves
  int64_t temper = 0;         // raised only at three stars
  std::string echo;           // the chosen fork's second school, from three stars on; "" when absent

  friend bool operator==(const BuildEntry&, const BuildEntry&) = default;
};

}  // namespace velkor
