#include "engine/aspect_container.h"

#include <algorithm>

namespace velkor::engine {

namespace {

double aligned(AspectContainer::Alignment alignment, double spare) {
  switch (alignment) {
    case AspectContainer::Alignment::begin:
      return 0.0;
    case AspectContainer::Alignment::center:
      return spare / 2.0;
    case AspectContainer::Alignment::end:
      return spare;
  }
  return 0.0;
}

}  // namespace

AspectContainer::AspectContainer(double ratio, std::string name)
    : Control(std::move(name)), _ratio(ratio > 0.0 ? ratio : 1.0) {
  set_mouse_filter(MouseFilter::pass);
}

void AspectContainer::set_ratio(double ratio) {
  if (!(ratio > 0.0) || ratio == _ratio) return;
  _ratio = ratio;
  queue_layout();
}

void AspectContainer::set_stretch_mode(StretchMode mode) {
  _mode = mode;
  queue_layout();
}

void AspectContainer::set_alignment(Alignment horizontal, Alignment vertical) {
  _h_align = horizontal;
  _v_align = vertical;
  queue_layout();
}

Rect2 AspectContainer::child_rect(Vec2 minimum) const {
  const Vec2 area = size();
  const bool wider = area.y > 0.0 && area.x / area.y > _ratio;
  Vec2 s;
  switch (_mode) {
    case StretchMode::width_controls_height:
      s = {area.x, area.x / _ratio};
      break;
    case StretchMode::height_controls_width:
      s = {area.y * _ratio, area.y};
      break;
    case StretchMode::fit:
      s = wider ? Vec2(area.y * _ratio, area.y) : Vec2(area.x, area.x / _ratio);
      break;
    case StretchMode::cover:
      s = wider ? Vec2(area.x, area.x / _ratio) : Vec2(area.y * _ratio, area.y);
      break;
  }
  s = Vec2(std::max(s.x, minimum.x), std::max(s.y, minimum.y));
  return Rect2(aligned(_h_align, area.x - s.x), aligned(_v_align, area.y - s.y), s.x, s.y);
}

Vec2 AspectContainer::content_minimum_size() const {
  Vec2 out;
  for (const Control* c : layout_children_list()) {
    const Vec2 minimum = c->minimum_size();
    out = Vec2(std::max(out.x, minimum.x), std::max(out.y, minimum.y));
  }
  return out;
}

void AspectContainer::layout_children() {
  for (Control* c : layout_children_list()) fit_child_in_rect(*c, child_rect(c->minimum_size()));
}

}  // namespace velkor::engine
