/*
 * Turns one source's record into a keyed value and reads it back. Both directions spell out the
 * same keys by hand, so a new amount needs a line in each, or it is lost on a round trip.
 */
#include "battle/source_tally.h"

#include "battle/field_reader.h"
#include "core/value_sizing.h"

namespace velkor {

Value SourceTally::to_value() const {
  // Room for the most keys a record can have: four texts, seven amounts that are written whatever
  // their value and the two left out at zero.
  DictBuilder record(13);
  record.add("key", key).add("name", name).add("color", color).add("school", school).add("damage", damage);
  record.add("healing", healing).add("absorbed", absorbed).add("overkill", overkill).add("hp_loss", hp_loss);
  record.add("shield_granted", shield_granted).add("shield_absorbed", shield_absorbed);
  if (companion_hp_loss != 0.0) record.add("companion_hp_loss", companion_hp_loss);
  if (poison_damage != 0.0) record.add("poison_damage", poison_damage);
  return record.take();
}

Error SourceTally::from_value(const Value& value, SourceTally& out, std::string* why) {
  SourceTally tally;
  FieldReader reader(value, "source");
  reader.read("key", tally.key).read("name", tally.name).read("color", tally.color).read("school", tally.school);
  reader.read("damage", tally.damage).read("healing", tally.healing).read("absorbed", tally.absorbed);
  reader.read("overkill", tally.overkill).read("hp_loss", tally.hp_loss);
  reader.read("shield_granted", tally.shield_granted).read("shield_absorbed", tally.shield_absorbed);
  // An absent key leaves the fresh tally's 0.0 in place, which matches what the writer leaves out.
  reader.read_if_present("companion_hp_loss", tally.companion_hp_loss);
  reader.read_if_present("poison_damage", tally.poison_damage);
  if (!reader.ok()) return reader.result(why);
  out = std::move(tally);
  return Error::ok;
}

}  // namespace velkor
