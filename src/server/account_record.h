#pragma once

#include <cstdint>
#include <string>

#include "core/value.h"

namespace velkor {

// One player's account as the server keeps it in memory and in its
// checkpoint. The fields every account has are typed; the fields that the
// sign-in, season, mail and progression services add are kept as they were
// saved, in their order, until those services read them.
struct AccountRecord {
  static constexpr int64_t START_RATING = 1000;

  std::string nick;
  int64_t rating = START_RATING;
  int64_t crowns = 0;
  Value history = make_array();  // finished rated matches, newest first
  Value rest = make_dict();      // every other saved field

  Value to_value() const;
  // Validates a saved account: `nick` a text, `rating` and `crowns` whole
  // numbers (a real is refused, even an integral one), `history` an array.
  // On failure `why` names the field and `out` is untouched.
  static bool from_value(const Value& saved, AccountRecord& out, std::string& why);
};

}  // namespace velkor
