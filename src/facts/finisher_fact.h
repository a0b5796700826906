#pragma once

#include <string>

#include "core/value.h"

namespace velkor {

// The blow that decided a duel, as the results views tell it.
struct FinisherFact {
  std::string hero;    // shown name of the winning side
  std::string key;     // source key of the blow
  std::string source;  // label of the blow ("Автоатака" for the basic attack)
  std::string school;  // school key of the blow's source; may be empty
  double time = 0.0;   // seconds into the battle
  int64_t hp = 0;      // whole health points the blow took

  Value to_value() const {
    Value record = make_dict();
    record["hero"] = hero;
    record["key"] = key;
    record["source"] = source;
    record["school"] = school;
    record["time"] = time;
    record["hp"] = hp;
    return record;
  }
};

}  // namespace velkor
