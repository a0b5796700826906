#pragma once

#include "engine/canvas_item.h"
#include "engine/color.h"
#include "engine/control.h"

namespace velkor {

// The corner ornaments of a trimmed frame: the frame's first child, a plain
// canvas item (containers do not lay it out and it takes no pointer), drawn
// after the frame's own box and before its other children, over the frame's
// whole rectangle. It repaints whenever the frame's size changes.
class EdgeOrnament : public engine::CanvasItem {
 public:
  static constexpr std::string_view NAME = "VelkorEdge";

  explicit EdgeOrnament(engine::Color accent);
  std::string_view class_name() const override { return "EdgeOrnament"; }

  engine::Color accent() const { return _accent; }
  void draw(engine::Canvas& canvas) override;
  engine::Rect2 local_rect() const override;

 protected:
  void on_enter_tree() override;

 private:
  engine::Control* frame() const;

  engine::Color _accent;
  const engine::Control* _watched = nullptr;  // the frame whose `resized` is connected
};

}  // namespace velkor
