#pragma once

#include <string>

#include "engine/color.h"
#include "engine/control.h"

namespace velkor::engine {

// A rectangle of one colour. It stops the pointer by default; a pass or
// ignore filter makes it a see-through shade.
class ColorRect : public Control {
 public:
  explicit ColorRect(Color color = Color::white(), std::string name = {})
      : Control(std::move(name)), _color(color) {}
  std::string_view class_name() const override { return "ColorRect"; }
  void draw(Canvas& canvas) override;

  Color color() const { return _color; }
  void set_color(Color color);

 private:
  Color _color;
};

}  // namespace velkor::engine
