#pragma once

#include "engine/control.h"

namespace velkor {

// The title's dark blue shade over the left part of the window, fading out
// towards the middle, and along the bottom, so that the title's column and
// hint line stay legible over the picture and its glows. It draws only when
// its size changes: above the backdrop's moving glows it stays still, so the
// window keeps it with the still items over them instead of shading every
// ambient frame again.
class TitleBackdropShade : public engine::Control {
 public:
  TitleBackdropShade();
  std::string_view class_name() const override { return "TitleBackdropShade"; }

  void draw(engine::Canvas& canvas) override;

  // The left shade is darkest at the edge and gone by this share of the width.
  static constexpr double LEFT_SHADE_END = 0.55;
  static constexpr double BOTTOM_SHADE_HEIGHT = 260.0;
};

}  // namespace velkor
