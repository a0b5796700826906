/*
 * Places children in a grid in two stages: every column and row is measured from the children's
 * minimum sizes, then the cells are filled row by row. The minimum size and the layout use the
 * same measuring step on the same list of children, so they agree on the tracks. Spare space is
 * shared out in the layout alone and does not feed back into the minimum.
 */
#include "engine/grid_container.h"

#include <algorithm>
#include <numeric>

namespace velkor::engine {

namespace {

constexpr std::string_view GRID_TYPES[] = {"GridContainer"};

// Grows the tracks marked in `grows` so that all tracks fill `length`: the
// spare space is shared equally; a track whose share is below its minimum
// keeps it and leaves the sharing.
void share_spare(std::vector<double>& tracks, const std::vector<bool>& grows, double length) {
  std::vector<bool> sharing = grows;
  double pool = length;
  int count = 0;
  for (size_t i = 0; i < tracks.size(); ++i) {
    if (sharing[i]) {
      ++count;
    } else {
      pool -= tracks[i];
    }
  }
  // A round either settles or removes at least one track, so the loop ends. Minimums 50, 10 and 10
  // in a length of 90 start with a share of 30; the first track leaves with its 50, and the other
  // two get 20 each. If the minimums do not fit at all, every track keeps its own and the sum
  // exceeds `length`.
  while (count > 0) {
    const double share = pool / count;
    bool settled = true;
    for (size_t i = 0; i < tracks.size(); ++i) {
      if (!sharing[i] || share >= tracks[i]) continue;
      sharing[i] = false;
      pool -= tracks[i];
      --count;
      settled = false;
    }
    if (!settled) continue;
    for (size_t i = 0; i < tracks.size(); ++i) {
      if (sharing[i]) tracks[i] = share;
    }
    break;
  }
}

double sum_with_gaps(const std::vector<double>& tracks, double gap) {
  // Without this check size() - 1 would wrap around. Three tracks of 10 with a gap of 4 give 38.
  if (tracks.empty()) return 0.0;
  return std::accumulate(tracks.begin(), tracks.end(), 0.0) + gap * static_cast<double>(tracks.size() - 1);
}

}  // namespace

GridContainer::GridContainer(int columns, std::string name)
    : Control(std::move(name)), _columns(std::max(1, columns)) {
  set_mouse_filter(MouseFilter::pass);
}

void GridContainer::set_columns(int columns) {
  columns = std::max(1, columns);
  if (_columns == columns) return;
  _columns = columns;
  update_minimum_size();
  queue_layout();
}

void GridContainer::set_separation(double h, double v) {
  // These are the names h_separation() and v_separation() look up, so they must stay the same in
  // both places.
  set_constant_override("h_separation", h);
  set_constant_override("v_separation", v);
}

std::span<const std::string_view> GridContainer::theme_types() const {
  return GRID_TYPES;
}

GridContainer::Tracks GridContainer::measure(const std::vector<Control*>& children) const {
  Tracks t;
  // Fewer children than columns make fewer tracks, so unused columns add no gaps.
  const size_t columns = std::min(static_cast<size_t>(_columns), children.size());
  // Rounds up: 7 children in 3 columns need (7 + 2) / 3 = 3 rows. No children means no columns,
  // which must not reach the division.
  const size_t rows = columns == 0 ? 0 : (children.size() + columns - 1) / columns;
  t.widths.assign(columns, 0.0);
  t.heights.assign(rows, 0.0);
  t.wide.assign(columns, false);
  t.tall.assign(rows, false);
  for (size_t i = 0; i < children.size(); ++i) {
    const size_t column = i % columns;
    const size_t row = i / columns;
    const Vec2 minimum = children[i]->minimum_size();
    t.widths[column] = std::max(t.widths[column], minimum.x);
    t.heights[row] = std::max(t.heights[row], minimum.y);
    if (has_flag(children[i]->h_size_flags(), SizeFlags::expand)) t.wide[column] = true;
    if (has_flag(children[i]->v_size_flags(), SizeFlags::expand)) t.tall[row] = true;
  }
  return t;
}

Vec2 GridContainer::content_minimum_size() const {
  const Tracks t = measure(layout_children_list());
  return {sum_with_gaps(t.widths, h_separation()), sum_with_gaps(t.heights, v_separation())};
}

void GridContainer::layout_children() {
  const std::vector<Control*> children = layout_children_list();
  if (children.empty()) return;
  Tracks t = measure(children);
  const double hsep = h_separation();
  const double vsep = v_separation();
  // The gaps come off first: 100 wide with three columns and a gap of 5 leaves 90 for the tracks.
  share_spare(t.widths, t.wide, size().x - hsep * static_cast<double>(t.widths.size() - 1));
  share_spare(t.heights, t.tall, size().y - vsep * static_cast<double>(t.heights.size() - 1));
  const size_t columns = t.widths.size();
  double y = 0.0;
  for (size_t row = 0; row < t.heights.size(); ++row) {
    double x = 0.0;
    for (size_t column = 0; column < columns; ++column) {
      const size_t i = row * columns + column;
      // The last row may be short.
      if (i >= children.size()) break;
      fit_child_in_rect(*children[i], Rect2(x, y, t.widths[column], t.heights[row]));
      x += t.widths[column] + hsep;
    }
    y += t.heights[row] + vsep;
  }
}

}  // namespace velkor::engine
