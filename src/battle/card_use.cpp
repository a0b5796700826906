/*
 * Turns a card's tally into a keyed record and back, filling a local copy first so that a failed
 * read leaves the caller's tally alone.
 */
#include "battle/card_use.h"

#include "battle/field_reader.h"
#include "core/value_sizing.h"

namespace velkor {

Value CardUse::to_value() const {
  Value record = make_dict(5);
  record["casts"] = casts;
  record["star"] = star;
  record["branch"] = branch;
  record["temper"] = temper;
  if (summoned) record["summoned"] = *summoned;
  return record;
}

Error CardUse::from_value(const Value& value, CardUse& out, std::string* why) {
  CardUse use;
  FieldReader reader(value, "card use");
  reader.read("casts", use.casts).read("star", use.star).read("branch", use.branch).read("temper", use.temper);
  reader.read_optional("summoned", use.summoned);
  if (!reader.ok()) return reader.result(why);
  // The record carries no id, so it is taken over before the move replaces all of `out`.
  use.id = out.id;
  out = std::move(use);
  return Error::ok;
}

}  // namespace velkor
