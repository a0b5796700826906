#pragma once

#include <span>
#include <string>
#include <vector>

#include "engine/control.h"

namespace velkor::engine {

// Children at their minimum sizes in rows that wrap at its width; each row
// as tall as its tallest child and aligned at the start, centre or end (a
// single short row centred). Its minimum height is the rows' height at its
// current width, so it settles like a wrapping label.
class FlowContainer : public Control {
 public:
  enum class Alignment : uint8_t { begin, center, end };

  explicit FlowContainer(std::string name = {});
  std::string_view class_name() const override { return "FlowContainer"; }

  Alignment alignment() const { return _alignment; }
  void set_alignment(Alignment alignment);
  double h_separation() const { return theme_constant("h_separation"); }
  double v_separation() const { return theme_constant("v_separation"); }
  void set_separation(double h, double v);
  // How many rows the children take at the current width.
  int row_count() const { return static_cast<int>(rows(size().x).size()); }

  std::span<const std::string_view> theme_types() const override;

 protected:
  Vec2 content_minimum_size() const override;
  bool minimum_follows_children() const override { return true; }
  void layout_children() override;
  void on_resized() override;

 private:
  struct Row {
    std::vector<Control*> children;
    double width = 0.0;
    double height = 0.0;
  };
  // Rows at `width` (no limit when it is not positive).
  std::vector<Row> rows(double width) const;

  Alignment _alignment = Alignment::begin;
  double _measured_width = -1.0;
};

}  // namespace velkor::engine
