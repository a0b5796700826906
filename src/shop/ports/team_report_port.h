#pragma once

#include <cstdint>
#include <string>

#include "core/value.h"
#include "engine/control.h"

namespace velkor {

// The team mode's report of its finished rounds, opened by the shop's history
// button in a team match. Made by the factory of ShopServices; the shop adds
// it as a child and it frees itself when closed.
class TeamReportPort : public engine::Control {
 public:
  explicit TeamReportPort(std::string name = "TeamReport") : Control(std::move(name)) {}
  // Shows the newest of the session's team rounds for the seat.
  virtual void open(const Value& team_history, int64_t seat_id) = 0;
};

}  // namespace velkor
