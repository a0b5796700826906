// Cutting a hero picture into layers, once per hero id for the process: the
// performer's contours become pieces, and the 24 x 24 grid minus the holes
// they leave becomes the torso mesh.

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <array>
#include <map>
#include <utility>

#include "arena/figure_layers.h"
#include "arena/figure_performer.h"
#include "engine/polygon_clip.h"
#include "engine/rect2.h"
#include "engine/triangulator.h"

namespace velkor {

using engine::Vec2;

namespace {

// A corner lies on a grid corner when within this of it (the polygon
// difference keeps 1/1024 of a unit, so 12.5-unit corners come back exact).
constexpr double ON_CORNER = 1e-6;
// A triangle edge at least this long (squared) is split when draping.
constexpr double FINE_EDGE_SQUARED = 18.0 * 18.0;

// A contour that cuts the torso, with its bounding box in art units. The box lets build_torso skip
// the polygon difference for cells the hole cannot reach.
struct Hole {
  std::vector<Vec2> contour;
  double left, top, right, bottom;
};

// The table is built on first use, and the transparent comparison lets find take a string_view
// without making a string. Shared pointers keep a cut alive for its holders after clear_cuts
// empties the table.
std::map<std::string, std::shared_ptr<FigureLayers::Cut>, std::less<>>& cuts() {
  static std::map<std::string, std::shared_ptr<FigureLayers::Cut>, std::less<>> table;
  return table;
}

// Art units 0..300 become 0..1, held 0.003 inside each edge, and are then scaled and shifted into
// the hero's part of the texture. With offset 0.25 and ratio 0.5, x = 150 gives 0.25 + 0.5 * 0.5 =
// 0.5, while x = 300 is held at 0.997.
Vec2 texture_of(Vec2 p, Vec2 offset, Vec2 ratio) {
  return offset + Vec2(std::clamp(p.x / 300.0, 0.003, 0.997), std::clamp(p.y / 300.0, 0.003, 0.997)) * ratio;
}

// Torso vertices shared by exact position.
class VertexPool {
 public:
  VertexPool(FigureLayers::Mesh& mesh, Vec2 offset, Vec2 ratio) : _mesh(mesh), _offset(offset), _ratio(ratio) {}
  // rest and uv grow together, so one index serves both. The lookup compares doubles exactly,
  // which works for grid corners because multiples of 12.5 have no rounding error: neighbouring
  // cells compute the same corner and share its vertex.
  int at(Vec2 p) {
    const auto key = std::make_pair(p.x, p.y);
    const auto it = _index.find(key);
    if (it != _index.end()) return it->second;
    const int index = static_cast<int>(_mesh.rest.size());
    _mesh.rest.push_back(p);
    _mesh.uv.push_back(texture_of(p, _offset, _ratio));
    _index.emplace(key, index);
    return index;
  }

