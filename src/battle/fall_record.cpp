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

std::optional<FallRecord> FallRecord::from_value(const Value& value) {
  if (!value.is_object()) return std::nullopt;
  const auto integer = [&value](const char* name) { return value.contains(name) && value[name].is_number_integer(); };
  const auto number = [&value](const char* name) { return value.contains(name) && value[name].is_number(); };
  const auto text = [&value](const char* name) { return value.contains(name) && value[name].is_string(); };
  if (!integer("victim") || !integer("killer") || !number("time") || !text("key") || !text("source") ||
      !number("hp_loss")) {
    return std::nullopt;
  }
  FallRecord fall;
  fall.victim = value["victim"].get<int>();
  fall.killer = value["killer"].get<int>();
  fall.time = value["time"].get<double>();
  fall.key = value["key"].get<std::string>();
  fall.source = value["source"].get<std::string>();
  fall.hp_loss = value["hp_loss"].get<double>();
  return fall;
}

}  // namespace velkor
