/*
 * Writes `ok` first and stops there on a refusal, so the defaults of the other fields never show.
 */
#include "run/add_result.h"

namespace velkor {

Value AddResult::to_value() const {
  Value record = make_dict();
  record["ok"] = ok;
  if (!ok) return record;
  record["new"] = is_new;
  record["copies"] = copies;
  record["star"] = star;
  record["old_star"] = old_star;
  record["merged"] = merged;
  record["star_forge"] = star_forge;
  return record;
}

}  // namespace velkor
