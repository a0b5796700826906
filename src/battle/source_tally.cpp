#include "battle/source_tally.h"

namespace velkor {

Value SourceTally::to_value() const {
  Value record = make_dict();
  record["key"] = key;
  record["name"] = name;
  record["color"] = color;
  record["school"] = school;
  record["damage"] = damage;
  record["healing"] = healing;
  record["absorbed"] = absorbed;
  record["overkill"] = overkill;
  record["hp_loss"] = hp_loss;
  record["shield_granted"] = shield_granted;
  record["shield_absorbed"] = shield_absorbed;
  if (companion_hp_loss != 0.0) record["companion_hp_loss"] = companion_hp_loss;
  if (poison_damage != 0.0) record["poison_damage"] = poison_damage;
  return record;
}

}  // namespace velkor
