/*
 * Computes polygon differences by converting points to Clipper's integer grid, running the clip
 * and rebuilding regions from the result tree. difference loads subjects and clips through
 * add_paths, then collect walks the tree and from_path scales the points back. A refused
 * coordinate or an exception gives an empty result and a message on stderr.
 */
#include "engine/polygon_clip.h"

#include <polyclipping/clipper.hpp>

#include <cmath>
#include <cstdio>
#include <exception>

namespace velkor::engine {

namespace {

// Clipper's range for its fast integer path; anything beyond is refused.
constexpr double COORDINATE_LIMIT = 1.0e9;

// On false the path is left partly filled and must not be used.
bool to_path(const std::vector<Vec2>& polygon, ClipperLib::Path& path) {
  path.clear();
  path.reserve(polygon.size());
  for (const Vec2& p : polygon) {
    const double x = std::round(p.x * PolygonClip::SCALE);
    const double y = std::round(p.y * PolygonClip::SCALE);
    // Tested before the casts below, since converting NaN or an oversized double to an integer is
    // undefined. The limit allows about 976562 px either side of zero.
    if (!std::isfinite(x) || !std::isfinite(y) || std::abs(x) > COORDINATE_LIMIT || std::abs(y) > COORDINATE_LIMIT) {
      return false;
    }
    path.emplace_back(static_cast<ClipperLib::cInt>(x), static_cast<ClipperLib::cInt>(y));
  }
  return true;
}

std::vector<Vec2> from_path(const ClipperLib::Path& path) {
  std::vector<Vec2> out;
  out.reserve(path.size());
  for (const ClipperLib::IntPoint& p : path) {
    out.emplace_back(static_cast<double>(p.X) / PolygonClip::SCALE, static_cast<double>(p.Y) / PolygonClip::SCALE);
  }
  return out;
}

// Outer nodes become regions with their holes; islands inside holes are
// outer nodes again, further down.
void collect(const ClipperLib::PolyNode& node, std::vector<PolygonClip::Region>& out) {
  for (const ClipperLib::PolyNode* child : node.Childs) {
    if (child->IsHole()) continue;
    PolygonClip::Region region;
    region.outer = from_path(child->Contour);
    for (const ClipperLib::PolyNode* hole : child->Childs) {
      region.holes.push_back(from_path(hole->Contour));
      // Recursing here puts islands into the output before the region that surrounds them, so
      // callers cannot rely on outer regions coming first.
      collect(*hole, out);
    }
    out.push_back(std::move(region));
  }
}

bool add_paths(ClipperLib::Clipper& clipper, std::span<const std::vector<Vec2>> polygons, ClipperLib::PolyType type) {
  ClipperLib::Path path;
  for (const std::vector<Vec2>& polygon : polygons) {
    // Fewer than three points enclose no area, so such a polygon is skipped and does not fail the
    // whole operation.
    if (polygon.size() < 3) continue;
    if (!to_path(polygon, path)) return false;
    clipper.AddPath(path, type, true);
  }
  return true;
}

}  // namespace

std::vector<PolygonClip::Region> PolygonClip::difference(std::span<const std::vector<Vec2>> subject,
                                                         std::span<const std::vector<Vec2>> clips) {
  std::vector<Region> out;
  try {
    ClipperLib::Clipper clipper;
    if (!add_paths(clipper, subject, ClipperLib::ptSubject) || !add_paths(clipper, clips, ClipperLib::ptClip)) {
      std::fprintf(stderr, "engine: polygon difference refused coordinates out of range\n");
      return out;
    }
    // A tree is asked for because a flat path list would not say which hole belongs to which
    // outline.
    ClipperLib::PolyTree tree;
    if (!clipper.Execute(ClipperLib::ctDifference, tree, ClipperLib::pftNonZero, ClipperLib::pftNonZero)) return out;
    collect(tree, out);
  } catch (const std::exception& e) {
    std::fprintf(stderr, "engine: polygon difference failed: %s\n", e.what());
    // Drops regions gathered before the exception, so a partial result is not returned.
    out.clear();
  }
  return out;
}

}  // namespace velkor::engine
