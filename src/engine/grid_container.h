#pragma once

#include <span>
#include <string>
#include <vector>

#include "engine/control.h"

namespace velkor::engine {

// Children in rows of `columns` cells, in order. A column is as wide as its
// widest child's minimum, a row as tall as its tallest; columns holding a
// child that expands horizontally share the spare width equally (rows the
// spare height likewise), each keeping at least its minimum. The column
// count may change at any time.
class GridContainer : public Control {
 public:
  explicit GridContainer(int columns = 1, std::string name = {});
  std::string_view class_name() const override { return "GridContainer"; }

  int columns() const { return _columns; }
  void set_columns(int columns);
  double h_separation() const { return theme_constant("h_separation"); }
  double v_separation() const { return theme_constant("v_separation"); }
  void set_separation(double h, double v);

  std::span<const std::string_view> theme_types() const override;

 protected:
  Vec2 content_minimum_size() const override;
  bool minimum_follows_children() const override { return true; }
  void layout_children() override;

 private:
  struct Tracks {
    std::vector<double> widths;
    std::vector<double> heights;
    std::vector<bool> wide;  // per column: a child expands horizontally
    std::vector<bool> tall;  // per row: a child expands vertically
  };
  Tracks measure(const std::vector<Control*>& children) const;

  int _columns;
};

}  // namespace velkor::engine
