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

Error PairEntry::from_value(const Value& value, PairEntry& out) {
  if (!value.is_object()) return Error::invalid_data;
  const auto a = to_int(member(value, "a"));
  const auto b = to_int(member(value, "b"));
  if (!a || !b) return Error::invalid_data;
  PairEntry pair{*a, *b, std::nullopt, std::nullopt};
  if (has_member(value, "seed")) {
    const auto seed = to_int(member(value, "seed"));
    if (!seed) return Error::invalid_data;
    pair.seed = *seed;
  }
  if (has_member(value, "wall")) {
    const auto wall = to_real(member(value, "wall"));
    if (!wall) return Error::invalid_data;
    pair.wall = *wall;
  }
  out = pair;
  return Error::ok;
}

}  // namespace velkor
