/*
 * Writes a fall as a keyed record and reads it back, checking shape, then types, then side ranges
 * before anything reaches the caller's record.
 */
#include "battle/fall_record.h"

namespace velkor {

Value FallRecord::to_value() const {
  Value value = Value::object();
  value["victim"] = victim;
  value["killer"] = killer;
  value["time"] = time;
  value["key"] = key;
  value["source"] = source;
  value["hp_loss"] = hp_loss;
  return value;
}

Error FallRecord::from_value(const Value& value, FallRecord& out, std::string* why) {
  if (!value.is_object()) return refuse_read(why, "fall: not an object");
  // Each check asks for the key before indexing it, so a missing key is refused just like a
  // mistyped one.
  const auto integer = [&value](const char* name) { return value.contains(name) && value[name].is_number_integer(); };
  const auto number = [&value](const char* name) { return value.contains(name) && value[name].is_number(); };
  const auto text = [&value](const char* name) { return value.contains(name) && value[name].is_string(); };
  if (!integer("victim") || !integer("killer")) return refuse_read(why, "fall: victim and killer must be integers");
  // Whole numbers pass here too, so a time written as 12 is accepted, while the sides above must
  // be integers.
  if (!number("time") || !number("hp_loss")) return refuse_read(why, "fall: time and hp_loss must be numbers");
  if (!text("key") || !text("source")) return refuse_read(why, "fall: key and source must be texts");
  const int victim = value["victim"].get<int>();
  const int killer = value["killer"].get<int>();
  // A victim is required, so the default of -1 is refused here, while a killer of -1 passes as a
  // fall with no last hitter.
  if (victim < 0 || victim > 5) return refuse_read(why, "fall: victim outside the six sides");
  if (killer < -1 || killer > 5) return refuse_read(why, "fall: killer outside the six sides");
  FallRecord fall;
  fall.victim = victim;
  fall.killer = killer;
  fall.time = value["time"].get<double>();
  fall.key = value["key"].get<std::string>();
  fall.source = value["source"].get<std::string>();
  fall.hp_loss = value["hp_loss"].get<double>();
  out = std::move(fall);
  return Error::ok;
}

}  // namespace velkor
