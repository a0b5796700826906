#include "battle/card_use.h"

namespace velkor {

Value CardUse::to_value() const {
  Value record = make_dict();
  record["casts"] = casts;
  record["star"] = star;
  record["branch"] = branch;
  record["temper"] = temper;
  if (summoned) record["summoned"] = *summoned;
  return record;
}

}  // namespace velkor
