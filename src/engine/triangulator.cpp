/*
 * Turns polygons into triangle indices by ear clipping. triangulate() drops repeated points,
 * rejects contours that have no area or touch themselves, orders the rest for positive area and
 * passes them to clip_ears(). With holes, each contour goes through the same checks, holes are
 * given negative area, and each is spliced into the outer contour over a bridge walked both ways,
 * which leaves one contour to clip. Indices refer to the caller's points throughout, never to the
 * cleaned copy.
 */
#include "engine/triangulator.h"

#include <algorithm>
#include <cmath>
#include <numeric>

namespace velkor::engine {

namespace {

constexpr double EPSILON = 1e-9;

// Twice the signed area of a, b, c, positive for a clockwise turn on screen: (0,0), (1,0), (1,1)
// gives 1.
double cross3(Vec2 a, Vec2 b, Vec2 c) { return (b - a).cross(c - a); }

// Including the boundary.
bool in_triangle(Vec2 p, Vec2 a, Vec2 b, Vec2 c) {
  // Needs a, b, c in positive winding; in the reverse order, interior points give negative values
  // and are refused. The tolerance counts points on an edge as inside, so an ear touching another
  // vertex is not cut.
  return cross3(a, b, p) >= -EPSILON && cross3(b, c, p) >= -EPSILON && cross3(c, a, p) >= -EPSILON;
}

// Compares the coordinate ranges only, so the caller must already know that p lies on the line
// through a and b.
bool on_segment(Vec2 p, Vec2 a, Vec2 b) {
  return std::min(a.x, b.x) - EPSILON <= p.x && p.x <= std::max(a.x, b.x) + EPSILON &&
         std::min(a.y, b.y) - EPSILON <= p.y && p.y <= std::max(a.y, b.y) + EPSILON;
}

int sign(double v) { return v > EPSILON ? 1 : (v < -EPSILON ? -1 : 0); }

bool segments_touch(Vec2 a, Vec2 b, Vec2 c, Vec2 d) {
  const int d1 = sign(cross3(a, b, c));
  const int d2 = sign(cross3(a, b, d));
  const int d3 = sign(cross3(c, d, a));
  const int d4 = sign(cross3(c, d, b));
  // A crossing needs c and d on different sides of ab, and a and b on different sides of cd.
  // Collinear edges, where all four signs are 0, are left to the tests below.
  if (d1 != d2 && d3 != d4 && d1 * d2 <= 0 && d3 * d4 <= 0 && (d1 || d2) && (d3 || d4)) return true;
  if (d1 == 0 && on_segment(c, a, b)) return true;
  if (d2 == 0 && on_segment(d, a, b)) return true;
  if (d3 == 0 && on_segment(a, c, d)) return true;
  if (d4 == 0 && on_segment(b, c, d)) return true;
  return false;
}

// The contour's indices without repeated neighbours (the closing point too),
// written into `order`; empty when a point is not finite.
void distinct_order(std::span<const Vec2> points, int base, std::vector<int>& order) {
  order.clear();
  for (int i = 0; i < static_cast<int>(points.size()); ++i) {
    const Vec2 p = points[i];
    if (!std::isfinite(p.x) || !std::isfinite(p.y)) {
      order.clear();
      return;
    }
    // Measured from the last point kept, not the last one read, so a run of tiny moves yields a
    // new point once it has gone far enough.
    if (!order.empty() && (points[order.back() - base] - p).length_squared() <= EPSILON * EPSILON) continue;
    order.push_back(i + base);
  }
  // The contour closes by itself, so a last point equal to the first would add an edge of no
  // length.
  while (order.size() > 1 &&
         (points[order.back() - base] - points[order.front() - base]).length_squared() <= EPSILON * EPSILON) {
    order.pop_back();
  }
}

std::vector<int> distinct_order(std::span<const Vec2> points, int base) {
  std::vector<int> order;
  distinct_order(points, base, order);
  return order;
}

void gather(std::span<const Vec2> points, const std::vector<int>& order, int base, std::vector<Vec2>& out) {
  out.clear();
  for (int i : order) out.push_back(points[i - base]);
}

// A simple polygon's scratch, kept per thread, so that shapes filled every
// frame allocate nothing once the buffers have grown.
thread_local std::vector<int> scratch_order;
thread_local std::vector<Vec2> scratch_contour;

std::vector<Vec2> gather(std::span<const Vec2> points, const std::vector<int>& order, int base) {
  std::vector<Vec2> out;
  out.reserve(order.size());
  gather(points, order, base, out);
  return out;
}

}  // namespace

double Triangulator::signed_area(std::span<const Vec2> polygon) {
  double sum = 0.0;
  // The modulo joins the last point to the first; without points the loop does not run and the
  // area is 0. The square (0,0), (1,0), (1,1), (0,1) sums to 2 and gives 1.
  for (size_t i = 0; i < polygon.size(); ++i) sum += polygon[i].cross(polygon[(i + 1) % polygon.size()]);
  return sum * 0.5;
}

// Compares every pair of edges, so the cost grows with the square of the point count. Repeated
// neighbours must be gone beforehand: the edges on both sides of a repeated point would count as
// touching.
bool Triangulator::is_simple(std::span<const Vec2> polygon) {
  const size_t n = polygon.size();
  for (size_t i = 0; i < n; ++i) {
    const Vec2 a = polygon[i];
    const Vec2 b = polygon[(i + 1) % n];
    for (size_t j = i + 1; j < n; ++j) {
      const bool adjacent = j == i + 1 || (i == 0 && j == n - 1);
      const Vec2 c = polygon[j];
      const Vec2 d = polygon[(j + 1) % n];
      if (adjacent) {
        // Neighbours share one point; they must not fold back over each other.
        const Vec2 far = j == i + 1 ? d : c;
        const Vec2 other = j == i + 1 ? a : b;
        const Vec2 shared = j == i + 1 ? b : a;
        // On one line and pointing the same way from the shared point means that one edge runs
        // back over the other. A straight continuation has a negative dot product and passes.
        if (sign(cross3(other, shared, far)) == 0 && (far - shared).dot(other - shared) > 0) return false;
        continue;
      }
      if (segments_touch(a, b, c, d)) return false;
    }
  }
  return true;
}

bool Triangulator::clip_ears(std::span<const Vec2> points, std::vector<int>& order, std::vector<int>& indices) {
  const size_t start = indices.size();
  // Takes back the triangles appended so far, but keeps what the caller had in `indices` before
  // the call.
  const auto fail = [&] {
    indices.resize(start);
    return false;
  };
  size_t misses = 0;
  size_t i = 0;
  while (order.size() > 3) {
    // Misses count the corners refused since the last removal. More of them than points left means
    // a full round found no ear, and without this test the loop would not end.
    if (misses > order.size()) return fail();
    const size_t n = order.size();
    i %= n;
    const int ia = order[(i + n - 1) % n];
    const int ib = order[i];
    const int ic = order[(i + 1) % n];
    const Vec2 a = points[ia];
    const Vec2 b = points[ib];
    const Vec2 c = points[ic];
    const double turn = cross3(a, b, c);
    if (std::abs(turn) <= EPSILON) {  // a point on a straight line or a spike: no area to lose
      order.erase(order.begin() + static_cast<ptrdiff_t>(i));
      misses = 0;
      continue;
    }
    // A reflex corner is never an ear, and its triangle has the wrong winding for in_triangle(),
    // so the search below is skipped for it.
    bool ear = turn > 0;
    for (size_t k = 0; ear && k < n; ++k) {
      const Vec2 p = points[order[k]];
      if (p == a || p == b || p == c) continue;  // bridged holes repeat their ends
      if (in_triangle(p, a, b, c)) ear = false;
    }
    if (!ear) {
      ++i;
      ++misses;
      continue;
    }
    indices.insert(indices.end(), {ia, ib, ic});
    // After the removal, i names the following point, so it is not advanced. A square in the order
    // 0 1 2 3 gives 3 0 1 first and leaves 1 2 3 for the end.
    order.erase(order.begin() + static_cast<ptrdiff_t>(i));
    misses = 0;
  }
  if (order.size() == 3) {
    const double turn = cross3(points[order[0]], points[order[1]], points[order[2]]);
    if (turn > EPSILON) indices.insert(indices.end(), {order[0], order[1], order[2]});
  }
  if (indices.size() == start) return fail();
  return true;
}

void Triangulator::keep_room(size_t points) {
  scratch_order.reserve(points);
  scratch_contour.reserve(points);
}

bool Triangulator::triangulate(std::span<const Vec2> polygon, std::vector<int>& indices) {
  std::vector<int>& order = scratch_order;
  std::vector<Vec2>& contour = scratch_contour;
  distinct_order(polygon, 0, order);
  if (order.size() < 3) return false;
  gather(polygon, order, 0, contour);
  const double area = signed_area(contour);
  if (std::abs(area) <= EPSILON || !is_simple(contour)) return false;
  // Only the order is turned round; the points stay put, so the indices still fit the caller's
  // polygon.
  if (area < 0) std::reverse(order.begin(), order.end());
  // The order holds indices into `polygon`, so that is what goes along, not the shorter `contour`.
  return clip_ears(polygon, order, indices);
}

bool Triangulator::triangulate_with_holes(std::span<const Vec2> outer, std::span<const std::vector<Vec2>> holes,
                                          std::vector<int>& indices) {
  if (holes.empty()) return triangulate(outer, indices);
  std::vector<Vec2> points(outer.begin(), outer.end());
  std::vector<int> order = distinct_order(outer, 0);
  if (order.size() < 3) return false;
  {
    const std::vector<Vec2> contour = gather(outer, order, 0);
    const double area = signed_area(contour);
    if (std::abs(area) <= EPSILON || !is_simple(contour)) return false;
    if (area < 0) std::reverse(order.begin(), order.end());
  }
  struct Hole {
    std::vector<int> order;
    int rightmost;  // index into `order`
  };
  std::vector<Hole> pending;
  for (const std::vector<Vec2>& hole : holes) {
    // Where this hole's points begin in `points`: after 4 outer points and a first hole of 3, the
    // holes start at 4 and 7.
    const int base = static_cast<int>(points.size());
    points.insert(points.end(), hole.begin(), hole.end());
    std::vector<int> hole_order = distinct_order(hole, base);
    // One unusable hole fails the whole shape, before any index has been appended.
    if (hole_order.size() < 3) return false;
    const std::vector<Vec2> contour = gather(hole, hole_order, base);
    const double area = signed_area(contour);
    if (std::abs(area) <= EPSILON || !is_simple(contour)) return false;
    if (area > 0) std::reverse(hole_order.begin(), hole_order.end());  // holes run against the outer contour
    int right = 0;
    for (int k = 1; k < static_cast<int>(hole_order.size()); ++k) {
      if (points[hole_order[k]].x > points[hole_order[right]].x) right = k;
    }
    pending.push_back({std::move(hole_order), right});
  }
  // Holes reaching furthest right are joined first: the nearest edge to the right of another hole
  // may belong to one of them, and must be in `order` by then.
  std::sort(pending.begin(), pending.end(), [&](const Hole& a, const Hole& b) {
    return points[a.order[a.rightmost]].x > points[b.order[b.rightmost]].x;
  });
  for (const Hole& hole : pending) {
    const Vec2 m = points[hole.order[hole.rightmost]];
    // The nearest edge crossed by a ray from m to the right.
    double best_x = INFINITY;
    int best = -1;  // index into `order` of the visible candidate
    const size_t n = order.size();
    for (size_t k = 0; k < n; ++k) {
      const Vec2 a = points[order[k]];
      const Vec2 b = points[order[(k + 1) % n]];
      // Edges wholly above or below the ray cannot meet it. Leaving out horizontal ones also keeps
      // the division below from dividing by zero.
      if ((a.y < m.y && b.y < m.y) || (a.y > m.y && b.y > m.y) || a.y == b.y) continue;
      const double x = a.x + (m.y - a.y) * (b.x - a.x) / (b.y - a.y);
      if (x < m.x - EPSILON || x >= best_x) continue;
      best_x = x;
      // The edge's end further right becomes the candidate. For m.y = 1, the edge from (4,0) to
      // (6,4) is hit at x = 4.5 and offers (6,4).
      best = static_cast<int>(a.x > b.x ? k : (k + 1) % n);
    }
    if (best < 0) return false;  // the hole is not inside
    // A reflex point inside the triangle (m, hit, candidate) would block the
    // bridge: take the one closest in angle to the ray instead.
    const Vec2 hit(best_x, m.y);
    // Copied before the search, because `best` may change during it while the triangle being
    // tested must stay the same.
    const Vec2 candidate = points[order[best]];
    double best_angle = INFINITY;
    for (size_t k = 0; k < n; ++k) {
      const Vec2 p = points[order[k]];
      if (static_cast<int>(k) == best || p.x < m.x) continue;
      const Vec2 prev = points[order[(k + n - 1) % n]];
      const Vec2 next = points[order[(k + 1) % n]];
      if (cross3(prev, p, next) > 0) continue;  // convex
      // The candidate may lie above or below the ray, which flips the triangle's winding;
      // in_triangle() accepts one winding only, so both orders are tried.
      const bool inside = in_triangle(p, m, hit, candidate) || in_triangle(p, m, candidate, hit);
      if (!inside) continue;
      const double angle = std::abs(std::atan2(p.y - m.y, p.x - m.x));
      if (angle < best_angle) {
        best_angle = angle;
        best = static_cast<int>(k);
      }
    }
    // Splice: ..., candidate, m, hole..., m, candidate, ...
    std::vector<int> spliced;
    spliced.reserve(n + hole.order.size() + 2);
    for (int k = 0; k <= best; ++k) spliced.push_back(order[k]);
    const size_t h = hole.order.size();
    // Runs to h inclusive, so the hole's first point comes again at its end. With order 0 1 2 3,
    // best 1 and hole 4 5 6 entered at 5, the result is 0 1 5 6 4 5 1 2 3.
    for (size_t k = 0; k <= h; ++k) spliced.push_back(hole.order[(hole.rightmost + k) % h]);
    spliced.push_back(order[best]);
    for (size_t k = best + 1; k < n; ++k) spliced.push_back(order[k]);
    order = std::move(spliced);
  }
  return clip_ears(points, order, indices);
}

}  // namespace velkor::engine
