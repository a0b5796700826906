#pragma once

#include "engine/control.h"

namespace velkor {

// The pennant that marks the first move everywhere: an ink-outlined orange
// flag with a light gold upper part on a gold pole with a knob. 26 x 28,
// named "FirstFlag"; it ignores the mouse. Scale it to enlarge it.
class FirstMoveFlag : public engine::Control {
 public:
  static constexpr engine::Vec2 SIZE{26.0, 28.0};
  static constexpr engine::Color ORANGE = engine::Color::hex(0xde8627ff);

  FirstMoveFlag();
  std::string_view class_name() const override { return "FirstMoveFlag"; }
  void draw(engine::Canvas& canvas) override;
};

}  // namespace velkor
