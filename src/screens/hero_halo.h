#pragma once

#include "engine/color.h"
#include "engine/control.h"

namespace velkor {

// The hero styles' selection halo as a control: drawn in `light` over its
// whole rectangle, behind a hero figure. It ignores the pointer.
class HeroHalo : public engine::Control {
 public:
  explicit HeroHalo(engine::Color light);
  std::string_view class_name() const override { return "HeroHalo"; }
  void draw(engine::Canvas& canvas) override;

 private:
  engine::Color _light;
};

}  // namespace velkor
