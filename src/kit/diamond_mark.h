#pragma once

#include "engine/color.h"
#include "engine/control.h"

namespace velkor {

// A small diamond on a faint disc, `size` square: the kit's list and
// heading mark. It ignores the pointer.
class DiamondMark : public engine::Control {
 public:
  DiamondMark(double size, engine::Color color);
  std::string_view class_name() const override { return "DiamondMark"; }
  void draw(engine::Canvas& canvas) override;

  double mark_size() const { return _size; }
  engine::Color color() const { return _color; }

 private:
  double _size;
  engine::Color _color;
};

}  // namespace velkor
