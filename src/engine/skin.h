#pragma once

#include <array>
#include <span>
#include <vector>

#include "engine/transform2d.h"
#include "engine/vec2.h"

namespace velkor::engine {

// Linear-blend skinning of a fixed set of vertices: each vertex has a rest
// point and up to MAX_LINKS (joint, weight) links whose weights sum to 1;
// deform() writes the weighted sum of the rest point carried by each link's
// joint transform. Sizes are fixed at construction: deforming allocates
// nothing.
class Skin {
 public:
  static constexpr int MAX_LINKS = 8;
  static constexpr double MIN_WEIGHT = 0.002;

  explicit Skin(int vertex_count);
  // A grid of cols × rows vertices, `cell` apart, row-major from (0, 0).
  static Skin grid(int cols, int rows, double cell);
  // Two triangles per cell of that grid: (i, i + 1, i + cols) and
  // (i + 1, i + cols + 1, i + cols), cell by cell, rows from the top.
  static std::vector<int> grid_triangles(int cols, int rows);

  int vertex_count() const { return static_cast<int>(_vertices.size()); }
  void set_rest(int vertex, Vec2 rest) { _vertices[static_cast<size_t>(vertex)].rest = rest; }
  Vec2 rest(int vertex) const { return _vertices[static_cast<size_t>(vertex)].rest; }

  // Links from a weight per joint: the largest remaining weight is taken
  // (the lowest joint index on equal weights) up to `max_links`, stopping
  // early once the largest left is below `min_weight` (the first is always
  // taken when it is above 0); the kept weights are scaled to sum to 1.
  // Answers how many were kept; with none the vertex stays at rest.
  int set_weights(int vertex, std::span<const double> per_joint, int max_links = MAX_LINKS,
                  double min_weight = MIN_WEIGHT);
  int link_count(int vertex) const { return _vertices[static_cast<size_t>(vertex)].count; }
  int link_joint(int vertex, int link) const {
    return _vertices[static_cast<size_t>(vertex)].joints[static_cast<size_t>(link)];
  }
  double link_weight(int vertex, int link) const {
    return _vertices[static_cast<size_t>(vertex)].weights[static_cast<size_t>(link)];
  }

  // Writes every vertex into `out` (at least vertex_count() long), then
  // through `after` (from skeleton space to the mesh's, say). A link to a
  // joint outside `joints` counts as the identity.
  void deform(std::span<const Transform2D> joints, std::span<Vec2> out,
              const Transform2D& after = Transform2D::identity()) const;

 private:
  struct Vertex {
    Vec2 rest;
    int count = 0;
    std::array<int, MAX_LINKS> joints{};
    std::array<double, MAX_LINKS> weights{};
  };

  std::vector<Vertex> _vertices;
};

}  // namespace velkor::engine
