#pragma once

#include <span>
#include <string>

#include "engine/control.h"

namespace velkor::engine {

// A row (horizontal) or column (vertical) of children at their minimum
// sizes, `separation` apart. Children that expand share the spare space by
// stretch ratio; a child whose share would be below its minimum keeps its
// minimum and leaves the sharing. When nothing expands, the row sits at the
// start, centre or end (alignment). Hidden children take no space.
class BoxContainer : public Control {
 public:
  enum class Orientation : uint8_t { horizontal, vertical };
  enum class Alignment : uint8_t { begin, center, end };

  explicit BoxContainer(Orientation orientation = Orientation::horizontal, std::string name = {});
  std::string_view class_name() const override {
    return _orientation == Orientation::vertical ? "VBoxContainer" : "HBoxContainer";
  }

  Orientation orientation() const { return _orientation; }
  void set_orientation(Orientation orientation);
  bool is_vertical() const { return _orientation == Orientation::vertical; }
  Alignment alignment() const { return _alignment; }
  void set_alignment(Alignment alignment);
  // The theme's "separation" constant (an override sets it per box).
  double separation() const { return theme_constant("separation"); }
  void set_separation(double separation) { set_constant_override("separation", separation); }

  std::span<const std::string_view> theme_types() const override;

 protected:
  Vec2 content_minimum_size() const override;
  bool minimum_follows_children() const override { return true; }
  void layout_children() override;

 private:
  Orientation _orientation;
  Alignment _alignment = Alignment::begin;
};

}  // namespace velkor::engine
