#pragma once

#include <functional>
#include <map>
#include <string>
#include <vector>

#include "core/value.h"

namespace velkor::engine {
class Control;
}

namespace velkor {

// The hover notes of the shop: a note that follows the hovered card or
// widget, gated by its host.
class QuickHover {
 public:
  using Gate = std::function<bool()>;
  using Forecast = std::function<Value(const std::string& id, int slot)>;

  bool enabled = true;
  std::map<std::string, std::string> previous_impact;

  void setup(engine::Control& host, const std::vector<std::string>& blocked, bool picker, Gate gate,
             Forecast forecast);
  // Hides an open note.
  void reset();
};

}  // namespace velkor
