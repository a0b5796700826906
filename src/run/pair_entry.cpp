/*
 * Converts one pair to and from a keyed record. The seed and wall keys are written only when set,
 * so a pair without them comes back with both still empty.
 */
#include "run/pair_entry.h"

namespace velkor {

Value PairEntry::to_value() const {
  Value record = make_dict();
  record["a"] = a;
  record["b"] = b;
  if (seed) record["seed"] = *seed;
  if (wall) record["wall"] = *wall;
  return record;
}

Error PairEntry::from_value(const Value& value, PairEntry& out, std::string* why) {
  if (!value.is_object()) return refuse_read(why, "not a record");
  const auto a = to_int(member(value, "a"));
  const auto b = to_int(member(value, "b"));
  if (!a || !b) return refuse_read(why, "a or b out of shape");
  PairEntry pair{*a, *b, std::nullopt, std::nullopt};
  // Presence is tested apart from the type: a missing key leaves the field empty, while one of the
  // wrong type refuses the whole pair. The wall follows the same rule.
  if (has_member(value, "seed")) {
    const auto seed = to_int(member(value, "seed"));
    if (!seed) return refuse_read(why, "seed out of shape");
    pair.seed = *seed;
  }
  if (has_member(value, "wall")) {
    const auto wall = to_real(member(value, "wall"));
    if (!wall) return refuse_read(why, "wall out of shape");
    pair.wall = *wall;
  }
  out = pair;
  return Error::ok;
}

}  // namespace velkor
