/*
 * Builds triangles for lines and for soft contour edges. stroke() cleans the points into _points,
 * finds a normal per segment, lays vertex rows across the line at each point and joins them with
 * connect(). The scratch vectors are reused by the next stroke, and _antialiased must be set
 * before row() and connect(), which take their column count from it. feather() uses none of this
 * state.
 */
#include "engine/stroke_builder.h"

#include <algorithm>
#include <cmath>

namespace velkor::engine {

namespace {

// Compared with squared lengths, so points closer than about 0.00003 px merge.
constexpr double SAME_POINT = 1e-9;

Vec2 perpendicular(Vec2 v) { return Vec2(-v.y, v.x); }

template <typename T>
T at_or_first(std::span<const T> values, size_t i, T fallback) {
  if (values.empty()) return fallback;
  // A list shorter than the points falls back to its first value: two colours for five points give
  // points 2 to 4 the first colour.
  return values.size() > i ? values[i] : values.front();
}

// The offset direction at a join, scaled so that it reaches a half-width of 1
// on both segments; false when the miter would be longer than the limit.
bool miter(Vec2 n0, Vec2 n1, Vec2& out) {
  Vec2 m = n0 + n1;
  const double len = m.length();
  // Opposite normals, where the line doubles back, cancel out and have no bisector.
  if (len < 1e-9) return false;
  m = m / len;
  const double cos_half = m.dot(n0);
  // The miter's length is 1 / cos_half: a right-angle turn gives 1.41, and turns sharper than
  // about 151 degrees pass the limit of 4.
  if (cos_half < 1.0 / StrokeBuilder::MITER_LIMIT) return false;
  out = m / cos_half;
  return true;
}

}  // namespace

// Vertices go from the +direction side to the other, the order connect() relies on to pair
// columns. The answer is the index of the row's first vertex.
int StrokeBuilder::row(const Point& p, Vec2 direction, TriangleList& out, bool faded) const {
  const int first = out.vertex_count();
  const Color clear = p.color.with_alpha(0.0f);
  const Color solid = faded ? clear : p.color;
  if (_antialiased) {
    out.vertices.push_back(make_vertex(p.at + direction * p.outer, clear));
    out.vertices.push_back(make_vertex(p.at + direction * p.core, solid));
    out.vertices.push_back(make_vertex(p.at - direction * p.core, solid));
    out.vertices.push_back(make_vertex(p.at - direction * p.outer, clear));
  } else {
    out.vertices.push_back(make_vertex(p.at + direction * p.outer, solid));
    out.vertices.push_back(make_vertex(p.at - direction * p.outer, solid));
  }
  return first;
}

void StrokeBuilder::connect(int from_row, int to_row, TriangleList& out) const {
  const int columns = _antialiased ? 4 : 2;
  for (int k = 0; k + 1 < columns; ++k) {
    const int a = from_row + k;
    const int b = from_row + k + 1;
    const int c = to_row + k + 1;
    const int d = to_row + k;
    out.indices.insert(out.indices.end(), {a, b, c, a, c, d});
  }
}

void StrokeBuilder::stroke(const Stroke& stroke, TriangleList& out) {
  _antialiased = stroke.antialiased;
  _points.clear();
  for (size_t i = 0; i < stroke.points.size(); ++i) {
    const Vec2 at = stroke.points[i];
    // A skipped point leaves its neighbours joined directly. Colours and widths are still looked
    // up by the original index, so they stay with their points.
    if (!std::isfinite(at.x) || !std::isfinite(at.y)) continue;
    if (!_points.empty() && (_points.back().at - at).length_squared() <= SAME_POINT) continue;
    Color color = at_or_first(stroke.colors, i, Color::white());
    double width = std::max(0.0, static_cast<double>(at_or_first(stroke.widths, i, 1.0f)));
    if (width < 1.0) {
      color.a *= static_cast<float>(width);
      width = 1.0;
    }
    Point p{at, color, 0.0, width * 0.5};
    if (_antialiased) {
      // A width of 3 gives core 1 and outer 2; a width of 1 has no core, only the two feathers.
      p.core = (width - 1.0) * 0.5;
      p.outer = (width + 1.0) * 0.5;
    }
    _points.push_back(p);
  }
  // A closing point that repeats the first would make a segment of no length, without a usable
  // normal.
  if (stroke.closed && _points.size() > 2 && (_points.back().at - _points.front().at).length_squared() <= SAME_POINT) {
    _points.pop_back();
  }
  const size_t n = _points.size();
  if (n < 2) return;
  // Two points cannot enclose anything, so they are drawn as an open line with caps.
  const bool closed = stroke.closed && n >= 3;
  const size_t segments = closed ? n : n - 1;
  _normals.resize(segments);
  for (size_t s = 0; s < segments; ++s) {
    _normals[s] = perpendicular((_points[(s + 1) % n].at - _points[s].at).normalized());
  }
  // Per point, the row where the incoming segment ends and the row where the outgoing one starts;
  // they are the same row except at a bevel.
  _in_rows.assign(n, -1);
  _out_rows.assign(n, -1);
  for (size_t i = 0; i < n; ++i) {
    const bool has_in = closed || i > 0;
    const bool has_out = closed || i + 1 < n;
    if (!has_in || !has_out) {
      const Vec2 normal = has_out ? _normals[i] : _normals[segments - 1];
      _in_rows[i] = _out_rows[i] = row(_points[i], normal, out);
      continue;
    }
    // On a closed stroke the index wraps, so point 0 takes the last segment as its incoming one.
    const Vec2 n0 = _normals[(i + segments - 1) % segments];
    const Vec2 n1 = _normals[i % segments];
    Vec2 direction;
    if (miter(n0, n1, direction)) {
      _in_rows[i] = _out_rows[i] = row(_points[i], direction, out);
    } else {
      _in_rows[i] = row(_points[i], n0, out);
      _out_rows[i] = row(_points[i], n1, out);
      connect(_in_rows[i], _out_rows[i], out);
    }
  }
  // Runs once all rows exist, because the closing segment ends at the row of point 0.
  for (size_t s = 0; s < segments; ++s) connect(_out_rows[s], _in_rows[(s + 1) % n], out);
  if (closed || !_antialiased) return;
  // Feathered caps: a faded row 1 px beyond each end.
  const Vec2 start_dir = (_points[0].at - _points[1].at).normalized();
  Point start = _points[0];
  start.at = start.at + start_dir;
  // The faded row comes first here and last at the other end, so both caps run in the line's
  // direction.
  connect(row(start, _normals[0], out, true), _out_rows[0], out);
  const Vec2 end_dir = (_points[n - 1].at - _points[n - 2].at).normalized();
  Point end = _points[n - 1];
  end.at = end.at + end_dir;
  connect(_in_rows[n - 1], row(end, _normals[segments - 1], out, true), out);
}

void StrokeBuilder::keep_room(size_t points) {
  _points.reserve(points);
  _normals.reserve(points);
  _in_rows.reserve(points);
  _out_rows.reserve(points);
}

void StrokeBuilder::release_room() {
  // Swapping with an empty vector gives the memory back; clear() would keep the capacity that
  // held_bytes() counts.
  std::vector<Point>().swap(_points);
  std::vector<Vec2>().swap(_normals);
  std::vector<int>().swap(_in_rows);
  std::vector<int>().swap(_out_rows);
}

size_t StrokeBuilder::held_bytes() const {
  return _points.capacity() * sizeof(Point) + _normals.capacity() * sizeof(Vec2) +
         (_in_rows.capacity() + _out_rows.capacity()) * sizeof(int);
}

void StrokeBuilder::feather(std::span<const Vec2> contour, std::span<const Color> colors, TriangleList& out) {
  const size_t n = contour.size();
  if (n < 3) return;
  double area = 0.0;
  for (size_t i = 0; i < n; ++i) area += contour[i].cross(contour[(i + 1) % n]);
  // Without area there is no telling which side is outside.
  if (std::abs(area) < 1e-12) return;
  // With y down, a positive sum runs clockwise on screen; the outside of each
  // edge is then to its left-hand normal's opposite.
  const double outward = area > 0 ? -1.0 : 1.0;
  const int first = out.vertex_count();
  for (size_t i = 0; i < n; ++i) {
    const Vec2 prev = contour[(i + n - 1) % n];
    const Vec2 next = contour[(i + 1) % n];
    const Vec2 n0 = perpendicular((contour[i] - prev).normalized()) * outward;
    const Vec2 n1 = perpendicular((next - contour[i]).normalized()) * outward;
    Vec2 direction;
    // A corner too sharp for miter() still gets a single vertex pair, pushed out along the
    // bisector by the limit, since the ring has no bevel rows.
    if (!miter(n0, n1, direction)) direction = (n0 + n1).normalized() * MITER_LIMIT;
    const Color color = at_or_first(colors, i, Color::white());
    out.vertices.push_back(make_vertex(contour[i], color));
    out.vertices.push_back(make_vertex(contour[i] + direction, color.with_alpha(0.0f)));
  }
  for (size_t i = 0; i < n; ++i) {
    // Even vertices lie on the contour and odd ones outside it; the modulo joins the last edge to
    // the first pair.
    const int a = first + static_cast<int>(i) * 2;
    const int b = first + static_cast<int>((i + 1) % n) * 2;
    out.indices.insert(out.indices.end(), {a, b, b + 1, a, b + 1, a + 1});
  }
}

}  // namespace velkor::engine
