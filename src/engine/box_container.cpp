/*
 * Measures and places children in a row or column. The same code serves both directions by
 * splitting sizes into a part along the box and a part across it. Both the minimum size and the
 * layout start from the same list of children and the same separation, so a box at its minimum
 * size has exactly the room its children need.
 */
#include "engine/box_container.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace velkor::engine {

namespace {

constexpr std::string_view HBOX_TYPES[] = {"HBoxContainer", "BoxContainer"};
constexpr std::string_view VBOX_TYPES[] = {"VBoxContainer", "BoxContainer"};

double along(Vec2 v, bool vertical) {
  return vertical ? v.y : v.x;
}
double across(Vec2 v, bool vertical) {
  return vertical ? v.x : v.y;
}

}  // namespace

BoxContainer::BoxContainer(Orientation orientation, std::string name)
    : Control(std::move(name)), _orientation(orientation) {
  set_mouse_filter(MouseFilter::pass);
}

void BoxContainer::set_orientation(Orientation orientation) {
  if (_orientation == orientation) return;
  _orientation = orientation;
  propagate_theme_changed();  // the theme type follows the orientation
}

void BoxContainer::set_alignment(Alignment alignment) {
  if (_alignment == alignment) return;
  _alignment = alignment;
  queue_layout();
}

std::span<const std::string_view> BoxContainer::theme_types() const {
  if (is_vertical()) return VBOX_TYPES;
  return HBOX_TYPES;
}

Vec2 BoxContainer::content_minimum_size() const {
  const bool vertical = is_vertical();
  double main = 0.0;
  double cross = 0.0;
  int count = 0;
  for (const Control* c : layout_children_list()) {
    // Lengths add up and thickness takes the largest: children of 30x10 and 50x20 with a
    // separation of 4 make a row of 84x20.
    const Vec2 minimum = c->minimum_size();
    main += along(minimum, vertical);
    cross = std::max(cross, across(minimum, vertical));
    ++count;
  }
  if (count > 1) main += separation() * (count - 1);
  return vertical ? Vec2(cross, main) : Vec2(main, cross);
}

void BoxContainer::layout_children() {
  const std::vector<Control*> children = layout_children_list();
  // Also protects the gap count below, where size() - 1 on an empty list would wrap round to a
  // huge number.
  if (children.empty()) return;
  const bool vertical = is_vertical();
  const double sep = separation();
  const double length = along(size(), vertical);
  const double thickness = across(size(), vertical);

  struct Slot {
    double minimum;
    double length;
    bool stretching;
  };
  std::vector<Slot> slots;
  slots.reserve(children.size());
  double fixed = sep * static_cast<double>(children.size() - 1);
  double pool = 0.0;  // what the stretching children share
  double ratio_total = 0.0;
  for (const Control* c : children) {
    const double minimum = along(c->minimum_size(), vertical);
    const bool expands = has_flag(vertical ? c->v_size_flags() : c->h_size_flags(), SizeFlags::expand);
    fixed += minimum;
    if (expands) {
      pool += minimum;
      ratio_total += c->stretch_ratio();
    }
    slots.push_back({minimum, minimum, expands});
  }
  // The pool is the stretching children's own minimums plus whatever is left over, which is
  // negative when the box is too small.
  pool += length - fixed;

  // Share by ratio; a child whose share falls below its minimum keeps the
  // minimum and leaves the pool, and the rest is shared again.
  const bool stretched = ratio_total > 0.0;
  // With length 200, no separation, equal ratios and minimums of 20 and 120, the pool is 200 and
  // each share 100. The second child keeps 120 and leaves, and the first gets the remaining 80.
  // Each pass settles or removes one child, so the loop ends.
  while (ratio_total > 0.0) {
    bool settled = true;
    for (size_t i = 0; i < slots.size(); ++i) {
      if (!slots[i].stretching) continue;
      const double share = pool * children[i]->stretch_ratio() / ratio_total;
      if (share < slots[i].minimum) {
        slots[i].stretching = false;
        slots[i].length = slots[i].minimum;
        ratio_total -= children[i]->stretch_ratio();
        pool -= slots[i].minimum;
        settled = false;
        // Pool and ratio total have changed, so shares given earlier in this pass are stale and
        // are worked out again.
        break;
      }
      slots[i].length = share;
    }
    if (settled) break;
  }

  double at = 0.0;
  // Remembered from before the loop, as ratio_total can drop to 0 once children leave the pool.
  if (!stretched) {
    const double spare = length - fixed;
    // Rounded down to a whole unit: a spare 15 starts at 7. When the children do not fit, spare is
    // negative and the row starts before 0.
    if (_alignment == Alignment::center) at = std::floor(spare / 2.0);
    if (_alignment == Alignment::end) at = spare;
  }
  for (size_t i = 0; i < children.size(); ++i) {
    const Rect2 slot =
        vertical ? Rect2(0.0, at, thickness, slots[i].length) : Rect2(at, 0.0, slots[i].length, thickness);
    fit_child_in_rect(*children[i], slot);
    at += slots[i].length + sep;
  }
}

}  // namespace velkor::engine
