#pragma once

#include <span>
#include <string>

#include "engine/control.h"

namespace velkor::engine {

// Draws its "panel" style box and insets its children by the box's content
// margins; it is at least the box's margins plus its largest child.
class PanelContainer : public Control {
 public:
  explicit PanelContainer(std::string name = {});
  std::string_view class_name() const override { return "PanelContainer"; }
  std::span<const std::string_view> theme_types() const override;
  void draw(Canvas& canvas) override;

  // The box drawn now.
  const StyleBox& panel_box() const { return theme_style_box("panel"); }

 protected:
  Vec2 content_minimum_size() const override;
  bool minimum_follows_children() const override { return true; }
  void layout_children() override;
};

}  // namespace velkor::engine
