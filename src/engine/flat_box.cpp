#include "engine/flat_box.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>
#include <vector>

#include "engine/canvas.h"

namespace velkor::engine {

namespace {

constexpr double HALF_PI = std::numbers::pi / 2.0;

// Point `t` (0..1) along corner `k`'s quarter, clockwise. The ends are exact
// so that straight edges stay straight.
Vec2 corner_point(Vec2 centre, Vec2 radii, size_t k, double t) {
  // Start directions of the quarters: left, up, right, down.
  static constexpr Vec2 FROM[4] = {{-1, 0}, {0, -1}, {1, 0}, {0, 1}};
  static constexpr Vec2 TO[4] = {{0, -1}, {1, 0}, {0, 1}, {-1, 0}};
  Vec2 unit;
  if (t <= 0.0) {
    unit = FROM[k];
  } else if (t >= 1.0) {
    unit = TO[k];
  } else {
    const double angle = std::numbers::pi + HALF_PI * (static_cast<double>(k) + t);
    unit = {std::cos(angle), std::sin(angle)};
  }
  return centre + unit * radii;
}

// Corners of up to this many points take their directions from a table made
// once, with the same arithmetic, since boxes are drawn by the hundred.
constexpr int TABLED_POINTS = 32;

// The unit directions of the n points of each corner, corner by corner.
const std::vector<Vec2>& corner_units(int n) {
  static const std::array<std::vector<Vec2>, TABLED_POINTS + 1> tables = [] {
    std::array<std::vector<Vec2>, TABLED_POINTS + 1> made;
    for (int count = 1; count <= TABLED_POINTS; ++count) {
      for (size_t k = 0; k < 4; ++k) {
        for (int i = 0; i < count; ++i) {
          const double t = count == 1 ? 0.5 : static_cast<double>(i) / (count - 1);
          made[static_cast<size_t>(count)].push_back(corner_point(Vec2(), Vec2(1, 1), k, t));
        }
      }
    }
    return made;
  }();
  return tables[static_cast<size_t>(n)];
}

}  // namespace

void FlatBox::set_border_width_all(double width) {
  for (Side side : {Side::left, Side::top, Side::right, Side::bottom}) set_border_width(side, width);
}

bool FlatBox::has_border() const {
  return std::any_of(_border.begin(), _border.end(), [](double w) { return w > 0.0; });
}

void FlatBox::set_corner_radius_all(double radius) {
  for (Corner c : {Corner::top_left, Corner::top_right, Corner::bottom_right, Corner::bottom_left}) {
    set_corner_radius(c, radius);
  }
}

bool FlatBox::has_shadow() const {
  return _shadow_color.a > 0.0f && (_shadow_size > 0.0 || _shadow_offset != Vec2());
}

std::array<double, 4> FlatBox::radii_for(Vec2 size) const {
  const double limit = std::max(0.0, std::min(size.x, size.y) / 2.0);
  std::array<double, 4> out{};
  for (size_t k = 0; k < 4; ++k) out[k] = std::min(_radius[k], limit);
  return out;
}

std::array<int, 4> FlatBox::points_per_corner(Vec2 size) const {
  const std::array<double, 4> radii = radii_for(size);
  std::array<int, 4> out{};
  for (size_t k = 0; k < 4; ++k) out[k] = radii[k] > 0.0 ? _corner_detail + 1 : 1;
  return out;
}

namespace {

// The rings' points, appended to `out`: what the public ring functions
// answer, written into buffers that draw() keeps, so that a box drawn every
// frame allocates nothing.
void append_ring(Rect2 rect, const std::array<Vec2, 4>& radii, const std::array<int, 4>& counts,
                 std::vector<Vec2>& out) {
  const std::array<Vec2, 4> centres{
      Vec2(rect.left() + radii[0].x, rect.top() + radii[0].y),
      Vec2(rect.right() - radii[1].x, rect.top() + radii[1].y),
      Vec2(rect.right() - radii[2].x, rect.bottom() - radii[2].y),
      Vec2(rect.left() + radii[3].x, rect.bottom() - radii[3].y),
  };
  out.reserve(out.size() + static_cast<size_t>(counts[0] + counts[1] + counts[2] + counts[3]));
  for (size_t k = 0; k < 4; ++k) {
    const int n = std::max(1, counts[k]);
    if (n <= TABLED_POINTS) {
      const Vec2* units = corner_units(n).data() + k * static_cast<size_t>(n);
      for (int i = 0; i < n; ++i) out.push_back(centres[k] + units[i] * radii[k]);
      continue;
    }
    for (int i = 0; i < n; ++i) {
      const double t = n == 1 ? 0.5 : static_cast<double>(i) / (n - 1);
      out.push_back(corner_point(centres[k], radii[k], k, t));
    }
  }
}

void append_rounded(const FlatBox& box, Rect2 rect, double grow, const std::array<int, 4>& counts,
                    std::vector<Vec2>& out) {
  const std::array<double, 4> radii = box.radii_for(rect.size);
  std::array<Vec2, 4> grown{};
  for (size_t k = 0; k < 4; ++k) {
    const double r = (radii[k] > 0.0 || counts[k] > 1) ? radii[k] + grow : 0.0;
    grown[k] = Vec2(r, r);
  }
  append_ring(rect.grow(grow), grown, counts, out);
}

void append_outer(const FlatBox& box, Rect2 rect, std::vector<Vec2>& out) {
  append_rounded(box, rect, 0.0, box.points_per_corner(rect.size), out);
}

void append_inner(const FlatBox& box, Rect2 rect, std::vector<Vec2>& out) {
  const double bl = box.border_width(Side::left);
  const double bt = box.border_width(Side::top);
  const double br = box.border_width(Side::right);
  const double bb = box.border_width(Side::bottom);
  // Borders wider than the box meet in the middle.
  const double left = std::min(rect.left() + bl, rect.right());
  const double right = std::max(rect.right() - br, left);
  const double top = std::min(rect.top() + bt, rect.bottom());
  const double bottom = std::max(rect.bottom() - bb, top);
  const Rect2 inner(left, top, right - left, bottom - top);
  const std::array<double, 4> r = box.radii_for(rect.size);
  const auto shrink = [](double radius, double by) { return std::max(0.0, radius - by); };
  const std::array<Vec2, 4> radii{
      Vec2(shrink(r[0], bl), shrink(r[0], bt)),
      Vec2(shrink(r[1], br), shrink(r[1], bt)),
      Vec2(shrink(r[2], br), shrink(r[2], bb)),
      Vec2(shrink(r[3], bl), shrink(r[3], bb)),
  };
  append_ring(inner, radii, box.points_per_corner(rect.size), out);
}

std::array<int, 4> shadow_counts(const FlatBox& box, Rect2 rect) {
  std::array<int, 4> counts = box.points_per_corner(rect.size);
  if (box.shadow_size() > 0.0) counts.fill(box.corner_detail() + 1);
  return counts;
}

void append_shadow_outer(const FlatBox& box, Rect2 rect, std::vector<Vec2>& out) {
  const Rect2 moved(rect.position + box.shadow_offset(), rect.size);
  append_rounded(box, moved, box.shadow_size(), shadow_counts(box, rect), out);
}

void append_shadow_inner(const FlatBox& box, Rect2 rect, std::vector<Vec2>& out) {
  const Rect2 moved(rect.position + box.shadow_offset(), rect.size);
  const std::array<double, 4> r = box.radii_for(rect.size);
  std::array<Vec2, 4> radii{};
  for (size_t k = 0; k < 4; ++k) radii[k] = Vec2(r[k], r[k]);
  append_ring(moved, radii, shadow_counts(box, rect), out);
}

void append_feather(const FlatBox& box, Rect2 rect, std::vector<Vec2>& out) {
  append_rounded(box, rect, box.anti_aliasing_size(), box.points_per_corner(rect.size), out);
}

template <typename Append>
std::vector<Vec2> collected(Append&& append) {
  std::vector<Vec2> out;
  append(out);
  return out;
}

}  // namespace

std::vector<Vec2> FlatBox::ring(Rect2 rect, const std::array<Vec2, 4>& radii, const std::array<int, 4>& counts) {
  return collected([&](std::vector<Vec2>& out) { append_ring(rect, radii, counts, out); });
}

std::vector<Vec2> FlatBox::rounded(Rect2 rect, double grow, const std::array<int, 4>& counts) const {
  return collected([&](std::vector<Vec2>& out) { append_rounded(*this, rect, grow, counts, out); });
}

std::vector<Vec2> FlatBox::outer_ring(Rect2 rect) const {
  return collected([&](std::vector<Vec2>& out) { append_outer(*this, rect, out); });
}

std::vector<Vec2> FlatBox::inner_ring(Rect2 rect) const {
  return collected([&](std::vector<Vec2>& out) { append_inner(*this, rect, out); });
}

std::vector<Vec2> FlatBox::shadow_outer_ring(Rect2 rect) const {
  return collected([&](std::vector<Vec2>& out) { append_shadow_outer(*this, rect, out); });
}

std::vector<Vec2> FlatBox::shadow_inner_ring(Rect2 rect) const {
  return collected([&](std::vector<Vec2>& out) { append_shadow_inner(*this, rect, out); });
}

std::vector<Vec2> FlatBox::feather_ring(Rect2 rect) const {
  return collected([&](std::vector<Vec2>& out) { append_feather(*this, rect, out); });
}

namespace {

// Triangles for one draw call: rings appended as points with a colour each.
// One per thread, reused, so that boxes drawn every frame allocate nothing
// once it has grown.
// Room for the largest box whose corners come from the tables: six rings
// (the shadow's two, the outer, the inner twice, the feather) of four corners
// of TABLED_POINTS points each, with the fans and bands between them (at
// most four indices a point). A box of finer corners than that grows it.
constexpr size_t KEPT_MESH_POINTS = 6 * 4 * TABLED_POINTS;
constexpr size_t KEPT_MESH_INDICES = 4 * KEPT_MESH_POINTS;

struct Mesh {
  std::vector<Vec2> points;
  std::vector<Color> colors;
  std::vector<int> indices;

