#pragma once

#include <span>
#include <string>

#include "engine/button.h"

namespace velkor::engine {

// A toggle button drawn as an indicator box followed by its text. Theme
// items (type "CheckBox", then "Button"): boxes "unchecked" and "checked"
// for the indicator (a rounded track and a filled one make a switch),
// colour "check_color" of the tick drawn over a checked indicator (fully
// transparent: no tick), constants "check_size" and "h_separation".
class CheckBox : public Button {
 public:
  explicit CheckBox(std::string text = {}, std::string name = {});
  std::string_view class_name() const override { return "CheckBox"; }
  std::span<const std::string_view> theme_types() const override;
  void draw(Canvas& canvas) override;

  bool is_checked() const { return is_pressed(); }
  void set_checked(bool checked) { set_pressed(checked); }

  // Where the indicator is drawn, in local coordinates.
  Rect2 indicator_rect() const;

 protected:
  Vec2 content_minimum_size() const override;
};

}  // namespace velkor::engine
