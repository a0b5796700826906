#pragma once

#include <string>

#include "catalog/relic_id.h"

namespace velkor {

// A relic won in a relic draft.
struct RelicRecord {
  RelicId code = RelicId::count;  // its position in the relic table
  std::string id;
  std::string name;
  std::string color;  // emblem tint; also the shields and effects it grants
  std::string desc;
  std::string tag;  // key of its passive effect at side building

  bool empty() const { return id.empty(); }
};

// The text of a relic's tactical mode.
struct TacticalRelic {
  std::string id;
  std::string text;
};

}  // namespace velkor
