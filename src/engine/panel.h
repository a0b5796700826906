#pragma once

#include <span>
#include <string>

#include "engine/control.h"

namespace velkor::engine {

// A box only: draws its "panel" style box over its rectangle; children are
// placed by their anchors as in any control.
class Panel : public Control {
 public:
  explicit Panel(std::string name = {}) : Control(std::move(name)) {}
  std::string_view class_name() const override { return "Panel"; }
  std::span<const std::string_view> theme_types() const override;
  void draw(Canvas& canvas) override;

  const StyleBox& panel_box() const { return theme_style_box("panel"); }
};

}  // namespace velkor::engine
