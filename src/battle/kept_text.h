#pragma once

#include <string>
#include <string_view>

namespace velkor {

// Writes `text` into `kept` unless it holds it already. A summary is written
// over the room of an earlier one, which mostly holds the same names in the
// same places: telling them equal costs less than copying them again.
inline void write_kept_text(std::string& kept, std::string_view text) {
  if (std::string_view(kept) != text) kept.assign(text);
}

}  // namespace velkor
