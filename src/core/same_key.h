#pragma once

#include <string_view>

namespace velkor {

// Equality of two keys ("fire", "sun_dial" …), the first letters compared
// before the rest: keys of one length mostly differ there, which spares the
// library comparison on the hot lookups of a duel.
inline bool same_key(std::string_view left, std::string_view right) {
  return left.size() == right.size() && (left.empty() || left[0] == right[0]) && left == right;
}

}  // namespace velkor
