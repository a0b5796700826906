#pragma once

#include <string>

#include "engine/canvas_item.h"
#include "engine/rect2.h"

namespace velkor::engine {

// A canvas item with a rectangle, a text and a disabled flag: the smallest
// stand-in for a control in the engine's own tests.
class BoxItem : public CanvasItem {
 public:
  explicit BoxItem(std::string name = {}, Rect2 rect = {}, std::string text = {})
      : CanvasItem(std::move(name)), rect(rect), text(std::move(text)) {}

  std::string_view class_name() const override { return "BoxItem"; }
  Rect2 local_rect() const override { return rect; }
  bool is_disabled() const override { return disabled; }
  std::string displayed_text() const override { return text; }
  std::string accessible_name() const override { return accessible; }

  Rect2 rect;
  std::string text;
  std::string accessible;
  bool disabled = false;
};

}  // namespace velkor::engine
