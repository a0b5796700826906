/*
 * Wraps children into rows and places them. Both the minimum size and the layout get their rows
 * from rows() at the current width, so the height asked for matches the rows placed. A width
 * change in on_resized() asks for a new minimum, because other wrapping means another height.
 */
#include "engine/flow_container.h"

#include <algorithm>
#include <cmath>

namespace velkor::engine {

namespace {
constexpr std::string_view FLOW_TYPES[] = {"FlowContainer"};
}  // namespace

FlowContainer::FlowContainer(std::string name) : Control(std::move(name)) {
  set_mouse_filter(MouseFilter::pass);
}

void FlowContainer::set_alignment(Alignment alignment) {
  if (_alignment == alignment) return;
  _alignment = alignment;
  queue_layout();
}

void FlowContainer::set_separation(double h, double v) {
  set_constant_override("h_separation", h);
  set_constant_override("v_separation", v);
}

std::span<const std::string_view> FlowContainer::theme_types() const {
  return FLOW_TYPES;
}

std::vector<FlowContainer::Row> FlowContainer::rows(double width) const {
  const double hsep = h_separation();
  std::vector<Row> out;
  for (Control* c : layout_children_list()) {
    const Vec2 minimum = c->minimum_size();
    // A row is opened only when a child is about to go in, so no row is empty and a child wider
    // than the limit gets a row to itself. At width 100 with separation 10, children of 40, 40 and
    // 30 give a row of 90, then one of 30, as 90 + 10 + 30 passes 100.
    if (out.empty() ||
        (width > 0.0 && !out.back().children.empty() && out.back().width + hsep + minimum.x > width)) {
      out.emplace_back();
    }
    Row& row = out.back();
    row.width += (row.children.empty() ? 0.0 : hsep) + minimum.x;
    row.height = std::max(row.height, minimum.y);
    row.children.push_back(c);
  }
  return out;
}

Vec2 FlowContainer::content_minimum_size() const {
  double widest = 0.0;
  for (const Control* c : layout_children_list()) widest = std::max(widest, c->minimum_size().x);
  const std::vector<Row> laid = rows(size().x);
  double height = 0.0;
  for (const Row& row : laid) height += row.height;
  if (laid.size() > 1) height += v_separation() * static_cast<double>(laid.size() - 1);
  return {widest, height};
}

void FlowContainer::layout_children() {
  const double hsep = h_separation();
  const double vsep = v_separation();
  double y = 0.0;
  for (const Row& row : rows(size().x)) {
    const double spare = std::max(0.0, size().x - row.width);
    // Rounding the centred start down keeps it on a whole pixel: a spare of 15 starts the row at
    // 7.
    double x = _alignment == Alignment::center ? std::floor(spare / 2.0)
                                               : (_alignment == Alignment::end ? spare : 0.0);
    for (Control* c : row.children) {
      const double width = c->minimum_size().x;
      fit_child_in_rect(*c, Rect2(x, y, width, row.height));
      x += width + hsep;
    }
    y += row.height + vsep;
  }
}

void FlowContainer::on_resized() {
  // A change of height alone stops here; otherwise the new minimum height could set off another
  // round of measuring.
  if (size().x == _measured_width) return;
  _measured_width = size().x;
  update_minimum_size();  // the rows, and so the height, follow the width
}

}  // namespace velkor::engine
