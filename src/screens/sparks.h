#pragma once

#include "engine/control.h"

namespace velkor {

// A burst of golden sparks about this control's position: 18 rays fanning
// out from a flat ellipse in three staggered rings, fading as `progress`
// runs from 0 to 1 (1.24 per second); then the burst removes itself.
class Sparks : public engine::Control {
 public:
  static constexpr double RATE = 1.24;
  static constexpr int RAYS = 18;

  Sparks();
  std::string_view class_name() const override { return "Sparks"; }

  double progress = 0.0;

  void process(double delta) override;
  void draw(engine::Canvas& canvas) override;
};

}  // namespace velkor
