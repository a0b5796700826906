#pragma once

#include <functional>
#include <string>
#include <utility>

#include "engine/canvas.h"
#include "engine/control.h"

namespace velkor {

// One painted layer of the mystery card's cover: it ignores the pointer and
// paints with the painter its card gives it.
class MysteryLayer : public engine::Control {
 public:
  using Painter = std::function<void(engine::Canvas&)>;

  MysteryLayer(std::string name, Painter painter) : Control(std::move(name)), _painter(std::move(painter)) {
    set_mouse_filter(MouseFilter::ignore);
  }
  std::string_view class_name() const override { return "MysteryLayer"; }
  void draw(engine::Canvas& canvas) override {
    if (_painter) _painter(canvas);
  }

 private:
  Painter _painter;
};

}  // namespace velkor
