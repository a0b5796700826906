#pragma once

#include <memory>

#include "core/value.h"
#include "engine/box_container.h"

namespace velkor {

// One source's two lines in the damage panel's breakdown: its school's icon
// (or a thin bar in its colour), its name cut with an ellipsis (the full name
// as hover text), its value and share of the side's total; under them a thin
// bar of value out of total, hidden when the total is not positive.
class DpsSourceRow {
 public:
  DpsSourceRow() = delete;

  // `metric` picks the tint: 0 damage, 1 healing, 2 shields.
  static std::unique_ptr<engine::BoxContainer> make(const Value& source, int metric, double value, double total);
  // The source's colour on that measure.
  static engine::Color color_of(const Value& source, int metric);
};

}  // namespace velkor
