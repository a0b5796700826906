/*
 * Writes a command's answer as a dictionary in which `ok` always stands and an absent optional
 * leaves no key.
 */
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
  return record;
}

}  // namespace velkor
