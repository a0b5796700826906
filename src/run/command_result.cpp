#include "run/command_result.h"

namespace velkor {

Value CommandResult::to_value() const {
  Value record = make_dict();
  record["ok"] = ok;
  if (message) record["message"] = *message;
  if (skill_id) record["skill_id"] = *skill_id;
  if (add) record["add"] = add->to_value();
  if (cost) record["cost"] = *cost;
  if (level_up) record["level_up"] = *level_up;
  if (star) record["star"] = *star;
  if (branch) record["branch"] = *branch;
  if (echo) record["echo"] = *echo;
  if (temper) record["temper"] = *temper;
  if (seal) record["seal"] = *seal;
  if (level) record["level"] = *level;
  if (awakening) record["awakening"] = *awakening;
  if (relic_id) record["relic_id"] = *relic_id;
  if (relic) {
    Value row = make_dict();
    row["id"] = relic->id;
    row["name"] = relic->name;
    row["color"] = relic->color;
    row["desc"] = relic->desc;
    row["tag"] = relic->tag;
    record["relic"] = std::move(row);
  }
  return record;
}

}  // namespace velkor
