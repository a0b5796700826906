#pragma once

#include <array>
#include <memory>

#include "engine/color.h"
#include "engine/control.h"
#include "engine/rect2.h"

namespace velkor {

namespace engine {
class Texture;
}

// What the battle screen's result panel draws behind its content: the arena
// picture, faint, cut to the panel's proportions around 42 % of the
// picture's height (where the stands meet the sand), and a glow of twelve
// horizontal lines of the accent at the top centre, each narrower and
// thinner than the one before. A missing picture leaves the glow alone. It
// fills its parent and ignores the pointer.
class ResultHall : public engine::Control {
 public:
  static constexpr float PICTURE_ALPHA = 0.145f;
  static constexpr float GLOW_ALPHA = 0.052f;
  static constexpr double CUT_AT = 0.42;
  static constexpr int GLOW_LINES = 12;

  ResultHall(std::shared_ptr<const engine::Texture> picture, engine::Color accent);
  std::string_view class_name() const override { return "ResultHall"; }
  void draw(engine::Canvas& canvas) override;

  // The part of a picture of `picture` texels shown on an area of `area`:
  // the whole width or height, the other cut around CUT_AT of the height
  // (centred across), kept inside the picture.
  static engine::Rect2 cut(engine::Vec2 picture, engine::Vec2 area);
  // The glow's lines on an area `width` wide, from the widest down: 486 wide
  // and 34 thick, each next one 36 narrower and 2 thinner, all at the top centre.
  static std::array<engine::Rect2, GLOW_LINES> glow(double width);

 private:
  std::shared_ptr<const engine::Texture> _picture;
  engine::Color _accent;
};

}  // namespace velkor
