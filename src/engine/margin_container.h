#pragma once

#include <span>
#include <string>

#include "engine/control.h"

namespace velkor::engine {

// Its children fill it less a margin on each side (the theme constants
// "margin_left", "margin_top", "margin_right", "margin_bottom").
class MarginContainer : public Control {
 public:
  explicit MarginContainer(std::string name = {});
  std::string_view class_name() const override { return "MarginContainer"; }

  double margin(Side side) const;
  // Sets the four margins as overrides of this control.
  void set_margins(double left, double top, double right, double bottom);
  void set_margin_all(double margin) { set_margins(margin, margin, margin, margin); }

  std::span<const std::string_view> theme_types() const override;

 protected:
  Vec2 content_minimum_size() const override;
  bool minimum_follows_children() const override { return true; }
  void layout_children() override;
};

}  // namespace velkor::engine
