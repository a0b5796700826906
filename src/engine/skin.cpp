/*
 * Binds vertices to weighted joints and moves each to the weighted mean of where its joints carry
 * its rest position. set_weights() picks the strongest joints and scales their weights to sum to
 * 1, which deform() relies on, as it does not divide by the sum.
 */
#include "engine/skin.h"

#include <algorithm>

namespace velkor::engine {

Skin::Skin(int vertex_count) : _vertices(static_cast<size_t>(std::max(0, vertex_count))) {}

Skin Skin::grid(int cols, int rows, double cell) {
  Skin skin(cols * rows);
  for (int row = 0; row < rows; ++row) {
    for (int col = 0; col < cols; ++col) skin.set_rest(row * cols + col, Vec2(col, row) * cell);
  }
  return skin;
}

std::vector<int> Skin::grid_triangles(int cols, int rows) {
  std::vector<int> indices;
  if (cols < 2 || rows < 2) return indices;
  indices.reserve(static_cast<size_t>((cols - 1) * (rows - 1) * 6));
  for (int row = 0; row + 1 < rows; ++row) {
    for (int col = 0; col + 1 < cols; ++col) {
      const int i = row * cols + col;
      // The two triangles share the diagonal from i + 1 to i + cols: with 3 columns the first cell
      // gives 0, 1, 3 and 1, 4, 3.
      indices.insert(indices.end(), {i, i + 1, i + cols, i + 1, i + cols + 1, i + cols});
    }
  }
  return indices;
}

int Skin::set_weights(int vertex, std::span<const double> per_joint, int max_links, double min_weight) {
  Vertex& v = _vertices[static_cast<size_t>(vertex)];
  v.count = 0;
  const int limit = std::clamp(max_links, 1, MAX_LINKS);
  std::array<bool, 256> taken{};
  // Joints from index 256 on are ignored.
  const size_t joints = std::min(per_joint.size(), taken.size());
  double sum = 0.0;
  while (v.count < limit) {
    int best = -1;
    for (size_t j = 0; j < joints; ++j) {
      // The strict comparison lets the lower index win a tie.
      if (!taken[j] && per_joint[j] > 0.0 && (best < 0 || per_joint[j] > per_joint[static_cast<size_t>(best)])) {
        best = static_cast<int>(j);
      }
    }
    if (best < 0) break;
    const double weight = per_joint[static_cast<size_t>(best)];
    // The strongest joint is linked even below min_weight, so a vertex with some positive weight
    // keeps a link.
    if (v.count > 0 && weight < min_weight) break;
    taken[static_cast<size_t>(best)] = true;
    v.joints[static_cast<size_t>(v.count)] = best;
    v.weights[static_cast<size_t>(v.count)] = weight;
    sum += weight;
    ++v.count;
  }
  // Weights 0.6, 0.3 and 0.1 with two links become 0.667 and 0.333. Without links the loop does
  // not run, so nothing is divided by zero.
  for (int k = 0; k < v.count; ++k) v.weights[static_cast<size_t>(k)] /= sum;
  return v.count;
}

void Skin::deform(std::span<const Transform2D> joints, std::span<Vec2> out, const Transform2D& after) const {
  const size_t count = std::min(out.size(), _vertices.size());
  for (size_t i = 0; i < count; ++i) {
    const Vertex& v = _vertices[i];
    Vec2 sum;
    if (v.count == 0) sum = v.rest;
    for (int k = 0; k < v.count; ++k) {
      const auto joint = static_cast<size_t>(v.joints[static_cast<size_t>(k)]);
      // A joint missing from the span holds its share of the vertex at rest.
      const Vec2 carried = joint < joints.size() ? joints[joint].xform(v.rest) : v.rest;
      sum += carried * v.weights[static_cast<size_t>(k)];
    }
    out[i] = after.xform(sum);
  }
}

}  // namespace velkor::engine
