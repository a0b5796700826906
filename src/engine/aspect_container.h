#pragma once

#include <string>

#include "engine/control.h"

namespace velkor::engine {

// Gives its children a rectangle of a fixed width-to-height ratio inside its
// own (never below a child's minimum), aligned at the start, centre or end
// of each axis.
class AspectContainer : public Control {
 public:
  enum class StretchMode : uint8_t {
    width_controls_height,
    height_controls_width,
    fit,    // the largest rectangle inside
    cover,  // the smallest rectangle that covers it
  };
  enum class Alignment : uint8_t { begin, center, end };

  explicit AspectContainer(double ratio = 1.0, std::string name = {});
  std::string_view class_name() const override { return "AspectContainer"; }

  double ratio() const { return _ratio; }
  void set_ratio(double ratio);
  StretchMode stretch_mode() const { return _mode; }
  void set_stretch_mode(StretchMode mode);
  void set_alignment(Alignment horizontal, Alignment vertical);

  // The rectangle a child with minimum `minimum` gets.
  Rect2 child_rect(Vec2 minimum) const;

 protected:
  Vec2 content_minimum_size() const override;
  bool minimum_follows_children() const override { return true; }
  void layout_children() override;

 private:
  double _ratio;
  StretchMode _mode = StretchMode::fit;
  Alignment _h_align = Alignment::center;
  Alignment _v_align = Alignment::center;
};

}  // namespace velkor::engine
