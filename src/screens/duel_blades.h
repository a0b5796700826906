#pragma once

#include "engine/control.h"

namespace velkor {

// A round medallion of two crossed blades that stands between two duellists,
// drawn in a 200-unit space scaled to the element. It takes no input and
// redraws whenever its size changes.
class DuelBlades : public engine::Control {
 public:
  static constexpr double UNITS = 200.0;

  DuelBlades();
  std::string_view class_name() const override { return "DuelBlades"; }

  void configure(double diameter);
  void draw(engine::Canvas& canvas) override;
};

}  // namespace velkor