  // With its room taken once, so that the first larger box a screen draws
  // mid-frame finds it.
  Mesh() {
    points.reserve(KEPT_MESH_POINTS);
    colors.reserve(KEPT_MESH_POINTS);
    indices.reserve(KEPT_MESH_INDICES);
  }

  void clear() {
    points.clear();
    colors.clear();
    indices.clear();
  }
  // Appends a ring through `append` in `color`; answers its first point and count.
  template <typename Append>
  std::pair<int, int> add_ring(Color color, Append&& append) {
    const int first = static_cast<int>(points.size());
    append(points);
    const int count = static_cast<int>(points.size()) - first;
    colors.insert(colors.end(), static_cast<size_t>(count), color);
    return {first, count};
  }
  // A convex ring filled from its first point.
  void fan(int first, int count) {
    for (int i = 1; i + 1 < count; ++i) {
      indices.insert(indices.end(), {first, first + i, first + i + 1});
    }
  }
  // The band between two rings of `count` points each, point for point.
  void band(int a, int b, int count) {
    for (int i = 0; i < count; ++i) {
      const int j = (i + 1) % count;
      indices.insert(indices.end(), {a + i, a + j, b + i, b + i, a + j, b + j});
    }
  }
};

}  // namespace

// Shadow, fill, border, then the feather around the outer edge, in one list
// of triangles.
void FlatBox::draw(Canvas& canvas, Rect2 rect) const {
  if (!rect.has_area()) return;
  thread_local Mesh mesh;
  mesh.clear();
  if (has_shadow()) {
    const auto [a, n] = mesh.add_ring(_shadow_color, [&](auto& out) { append_shadow_inner(*this, rect, out); });
    mesh.fan(a, n);
    if (_shadow_size > 0.0) {
      const int b = mesh.add_ring(_shadow_color.with_alpha(0.0f),
                                  [&](auto& out) { append_shadow_outer(*this, rect, out); }).first;
      mesh.band(a, b, n);
    }
  }
  const bool border = has_border();
  const auto [o, n] = mesh.add_ring(border ? _border_color : _bg_color, [&](auto& out) { append_outer(*this, rect, out); });
  if (border) {
    const int i = mesh.add_ring(_border_color, [&](auto& out) { append_inner(*this, rect, out); }).first;
    mesh.band(o, i, n);
    if (_draw_center) mesh.fan(mesh.add_ring(_bg_color, [&](auto& out) { append_inner(*this, rect, out); }).first, n);
  } else if (_draw_center) {
    mesh.fan(o, n);
  }
  if (_anti_aliased && _aa_size > 0.0 && (border || _draw_center)) {
    const Color edge = border ? _border_color : _bg_color;
    const int f = mesh.add_ring(edge.with_alpha(0.0f), [&](auto& out) { append_feather(*this, rect, out); }).first;
    mesh.band(o, f, n);
  }
  if (mesh.indices.empty()) return;
  canvas.draw_triangles(nullptr, mesh.points, {}, mesh.colors, mesh.indices);
}

}  // namespace velkor::engine