 private:
  FigureLayers::Mesh& _mesh;
  Vec2 _offset, _ratio;
  std::map<std::pair<double, double>, int> _index;
};

void add_region(const engine::PolygonClip::Region& region, VertexPool& pool, FigureLayers::Mesh& mesh) {
  std::vector<int> local;
  std::vector<Vec2> all = region.outer;
  bool ok = false;
  if (region.holes.empty()) {
    ok = engine::Triangulator::triangulate(region.outer, local);
  } else {
    ok = engine::Triangulator::triangulate_with_holes(region.outer, region.holes, local);
    // The triangulator's indices count through the outer contour and then the holes in order, so
    // `all` has to be joined in that same order.
    for (const auto& hole : region.holes) all.insert(all.end(), hole.begin(), hole.end());
  }
  if (!ok) return;
  for (int i : local) mesh.indices.push_back(pool.at(all[static_cast<size_t>(i)]));
}

// Each cell starts as two triangles split along the same diagonal, and every hole that reaches the
// cell is subtracted from what the earlier holes left. The grid correspondence in `direct` is
// worked out last, once the vertex list is complete.
void build_torso(FigureLayers::Body& body, const std::vector<Hole>& holes, Vec2 offset, Vec2 ratio) {
  VertexPool pool(body.mesh, offset, ratio);
  const double step = FigureLayers::STEP;
  for (int row = 0; row < FigureLayers::GRID; ++row) {
    for (int col = 0; col < FigureLayers::GRID; ++col) {
      const double x0 = col * step, y0 = row * step, x1 = x0 + step, y1 = y0 + step;
      std::vector<engine::PolygonClip::Region> regions;
      regions.push_back({{Vec2(x0, y0), Vec2(x1, y0), Vec2(x0, y1)}, {}});
      regions.push_back({{Vec2(x1, y0), Vec2(x1, y1), Vec2(x0, y1)}, {}});
      for (const Hole& hole : holes) {
        if (regions.empty()) break;
        // Strict comparisons leave out a hole whose box only touches the cell's border.
        if (!(hole.left < x1 && hole.right > x0 && hole.top < y1 && hole.bottom > y0)) continue;
        std::vector<engine::PolygonClip::Region> next;
        const std::vector<std::vector<Vec2>> clip = {hole.contour};
        for (const auto& region : regions) {
          std::vector<std::vector<Vec2>> subject = {region.outer};
          // Holes already inside a region go back in as contours of the subject; without them the
          // next difference would fill them again.
          subject.insert(subject.end(), region.holes.begin(), region.holes.end());
          auto parts = engine::PolygonClip::difference(subject, clip);
          for (auto& part : parts) next.push_back(std::move(part));
        }
        regions = std::move(next);
      }
      for (const auto& region : regions) add_region(region, pool, body.mesh);
    }
  }
  // One entry per torso vertex: its row-major number among the (GRID + 1) x (GRID + 1) grid
  // corners, or -1 for a vertex made by a cut. With 12.5-unit cells, (25, 12.5) is column 2, row
  // 1, hence 1 * 25 + 2 = 27.
  body.direct.assign(body.mesh.rest.size(), -1);
  for (size_t v = 0; v < body.mesh.rest.size(); ++v) {
    const Vec2 p = body.mesh.rest[v];
    const double col = std::round(p.x / step);
    const double row = std::round(p.y / step);
    if (col < 0 || row < 0 || col > FigureLayers::GRID || row > FigureLayers::GRID) continue;
    if (std::abs(p.x - col * step) <= ON_CORNER && std::abs(p.y - row * step) <= ON_CORNER) {
      body.direct[v] = static_cast<int>(row) * (FigureLayers::GRID + 1) + static_cast<int>(col);
    }
  }
}

}  // namespace

std::shared_ptr<FigureLayers::Cut> FigureLayers::make_cut(std::string_view hero, Vec2 offset, Vec2 ratio,
                                                          const FigurePerformer& performer) {
  auto cut = std::make_shared<Cut>();
  std::vector<Hole> holes;
  for (const auto& [name, numbers] : performer.parts(hero)) {
    Piece piece;
    piece.name = name;
    // A patch gets a mesh like any other piece but adds no hole, so the torso stays whole under
    // it.
    piece.patch = !name.empty() && name.front() == '+';
    // Numbers are read in pairs; a lone last number is ignored.
    for (size_t i = 0; i + 1 < numbers.size(); i += 2) {
      const Vec2 p(numbers[i], numbers[i + 1]);
      piece.mesh.rest.push_back(p);
      piece.mesh.uv.push_back(texture_of(p, offset, ratio));
    }
    // A repeated name is rejected before triangulation, under the same message as a contour that
    // fails it. Skipping here also skips the hole, so the torso keeps the picture where the piece
    // would have been.
    if (cut->by_name.count(name) != 0 || !engine::Triangulator::triangulate(piece.mesh.rest, piece.mesh.indices)) {
      std::string message = std::string("Bad contour: ").append(hero).append(" / ").append(name);
      std::fprintf(stderr, "%s\n", message.c_str());
      cut->errors.push_back(std::move(message));
      continue;
    }
    if (!piece.patch) {
      // The box starts inside out, so the first point sets all four sides.
      Hole hole{piece.mesh.rest, 1e9, 1e9, -1e9, -1e9};
      for (const Vec2& p : hole.contour) {
        hole.left = std::min(hole.left, p.x);
        hole.top = std::min(hole.top, p.y);
        hole.right = std::max(hole.right, p.x);
        hole.bottom = std::max(hole.bottom, p.y);
      }
      holes.push_back(std::move(hole));
    }
    // The index is the size before the push below; swapping the two lines would point each name
    // one piece too far.
    cut->by_name.emplace(name, static_cast<int>(cut->pieces.size()));
    cut->pieces.push_back(std::move(piece));
  }
  build_torso(cut->body, holes, offset, ratio);
  return cut;
}

// The offset and ratio count only on the first call for a hero. Later calls return the stored cut
// whatever they pass, until clear_cuts.
std::shared_ptr<FigureLayers::Cut> FigureLayers::cut_for(std::string_view hero, Vec2 offset, Vec2 ratio,
                                                         const FigurePerformer& performer) {
  auto& table = cuts();
  const auto it = table.find(hero);
  if (it != table.end()) return it->second;
  auto cut = make_cut(hero, offset, ratio, performer);
  table.emplace(std::string(hero), cut);
  return cut;
}

void FigureLayers::clear_cuts() {
  cuts().clear();
}

// Triangles are halved across their longest edge until every edge is shorter than 18 units. The
// original vertices keep their indices and new ones are appended. A right triangle with legs of 25
// is halved twice over into four with legs of 12.5, whose longest edge squared is 312.5, below
// 324.
FigureLayers::Mesh FigureLayers::subdivide(const Mesh& mesh) {
  Mesh out;
  out.rest = mesh.rest;
  out.uv = mesh.uv;
  std::map<std::pair<int, int>, int> midpoints;
  std::vector<std::array<int, 3>> pending;
  for (size_t i = 0; i + 2 < mesh.indices.size(); i += 3) {
    pending.push_back({mesh.indices[i], mesh.indices[i + 1], mesh.indices[i + 2]});
  }
  for (size_t k = 0; k < pending.size(); ++k) {
    // This has to be a copy: the pushes below can move the vector's storage.
    std::array<int, 3> t = pending[k];
    const auto length = [&](int a, int b) {
      return (out.rest[static_cast<size_t>(a)] - out.rest[static_cast<size_t>(b)]).length_squared();
    };
    const double ab = length(t[0], t[1]), bc = length(t[1], t[2]), ca = length(t[2], t[0]);
    if (std::max({ab, bc, ca}) < FINE_EDGE_SQUARED) {
      out.indices.insert(out.indices.end(), t.begin(), t.end());
      continue;
    }
    // Relabel so that the longest edge is a-b, keeping the winding.
    if (ab >= bc && ab >= ca) {
    } else if (bc >= ca) {
      t = {t[1], t[2], t[0]};
    } else {
      t = {t[2], t[0], t[1]};
    }
    // The smaller index comes first, because two neighbours walk their shared edge in opposite
    // directions. Both then find one midpoint, and the mesh stays joined there.
    const auto key = std::make_pair(std::min(t[0], t[1]), std::max(t[0], t[1]));
    auto it = midpoints.find(key);
    if (it == midpoints.end()) {
      const size_t a = static_cast<size_t>(t[0]), b = static_cast<size_t>(t[1]);
      out.rest.push_back((out.rest[a] + out.rest[b]) * 0.5);
      out.uv.push_back((out.uv[a] + out.uv[b]) * 0.5);
      it = midpoints.emplace(key, static_cast<int>(out.rest.size()) - 1).first;
    }
    const int m = it->second;
    pending.push_back({t[0], m, t[2]});
    pending.push_back({m, t[1], t[2]});
  }
  return out;
}

}  // namespace velkor
