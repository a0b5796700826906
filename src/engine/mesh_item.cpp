/*
 * Holds the arrays of a triangle mesh and hands them to the canvas as views when drawn. Each
 * setter asks for a redraw, and the per-point arrays are checked against the point count, so the
 * mesh has to be set before its colours.
 */
#include "engine/mesh_item.h"

#include <algorithm>

#include "engine/canvas.h"
#include "engine/texture.h"

namespace velkor::engine {

MeshItem::MeshItem(std::string name) : CanvasItem(std::move(name)) {}

void MeshItem::set_texture(std::shared_ptr<const Texture> texture) {
  _texture = std::move(texture);
  request_redraw();
}

void MeshItem::set_mesh(std::vector<Vec2> points, std::vector<Vec2> uvs, std::vector<int> indices) {
  _points = std::move(points);
  _uvs = std::move(uvs);
  _indices = std::move(indices);
  // Colours survive a new mesh only if the point count is unchanged, since they are matched to
  // points by position.
  if (!_colors.empty() && _colors.size() != _points.size()) _colors.clear();
  request_redraw();
}

void MeshItem::set_points(std::span<const Vec2> points) {
  // Never resizes: 5 new positions for 3 points write 3, and 2 new ones leave the third point as
  // it was.
  std::copy_n(points.begin(), std::min(points.size(), _points.size()), _points.begin());
  request_redraw();
}

void MeshItem::set_colors(std::vector<Color> colors) {
  // A list of the wrong length clears the colours altogether, so the mesh falls back to plain
  // white under the tint.
  _colors = colors.size() == _points.size() ? std::move(colors) : std::vector<Color>{};
  request_redraw();
}

void MeshItem::set_tint(Color tint) {
  _tint = tint;
  request_redraw();
}

void MeshItem::set_mesh_transform(const Transform2D& transform) {
  _mesh_transform = transform;
  request_redraw();
}

void MeshItem::draw(Canvas& canvas) {
  if (_points.empty() || _indices.empty()) return;
  // Texture coordinates must match the points one to one, or not be there.
  const bool textured = _texture && _uvs.size() == _points.size();
  // Static because the one-element span below only points at it.
  static const Color white = Color::white();
  const std::span<const Color> colors =
      _colors.empty() ? std::span<const Color>(&white, 1) : std::span<const Color>(_colors);
  canvas.push_transform(_mesh_transform);
  canvas.draw_triangles(textured ? _texture : nullptr, _points,
                        textured ? std::span<const Vec2>(_uvs) : std::span<const Vec2>(), colors, _indices, _tint);
  canvas.pop_transform();
}

}  // namespace velkor::engine
